// Quitting an unfinished game saves it and Continue rebuilds it; damaged saved games and damaged
// game tables are refused on the setup screen, which stays. The real game on its own display,
// driven through the setup screen and the in-game launcher as a person drives it.
#include "SetupScreens.h"
#include "VorstalE2e.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Two easy computer seats (the settings word of the easy player).
constexpr const char* kSettings = "SkipToState SetupOfflineGame\n"
                                  "sPlayerType1 EasyGaTaGaBuGeVi\n"
                                  "sPlayerType2 EasyGaTaGaBuGeVi\n";
const char* const kSavedFiles[] = {"SavedData_Server.csv", "SavedData_Client.csv", "SavedData_Messages.csv"};

// Design points of the setup pages; the launcher's menu button (its x scales by the width factor),
// the in-game menu's Quit Game, the confirm's Ok.
using e2e::setup::kChoiceX;
constexpr double kStartX = e2e::setup::kStartX, kStartY = e2e::setup::kBottomY;
constexpr double kNewGameY = e2e::setup::kFirstY, kContinueY = e2e::setup::kSecondY;
constexpr double kLauncherX = 468, kMenuY = 341;
constexpr double kQuitGameY = -125;
constexpr double kOkX = 130, kOkY = -110;

bool SeatPage(const e2e::Image& shot)
{
    return e2e::setup::SeatPage(shot);
}

// New Game or Continue (orange).
bool ChoicePage(const e2e::Image& shot)
{
    return e2e::setup::ChoicePage(shot, e2e::setup::kOrange);
}

// A file's bytes; "" when it does not open.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The digest of a "Game: saved, digest X" or "Game: loaded, digest X" line; "" when none.
std::string Digest(const std::string& line)
{
    std::smatch m;
    return std::regex_search(line, m, std::regex("digest ([0-9a-f]{16})")) ? m[1].str() : "";
}

// The main board's texture, drawn at world (0, 0) with one texel a world unit; the gameplay
// camera of a game nobody moved: position (0, -30), zoom 0.35.
constexpr const char* kBoardTexture = "ActorVisibleMainBoard.jpg";
constexpr double kCameraY = -30, kZoom = 0.35;
// The building market's seven slots (world units), and places of the board between its location
// groups where no piece lies (a passing counter text may cover one).
constexpr double kMarketX[] = {-685, -470, -250, -35, 180, 400, 615};
constexpr double kMarketY = 425;
constexpr double kBareY = -270;
constexpr double kBareX[] = {-748, -320, 160};

// The window pixel of a world point under that camera.
e2e::Point WorldToWindow(const e2e::Game& g, double x, double y)
{
    return e2e::Point{static_cast<int>(g.Width() / 2.0 + x * kZoom * g.Scale()),
                      static_cast<int>(g.Height() / 2.0 - (y - kCameraY) * kZoom * g.Scale())};
}

class SavedGame : public e2e::GameTest
{
protected:
    // The board's own colour at a world point, and what the shot shows there.
    e2e::Rgb Board(const e2e::Game& g, double x, double y) const
    {
        return g.TextureColour(kBoardTexture, static_cast<int>(x), static_cast<int>(y));
    }
    static e2e::Rgb Shown(const e2e::Game& g, const e2e::Image& shot, double x, double y)
    {
        const e2e::Point p = WorldToWindow(g, x, y);
        return shot.At(p.x, p.y);
    }
    // The board is drawn in full (no fade over it).
    bool BoardShown(const e2e::Game& g, const e2e::Image& shot) const
    {
        int bare = 0;
        for (double x : kBareX)
            bare += Shown(g, shot, x, kBareY).Near(Board(g, x, kBareY), 12);
        return bare >= 2;
    }
    // The setup screen's seat page, then Start: a new game of the settings' seats.
    bool StartNewGame(e2e::Game& g)
    {
        return g.Start(kSettings) && g.WaitForLine("State: SetupOfflineGame") &&
               g.WaitForScreen("seat-page", SeatPage) && g.Click(kStartX, kStartY) && g.WaitForLine("State: InGame") &&
               g.WaitForLine("Game: board built");
    }
    static void CopySave(const e2e::Game& from, const e2e::Game& to)
    {
        for (const char* name : kSavedFiles)
            fs::copy_file(from.DataFolder() / "Save" / name, to.DataFolder() / "Save" / name,
                          fs::copy_options::overwrite_existing);
    }
};

// White text along the confirm window's question row, from its left part: the long question.
bool LongQuestionShown(const e2e::Image& shot)
{
    for (double x = -225; x <= -150; x += 1)
        for (double y = 38; y <= 62; y += 2)
            if (shot.Pixel(x, y).Near(e2e::Rgb{255, 255, 255}, 30))
                return true;
    return false;
}
} // namespace

// An unfinished game of two computer seats, quit through the launcher: the confirm asks to
// auto-save, Ok saves; the next start offers Continue, which rebuilds the same game with every
// piece at its place at once, and the computers play on to a winner.
TEST_F(SavedGame, QuitSavesAndContinueRebuildsTheGameAndPlaysOnToAWinner)
{
    ASSERT_TRUE(StartNewGame(game)) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("board", [&](const e2e::Image& s) { return BoardShown(game, s); })) << game.Error();
    // A few moves: the seats' workers stand on the board.
    const e2e::Image first = game.Capture();
    ASSERT_TRUE(game.WaitForScreen("moves", [&](const e2e::Image& s) {
        int changed = 0;
        for (double x = -700; x <= 700; x += 50)
            for (double y = -250; y <= 300; y += 50)
                changed += !Shown(game, s, x, y).Near(Shown(game, first, x, y), 24);
        return changed >= 10;
    })) << game.Error();

    ASSERT_TRUE(game.Click(game.Wide(kLauncherX), kMenuY));
    ASSERT_TRUE(game.WaitForTexture("menu", "GuiButtonQuitGameUp.png", 0, kQuitGameY, -100, 0)) << game.Error();
    ASSERT_TRUE(game.Click(0, kQuitGameY));
    ASSERT_TRUE(game.WaitForTexture("confirm", "GuiButtonOkUp.png", kOkX, kOkY, 0, 20)) << game.Error();
    EXPECT_TRUE(game.WaitForScreen("confirm-question", LongQuestionShown)) << "Auto-save and quit game?";
    ASSERT_TRUE(game.Click(kOkX, kOkY));
    const std::string saved = game.WaitForMatch(std::regex("^Game: saved, digest"));
    ASSERT_FALSE(saved.empty()) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    for (const char* name : kSavedFiles)
        EXPECT_GT(fs::file_size(game.DataFolder() / "Save" / name), 10u) << name;

    // A second start on the same saved game.
    e2e::Game second;
    CopySave(game, second);
    ASSERT_TRUE(second.Start(kSettings)) << second.Error();
    ASSERT_TRUE(second.WaitForLine("State: SetupOfflineGame")) << second.Error();
    ASSERT_TRUE(second.WaitForScreen("new-or-continue", ChoicePage)) << second.Error();
    ASSERT_TRUE(second.Click(kChoiceX, kContinueY));
    const std::string loaded = second.WaitForMatch(std::regex("^Game: loaded, digest"));
    ASSERT_FALSE(loaded.empty()) << second.Error();
    EXPECT_EQ(Digest(loaded), Digest(saved));

    // The first picture of the board holds the market's cards in their slots. The computer seats
    // move at once, so a card may be on its way to a buyer and its replacement on its way from the
    // deck. (The exact snap of every piece is checked in process; cards easing in from the deck
    // would cover most slots by this picture too.)
    ASSERT_TRUE(second.WaitForScreen("loaded", [&](const e2e::Image& s) { return BoardShown(second, s); }))
        << second.Error();
    const e2e::Image shot = e2e::Image::LoadPng(second.KeptPath("loaded.png"));
    int covered = 0;
    for (double x : kMarketX)
        covered += !Shown(second, shot, x, kMarketY).Near(Board(second, x, kMarketY), 12);
    EXPECT_GE(covered, 5) << "market slots showing a card";

    // A whole game's frames: minutes when a loaded machine draws slowly.
    EXPECT_FALSE(second.WaitForMatch(std::regex("^P[1-5]: Wins!"), 900).empty()) << second.Error();
    // Kept once the seats' counters have rolled to their final scores.
    e2e::Image last;
    second.WaitForScreen("winner", [&](const e2e::Image& s) {
        bool same = !last.Empty();
        for (double x = 150; x <= 290 && same; x += 4)
            for (double y = -360; y <= -290 && same; y += 4)
                same = s.Pixel(x, y) == last.Pixel(x, y);
        last = s;
        return same;
    });
}

namespace
{
// A saved game's three files: ids and seeds, and a log of a connection, two seats and the start.
constexpr const char* kServerFile = "_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2";
constexpr const char* kClientFile = "_hClientId,3\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2";
constexpr const char* kLogHeader = "ServerId,ClientId,MsgType,MsgNumber,MsgLength";
constexpr const char* kLogBeforeStart = "\n5,3,0,0,0\n5,3,2,1,2,11,2\n5,3,2,2,2,11,2";

struct Damage
{
    const char* name;
    // The three files: server, client, messages.
    std::string files[3];
    const char* reason;
    // The one of them not written at all, or -1.
    int removed = -1;
};

// A saved file's contents as the damage leaves them: the removed one stays away.
void ExpectFilesAsWritten(const e2e::Game& game, const Damage& d)
{
    for (int i = 0; i < 3; ++i)
    {
        const fs::path path = game.DataFolder() / "Save" / kSavedFiles[i];
        if (i == d.removed)
            EXPECT_FALSE(fs::exists(path)) << kSavedFiles[i] << " was made again";
        else
            EXPECT_EQ(ReadFile(path), d.files[i]) << kSavedFiles[i];
    }
}

void PrintTo(const Damage& d, std::ostream* out)
{
    *out << d.name;
}

// Near-white pixels along the row of the setup screen's message box that were not near-white
// in the picture before.
int NewTextPixels(const e2e::Image& before, const e2e::Image& now)
{
    int count = 0;
    for (double x = -480; x <= 480; x += 2)
        for (double y = -315; y <= -285; y += 2)
        {
            const e2e::Rgb white{255, 255, 255};
            count += now.Pixel(x, y).Near(white, 40) && !before.Pixel(x, y).Near(white, 40);
        }
    return count;
}

class DamagedSavedGame : public SavedGame, public ::testing::WithParamInterface<Damage>
{
};
} // namespace

// Continue on a saved game that cannot be replayed: refused on the setup screen with its reason
// in a message box and on standard output; the page stays and takes the next choice, and the
// files stay as they were.
TEST_P(DamagedSavedGame, ContinueIsRefusedOnTheSetupScreenAndTheFilesStay)
{
    const Damage& d = GetParam();
    for (int i = 0; i < 3; ++i)
        if (i != d.removed)
            std::ofstream(game.DataFolder() / "Save" / kSavedFiles[i], std::ios::binary) << d.files[i];
    ASSERT_TRUE(game.Start(kSettings)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("new-or-continue", ChoicePage)) << game.Error();
    const e2e::Image before = game.Capture();

    ASSERT_TRUE(game.Click(kChoiceX, kContinueY));
    ASSERT_TRUE(game.WaitForLine(std::string("Setup: The saved game cannot be loaded: ") + d.reason)) << game.Error();
    EXPECT_TRUE(game.WaitForScreen("refused", [&](const e2e::Image& s) {
        return ChoicePage(s) && NewTextPixels(before, s) >= 20;
    })) << game.Error();
    EXPECT_EQ(game.Output().find("State: InGame"), std::string::npos);
    ExpectFilesAsWritten(game, d);

    // The page takes the next choice, and the box goes.
    ASSERT_TRUE(game.Click(kChoiceX, kNewGameY));
    EXPECT_TRUE(game.WaitForScreen("seats-after-refusal", [&](const e2e::Image& s) {
        return SeatPage(s) && !ChoicePage(s) && NewTextPixels(before, s) < 20;
    })) << game.Error();
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
    ExpectFilesAsWritten(game, d);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSavedGame,
    ::testing::Values(
        Damage{"ServerKeyMissing",
               {"_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1", kClientFile,
                std::string(kLogHeader) + kLogBeforeStart + "\n5,-1,4,0,0"},
               "the server file lacks a key or holds a value that is no number"},
        Damage{"HeaderOnlyLog", {kServerFile, kClientFile, kLogHeader}, "the message file holds no messages"},
        Damage{"LogCutBeforeTheNewGame",
               {kServerFile, kClientFile, std::string(kLogHeader) + kLogBeforeStart},
               "the message log ends before the game started"},
        Damage{"ClientFileRemoved",
               {kServerFile, "", std::string(kLogHeader) + kLogBeforeStart + "\n5,-1,4,0,0"},
               "the client file is missing, unreadable or too large", 1},
        Damage{"MessagesFileEmpty", {kServerFile, kClientFile, ""}, "the message file holds no messages"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A building table that cannot give a playable game: Start on the seat page shows why (file, row,
// column) in a message box and on standard error, and the seat page stays.
TEST_F(SavedGame, DamagedTableIsRefusedOnTheSetupScreen)
{
    // The game's tables as links, but for one damaged copy.
    const fs::path csv = game.DataFolder() / "Csv";
    const fs::path shipped = fs::read_symlink(csv);
    fs::remove(csv);
    fs::create_directory(csv);
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "BuildingCards.csv")
            fs::create_symlink(entry.path(), csv / entry.path().filename());
    std::ofstream(csv / "BuildingCards.csv") << "ID,Name\n1,Lonely\n";

    ASSERT_TRUE(game.Start(kSettings)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("seat-page", SeatPage)) << game.Error();
    const e2e::Image before = game.Capture();
    ASSERT_TRUE(game.Click(kStartX, kStartY));
    const std::string line = game.WaitForMatch(std::regex("^Setup: Cannot start a game: BuildingCards\\.csv, row \\d+, column \\w+: "));
    ASSERT_FALSE(line.empty()) << game.Error();
    EXPECT_NE(game.Output().find("\nCannot start a game: BuildingCards.csv, row "), std::string::npos)
        << "the reason on standard error";
    EXPECT_TRUE(game.WaitForScreen("refused", [&](const e2e::Image& s) {
        return SeatPage(s) && NewTextPixels(before, s) >= 20;
    })) << game.Error();
    EXPECT_EQ(game.Output().find("State: InGame"), std::string::npos);
    // Start again is refused again: the screen still takes input.
    ASSERT_TRUE(game.Click(kStartX, kStartY));
    EXPECT_FALSE(game.WaitForMatch(std::regex("^Setup: Cannot start a game: BuildingCards\\.csv")).empty())
        << game.Error();
    EXPECT_EQ(game.Output().find("State: InGame"), std::string::npos);
}
