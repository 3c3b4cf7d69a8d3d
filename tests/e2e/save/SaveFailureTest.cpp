// A save that fails on a full disk (the game's writes of its new files fail with ENOSPC through
// a preloaded library): the person is asked before the game is left, the question names the
// cause, and Ok leaves without a save and without a file of it on disk.
#include "SetupScreens.h"
#include "VorstalE2e.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kSettings = "SkipToState SetupOfflineGame\n"
                                  "sPlayerType1 EasyGaTaGaBuGeVi\n"
                                  "sPlayerType2 EasyGaTaGaBuGeVi\n";
// The launcher's menu button (its x scales by the width factor), the menu's Quit Game, the
// confirm's Ok (the question windows share one layout).
constexpr double kLauncherX = 468, kMenuY = 341;
constexpr double kQuitGameY = -125;
constexpr double kOkX = 130, kOkY = -110;

// White letters along the question's row, from its left end: a long line of text.
bool QuestionShown(const e2e::Image& shot)
{
    int white = 0;
    for (double x = -225; x <= 225; x += 3)
        for (double y = 38; y <= 62; y += 2)
            white += shot.Pixel(x, y).Near(e2e::Rgb{255, 255, 255}, 30);
    return white >= 20;
}

class SaveFailure : public e2e::GameTest
{
};
} // namespace

TEST_F(SaveFailure, OnAFullDiskThePersonIsAskedAndOkLeavesWithoutAFile)
{
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The preloaded library comes before the sanitizer's runtime in a sanitized build.
    asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
    ASSERT_TRUE(game.Start(kSettings, {"LD_PRELOAD=" VORSTAL_DISKFULL_PRELOAD, "ASAN_OPTIONS=" + asan}))
        << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("seat-page", e2e::setup::SeatPage)) << game.Error();
    ASSERT_TRUE(game.Click(e2e::setup::kStartX, e2e::setup::kBottomY));
    ASSERT_TRUE(game.WaitForLine("Game: board built")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Game: turn of seat 2")) << game.Error();

    ASSERT_TRUE(game.Click(game.Wide(kLauncherX), kMenuY));
    ASSERT_TRUE(game.WaitForTexture("menu", "GuiButtonQuitGameUp.png", 0, kQuitGameY, -100, 0)) << game.Error();
    ASSERT_TRUE(game.Click(0, kQuitGameY));
    ASSERT_TRUE(game.WaitForTexture("confirm", "GuiButtonOkUp.png", kOkX, kOkY, 0, 20)) << game.Error();
    ASSERT_TRUE(game.Click(kOkX, kOkY));
    const std::string failed = game.WaitForMatch(std::regex("^Game: not saved: "));
    EXPECT_NE(failed.find("No space left on device"), std::string::npos) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Game: save failed, asking")) << game.Error();
    ASSERT_TRUE(game.WaitForTexture("save-failed", "GuiButtonOkUp.png", kOkX, kOkY, 0, 20)) << game.Error();
    EXPECT_TRUE(game.WaitForScreen("save-failed-question", QuestionShown));
    EXPECT_EQ(game.Output().find("State: Shell"), std::string::npos) << "left before the person was asked";
    EXPECT_FALSE(fs::exists(game.DataFolder() / "Save" / "SavedData_Messages.csv.new"));

    ASSERT_TRUE(game.Click(kOkX, kOkY));
    ASSERT_TRUE(game.WaitForLine("Game: left without a save")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    for (const char* name : {"SavedData_Messages.csv", "SavedData_Server.csv", "SavedData_Client.csv",
                             "SavedData_Messages.csv.new", "SavedData_Commit"})
        EXPECT_FALSE(fs::exists(game.DataFolder() / "Save" / name)) << name;
}
