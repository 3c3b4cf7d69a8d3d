// The game screen as a person meets it: the real game on its own display, reached through the
// offline setup screen, read back from its window and its own output lines.
#include "VorstalE2e.h"

#include <filesystem>
#include <regex>
#include <string>

namespace
{
class GameScreen : public e2e::GameTest
{
protected:
    // Presses P until the game reports a screenshot (a key can arrive before the screen is up);
    // the picture's path, or "".
    std::filesystem::path TakeScreenshotWithP()
    {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            if (!game.Key("p"))
                return {};
            if (game.WaitForLine("Game: screenshot taken", 5.0))
                break;
        }
        const std::filesystem::path folder = game.WorkFolder() / "Screenshots";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (std::regex_match(entry.path().filename().string(), std::regex("Vorstal-.*\\.png")))
                return entry.path();
        return {};
    }
};
} // namespace

// Without a setup there is no game, but the screen is up: P writes a picture of it, and letters
// typed on it do nothing.
TEST_F(GameScreen, ScreenshotKeyWritesAPictureAndLettersDoNothing)
{
    ASSERT_TRUE(game.Start("SkipToState InGame\n")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: InGame")) << game.Error();
    ASSERT_TRUE(game.Type("hello world")) << game.Error();
    const std::filesystem::path shot = TakeScreenshotWithP();
    ASSERT_FALSE(shot.empty()) << game.Output();
    const e2e::Image picture = e2e::Image::LoadPng(shot);
    EXPECT_EQ(picture.Width(), game.Width());
    EXPECT_EQ(picture.Height(), game.Height());
    EXPECT_TRUE(game.Running());
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}
