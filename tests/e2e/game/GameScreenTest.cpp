// The game screen as a person meets it: the real game on its own display, reached through the
// offline setup screen, read back from its window and its own output lines.
#include "VorstalE2e.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The easy computer player's settings word.
constexpr const char* kEasy = "EasyGaTaGaBuGeVi";
// Design points: the setup screen's New Game and Start, the launcher's menu button (its x scales
// by the width factor), the in-game menu's Quit Game and the confirm window's Ok.
constexpr double kNewGameX = 100, kNewGameY = 150;
constexpr double kStartX = 300, kStartY = -170;
constexpr double kLauncherX = 468, kMenuY = 341, kViewLogY = 269, kResetViewY = 196;
constexpr double kQuitGameY = -125;
constexpr double kOkX = 130, kOkY = -110;
// The gameplay camera of a game that nobody moved: its position and zoom.
constexpr double kCameraX = 0, kCameraY = -30, kZoom = 0.35;
// World units per texel of the main board, a card and a player board.
constexpr double kBoardTexel = 1, kCardTexel = 1, kPlayerBoardTexel = 2;
// Opacity of a player board whose seat is not on turn.
constexpr double kDimmed = 96.0 / 255.0;
constexpr const char* kColours[] = {"Blue", "Green", "Purple", "Red", "Yellow"};
const char* const kSavedFiles[] = {"SavedData_Server.csv", "SavedData_Client.csv", "SavedData_Messages.csv"};

struct WorldPoint
{
    double x = 0, y = 0;
};
// Player board positions by seat.
constexpr WorldPoint kBoards[] = {{0, -1400}, {-1930, 0}, {-1745, 1400}, {1745, 1400}, {1930, 0}};
// The x of the market's seven slots; their y.
constexpr double kMarketX[] = {-685, -470, -250, -35, 180, 400, 615};
constexpr double kMarketY = 425;

// Shares of a texture's flat places that must show for it to count as drawn there: the main
// board's card places and the cards and workers lying on boards cover some.
constexpr double kBoardDrawn = 0.6, kPieceDrawn = 0.65, kButtonDrawn = 0.8, kNothingDrawn = 0.2;
// The corners of the boards of seats 3 and 4 lie under the in-game log's lines, which hide half.
constexpr double kCornerDrawn = 0.4;
// The log's dark plate at its darkest (while its lines are bright).
constexpr double kLogPlateAlpha = 0.45;
// A banner lies over everything but the windows; its long bands match most of their places even
// some way off their place, so only a near-whole match counts.
constexpr double kBannerDrawn = 0.9;

// Whether the window shows a texel: given what it shows, the texel and the window pixel.
using Expectation = std::function<bool(const e2e::Rgb& seen, const e2e::Rgb& texel, int px, int py)>;
// Whether a place of a texture counts: where it lies in the texture and its texel.
using Counted = std::function<bool(int tx, int ty, const e2e::Rgb& texel)>;

bool Plain(const e2e::Rgb& seen, const e2e::Rgb& texel, int, int)
{
    return seen.Near(texel, 12);
}

// A texel brighter than the dark sky (channel sum 240 or more): the dark panels of a guide
// portrait look like the sky behind it.
bool Bright(int, int, const e2e::Rgb& texel)
{
    return texel.r + texel.g + texel.b >= 240;
}

// Reads a picture as the harness does and keeps it for the next ask.
const e2e::Image& Picture(const std::filesystem::path& path)
{
    static std::map<std::string, e2e::Image> pictures;
    auto found = pictures.find(path.string());
    if (found == pictures.end())
        found = pictures.emplace(path.string(), e2e::Image::LoadPng(path)).first;
    return found->second;
}

// The share of a texture's flat, opaque places that the shot shows as expected, for the texture
// drawn centred on window pixel (cx, cy) at `scale` window pixels a texel. Places off the window,
// places near an edge or a detail of the texture and places that `counted` refuses are left out,
// so pieces lying over the texture and the filtering of a scaled picture lower the share only
// where they cover it; -1 when no place of the texture falls on the window.
double Shown(const e2e::Image& shot, const e2e::Image& texture, double cx, double cy, double scale,
             const Expectation& expect = Plain, const Counted& counted = {})
{
    if (texture.Empty() || shot.Empty())
        return -1;
    const int step = std::max(1, static_cast<int>(std::ceil(4.0 / scale)));
    const int radius = static_cast<int>(std::ceil(1.5 / scale));
    int places = 0, shown = 0;
    for (int ty = radius; ty < texture.Height() - radius; ty += step)
        for (int tx = radius; tx < texture.Width() - radius; tx += step)
        {
            const int px = static_cast<int>(std::lround(cx + (tx + 0.5 - texture.Width() / 2.0) * scale));
            const int py = static_cast<int>(std::lround(cy + (ty + 0.5 - texture.Height() / 2.0) * scale));
            if (px < 0 || py < 0 || px >= shot.Width() || py >= shot.Height())
                continue;
            const e2e::Rgb texel = texture.At(tx, ty);
            bool flat = true;
            for (int dy = -radius; dy <= radius && flat; ++dy)
                for (int dx = -radius; dx <= radius && flat; ++dx)
                    flat = texture.Alpha(tx + dx, ty + dy) == 255 && texture.At(tx + dx, ty + dy).Near(texel, 6);
            if (!flat || (counted && !counted(tx, ty, texel)))
                continue;
            ++places;
            if (expect(shot.At(px, py), texel, px, py))
                ++shown;
        }
    return places == 0 ? -1 : static_cast<double>(shown) / places;
}

// Where the game screen puts things, in window pixels (y down), for a window of the game's size.
struct Layout
{
    explicit Layout(const e2e::Game& game)
        : width(game.Width()), height(game.Height()), s(game.Scale()), w(game.WidthFactor())
    {
    }
    double WorldX(double x) const { return width / 2.0 + (x - kCameraX) * kZoom * s; }
    double WorldY(double y) const { return height / 2.0 - (y - kCameraY) * kZoom * s; }
    // Window pixels a world unit.
    double WorldScale() const { return kZoom * s; }
    // The centre of a seat's guide portrait, raised by the pixels.
    double GuideX(int seat) const { return std::floor(width) - 50 * w - (5 - seat) * 70 * s; }
    double GuideY(double raise) const { return height - 70 * s - raise; }

    int width, height;
    double s, w;
};

class GameScreen : public e2e::GameTest
{
protected:
    const e2e::Image& Texture(const std::string& name) { return Picture(game.DataFolder() / "Textures" / name); }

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

    // Starts on the offline setup screen with the seats' settings words and a fixed seed, and
    // presses Start (after New Game when a saved game is offered); true once the board is built.
    bool StartGame(int seats, const std::string& more = "")
    {
        std::string settings = "SkipToState SetupOfflineGame\nDebugWorldName EndToEnd\n" + more;
        for (int seat = 1; seat <= seats; ++seat)
            settings += "sPlayerType" + std::to_string(seat) + " " + kEasy + "\n";
        if (!game.Start(settings) || !game.WaitForLine("State: SetupOfflineGame"))
            return false;
        // The page is up once its Start button is: red, as the setup screen tests know it.
        auto startShown = [](const e2e::Image& shot) { return shot.Pixel(kStartX, kStartY).Near(e2e::Rgb{204, 71, 62}, 16); };
        if (SavedGameOnDisk())
        {
            if (!game.WaitForScreen("new-or-continue", [](const e2e::Image& shot) {
                    return shot.Pixel(kNewGameX, kNewGameY).Near(e2e::Rgb{204, 71, 62}, 16);
                }))
                return false;
            game.Click(kNewGameX, kNewGameY);
        }
        if (!game.WaitForScreen("seats", startShown))
            return false;
        return game.Click(kStartX, kStartY) && game.WaitForLine("State: InGame") && game.WaitForLine("Game: board built");
    }

    bool SavedGameOnDisk() const
    {
        for (const char* name : kSavedFiles)
            if (std::filesystem::exists(game.DataFolder() / "Save" / name))
                return true;
        return false;
    }

    // The share of the main board's flat places that the shot shows.
    double MainBoardShown(const e2e::Image& shot)
    {
        const Layout at(game);
        return Shown(shot, Texture("ActorVisibleMainBoard.jpg"), at.WorldX(0), at.WorldY(0),
                     at.WorldScale() * kBoardTexel);
    }

    // The share of a seat's player board that the shot shows, drawn opaque (its seat on turn)
    // or at the dimmed opacity over the sky plane; in its own colour or that of the other seat.
    double PlayerBoardShown(const e2e::Image& shot, int seat, int colourOf = 0)
    {
        const Layout at(game);
        const e2e::Image& sky = Texture("SkyPlaneCave.jpg");
        const bool underLog = seat == 3 || seat == 4;
        // The sky plane: centred a fifth of the camera's offset away, 2.1 s wide and 1.6 s high a texel.
        const double skyX = at.width / 2.0 - 0.2 * kCameraX * at.s, skyY = at.height / 2.0 + 0.2 * kCameraY * at.s;
        auto opaqueOrDimmed = [&](const e2e::Rgb& seen, const e2e::Rgb& texel, int px, int py) {
            if (seen.Near(texel, 20))
                return true;
            const e2e::Rgb behind = sky.At(static_cast<int>(sky.Width() / 2.0 + (px - skyX) / (2.1 * at.s)),
                                           static_cast<int>(sky.Height() / 2.0 + (py - skyY) / (1.6 * at.s)));
            auto mix = [](int top, int under) { return static_cast<int>(std::lround(top * kDimmed + under * (1 - kDimmed))); };
            if (seen.Near(e2e::Rgb{mix(texel.r, behind.r), mix(texel.g, behind.g), mix(texel.b, behind.b)}, 12))
                return true;
            // The top corners lie under the log's translucent dark plate while lines show.
            if (!underLog)
                return false;
            const int texelSum = texel.r + texel.g + texel.b;
            const double f = texelSum > 0 ? (seen.r + seen.g + seen.b) / static_cast<double>(texelSum) : 0.0;
            auto darker = [f](int c) { return static_cast<int>(std::lround(c * f)); };
            return f >= 1.0 - kLogPlateAlpha - 0.05 && f <= 1.0 &&
                   seen.Near(e2e::Rgb{darker(texel.r), darker(texel.g), darker(texel.b)}, 12);
        };
        // Only the places where the five colours differ: the rest of a board is alike in all.
        auto coloured = [this](int tx, int ty, const e2e::Rgb& texel) {
            for (const char* colour : kColours)
                if (!Texture(std::string("ActorVisiblePlayerBoard") + colour + ".jpg").At(tx, ty).Near(texel, 60))
                    return true;
            return false;
        };
        const WorldPoint board = kBoards[seat - 1];
        const int colour = colourOf == 0 ? seat : colourOf;
        return Shown(shot, Texture(std::string("ActorVisiblePlayerBoard") + kColours[colour - 1] + ".jpg"),
                     at.WorldX(board.x), at.WorldY(board.y), at.WorldScale() * kPlayerBoardTexel, opaqueOrDimmed,
                     coloured);
    }

    // The best share of a seat's guide portrait at its place, raised 0 to 30 screen-scaled
    // pixels (the guide on turn rises), in the seat's colour or in that of the other seat.
    double GuideShown(const e2e::Image& shot, int seat, int colourOf = 0)
    {
        const Layout at(game);
        const int colour = colourOf == 0 ? seat : colourOf;
        const e2e::Image& portrait = Texture(std::string("PlayerGuidePortrait") + kColours[colour - 1] + ".png");
        double best = -1;
        for (int raise = 0; raise <= 30; ++raise)
            best = std::max(best, Shown(shot, portrait, at.GuideX(seat), at.GuideY(raise * at.s), at.s, Plain, Bright));
        return best;
    }

    // The best share of any building card's face at a market slot.
    double MarketCardShown(const e2e::Image& shot, int slot)
    {
        const Layout at(game);
        double best = -1;
        for (int id = 0; id < 100; ++id)
        {
            char name[64];
            std::snprintf(name, sizeof name, "ActorVisibleCardBuilding%.2i.jpg", id);
            if (!std::filesystem::exists(game.DataFolder() / "Textures" / name))
                continue;
            best = std::max(best, Shown(shot, Texture(name), at.WorldX(kMarketX[slot]), at.WorldY(kMarketY),
                                        at.WorldScale() * kCardTexel));
        }
        return best;
    }

    // The share of a launcher button: design y, x at the launcher's column.
    double LauncherButtonShown(const e2e::Image& shot, const char* texture, double y)
    {
        const Layout at(game);
        const e2e::Point p = game.DesignToWindow(game.Wide(kLauncherX), y);
        return Shown(shot, Texture(texture), p.x, p.y, at.s);
    }

    // The share of a texture drawn at a design point at the screen scale (windows, banners).
    double DesignTextureShown(const e2e::Image& shot, const std::string& texture, double x, double y)
    {
        const e2e::Point p = game.DesignToWindow(x, y);
        return Shown(shot, Texture(texture), p.x, p.y, game.Scale());
    }

    // One thing the game screen must show: how much of it a shot shows and how much must.
    struct Sight
    {
        std::string name;
        std::function<double(const e2e::Image&)> share;
        double needed;
        double best = -1;
    };

    // The main board with a card face in each of the seven market places, the seats' boards
    // and guides, and the launcher's buttons.
    std::vector<Sight> GameSights(int seats)
    {
        std::vector<Sight> sights;
        sights.push_back({"main board", [this](const e2e::Image& shot) { return MainBoardShown(shot); }, kBoardDrawn});
        for (int slot = 0; slot < 7; ++slot)
            sights.push_back({"market card " + std::to_string(slot),
                              [this, slot](const e2e::Image& shot) { return MarketCardShown(shot, slot); }, kPieceDrawn});
        for (int seat = 1; seat <= seats; ++seat)
        {
            // Seats 3 and 4 reach only into the top corners, under the log's lines.
            const double needed = seat == 3 || seat == 4 ? kCornerDrawn : kPieceDrawn;
            sights.push_back({"seat " + std::to_string(seat) + " board",
                              [this, seat](const e2e::Image& shot) { return PlayerBoardShown(shot, seat); }, needed});
            sights.push_back({"seat " + std::to_string(seat) + " guide",
                              [this, seat](const e2e::Image& shot) { return GuideShown(shot, seat); }, kPieceDrawn});
        }
        const std::pair<const char*, double> buttons[] = {
            {"GuiButtonQuestionMarkUp.png", kMenuY}, {"GuiButtonViewLogUp.png", kViewLogY}, {"GuiButtonResetViewUp.png", kResetViewY}};
        for (const auto& [texture, y] : buttons)
            sights.push_back({texture, [this, texture = texture, y = y](const e2e::Image& shot) {
                                  return LauncherButtonShown(shot, texture, y);
                              },
                              kButtonDrawn});
        return sights;
    }

    // Waits until every sight has been seen, each in a shot of its own if need be (pieces fly and
    // the log's lines come and go); the last shot is kept under the name.
    bool WaitForSights(const std::string& name, std::vector<Sight>& sights)
    {
        return game.WaitForScreen(name, [&](const e2e::Image& shot) {
            bool all = true;
            for (Sight& sight : sights)
            {
                if (sight.best < sight.needed)
                    sight.best = std::max(sight.best, sight.share(shot));
                all = all && sight.best >= sight.needed;
            }
            return all;
        });
    }

    // The sights that were not seen, with the best share of each.
    static std::string Unseen(const std::vector<Sight>& sights)
    {
        std::string out;
        for (const Sight& sight : sights)
            if (sight.best < sight.needed)
                out += sight.name + " at best " + std::to_string(sight.best) + " of " + std::to_string(sight.needed) + "; ";
        return out;
    }

    // The win banners of a seat, held at the middle of the screen: "Wins" from the left over the
    // centre's lower half, the seat's own band from the right over its upper half; while flying
    // in each drifts on past the centre, the left one some 27 pixels right, the right one left.
    bool WinBannersShown(const e2e::Image& shot, int seat)
    {
        const std::string own = "PlayerWinsSwooshNotice" + std::to_string(seat) + ".png";
        double left = 0, right = 0;
        for (int dx = 5; dx <= 40; ++dx)
        {
            left = std::max(left, DesignTextureShown(shot, "HudWins.png", dx / game.Scale(), 0));
            right = std::max(right, DesignTextureShown(shot, own, -dx / game.Scale(), 0));
        }
        return left >= kBannerDrawn && right >= kBannerDrawn;
    }
};

// A settings-style file of "key,value" rows: the value of the key, or "" without one.
std::string CsvValue(const std::filesystem::path& path, const std::string& key)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ",", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

} // namespace

// Without a setup there is no game, but the screen is up: P writes a picture of it, and letters
// typed on it do nothing.
TEST_F(GameScreen, ScreenshotKeyWritesAPictureAndLettersDoNothing)
{
    // SDL's event log tells when the letters have reached the game.
    ASSERT_TRUE(game.Start("SkipToState InGame\n", {"SDL_EVENT_LOGGING=1"})) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: InGame")) << game.Error();
    // The launcher up and the screen standing still.
    e2e::Image still;
    ASSERT_TRUE(game.WaitForScreen("before-letters", [&](const e2e::Image& s) {
        const bool same = !still.Empty() && e2e::DifferentPixels(still, s) == 0;
        still = s;
        return same && LauncherButtonShown(s, "GuiButtonResetViewUp.png", kResetViewY) >= kButtonDrawn;
    })) << "the screen never stood still\n" << game.Error();
    const std::size_t typed = game.Output().size();
    ASSERT_TRUE(game.Type("hello world")) << game.Error();
    // "d", the last letter, pressed and released.
    ASSERT_TRUE(game.WaitForLine("SDL_KEYUP (") && game.WaitForLine("scancode=7 ")) << game.Error();
    const e2e::Image after = game.Screenshot("after-letters");
    EXPECT_EQ(e2e::DifferentPixels(still, after), 0) << "the letters changed the screen";
    const std::string since = game.Output().substr(typed);
    EXPECT_EQ(since.find("State: "), std::string::npos) << since;
    EXPECT_EQ(since.find("Game: "), std::string::npos) << since;
    const std::filesystem::path shot = TakeScreenshotWithP();
    ASSERT_FALSE(shot.empty()) << game.Output();
    const e2e::Image picture = e2e::Image::LoadPng(shot);
    EXPECT_EQ(picture.Width(), game.Width());
    EXPECT_EQ(picture.Height(), game.Height());
    EXPECT_TRUE(game.Running());
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}


// Two easy computer seats play a whole game on screen: the board, the seats and the market where
// they belong, P keeps a picture of it, a winner is announced with its banners, and quitting
// through the launcher fades to the title menu and clears the saved game that was there before.
TEST_F(GameScreen, ComputerSeatsPlayToAWinnerAndQuittingClearsTheSavedGame)
{
    const std::filesystem::path save = game.DataFolder() / "Save";
    std::ofstream(save / "SavedData_Server.csv") << "_hServerId,5\nMasterRngSeed,7\n";
    std::ofstream(save / "SavedData_Client.csv") << "_hClientId,9\nMasterRngSeed,7\n";
    std::ofstream(save / "SavedData_Messages.csv") << "ServerId\n";
    // A wide window: the launcher's x and the guides' margin scale by the width factor, the
    // rest by the height.
    ASSERT_TRUE(StartGame(2, "iResolution 1200 720\n")) << game.Error();
    ASSERT_EQ(game.Width(), 1200);
    ASSERT_EQ(game.Height(), 720);

    std::vector<Sight> sights = GameSights(2);
    ASSERT_TRUE(WaitForSights("board", sights)) << Unseen(sights) << "\n" << game.Error();
    const e2e::Image board = e2e::Image::LoadPng(game.KeptPath("board.png"));
    for (int seat = 3; seat <= 5; ++seat)
        EXPECT_LT(GuideShown(board, seat), kNothingDrawn) << "a guide stands at the place of empty seat " << seat;
    // Nothing is saved or cleared while the game runs.
    EXPECT_EQ(CsvValue(save / "SavedData_Server.csv", "_hServerId"), "5");

    const std::filesystem::path picture = TakeScreenshotWithP();
    ASSERT_FALSE(picture.empty()) << game.Output();
    const e2e::Image kept = e2e::Image::LoadPng(picture);
    ASSERT_EQ(kept.Width(), game.Width());
    ASSERT_EQ(kept.Height(), game.Height());
    EXPECT_GE(MainBoardShown(kept), kBoardDrawn);
    for (int seat = 1; seat <= 2; ++seat)
        EXPECT_GE(GuideShown(kept, seat), kPieceDrawn) << seat;
    // The log's lines may cross the upper launcher buttons; the lowest stays clear.
    EXPECT_GE(LauncherButtonShown(kept, "GuiButtonResetViewUp.png", kResetViewY), kButtonDrawn);
    kept.SavePng(game.KeptPath("p-key.png"));

    const std::string won = game.WaitForMatch(std::regex("^P([12]): Wins!$"), 240);
    ASSERT_FALSE(won.empty()) << game.Error();
    const int winner = won[1] - '0';
    EXPECT_TRUE(game.WaitForScreen("winner", [&](const e2e::Image& shot) { return WinBannersShown(shot, winner); }))
        << game.Error();

    ASSERT_TRUE(game.Click(game.Wide(kLauncherX), kMenuY));
    ASSERT_TRUE(game.WaitForScreen("menu", [&](const e2e::Image& shot) {
        return DesignTextureShown(shot, "GuiButtonQuitGameUp.png", 0, kQuitGameY) >= kButtonDrawn;
    })) << game.Error();
    ASSERT_TRUE(game.Click(0, kQuitGameY));
    ASSERT_TRUE(game.WaitForScreen("confirm", [&](const e2e::Image& shot) {
        return DesignTextureShown(shot, "GuiButtonOkUp.png", kOkX, kOkY) >= kButtonDrawn;
    })) << game.Error();
    ASSERT_TRUE(game.Click(kOkX, kOkY));
    ASSERT_TRUE(game.WaitForLine("Game: saved game cleared")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    EXPECT_EQ(CsvValue(save / "SavedData_Server.csv", "_hServerId"), "0");
    EXPECT_EQ(CsvValue(save / "SavedData_Server.csv", "MasterRngSeed"), "0");
    EXPECT_EQ(CsvValue(save / "SavedData_Client.csv", "_hClientId"), "0");
    std::ifstream messages(save / "SavedData_Messages.csv");
    std::string rows((std::istreambuf_iterator<char>(messages)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rows.find("ServerId"), std::string::npos) << rows;
    game.Screenshot("title");

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

// Five seats in a 1024 x 768 window: the guides stand in a row ending at the right edge, seat 5
// rightmost; the five player boards lie around the main board, seat 1 below, 2 and 3 on the
// left, 4 and 5 on the right, each showing where it reaches into the window; the launcher's
// buttons stand at the right edge.
TEST_F(GameScreen, FiveSeatsStandWhereTheyBelong)
{
    ASSERT_TRUE(StartGame(5)) << game.Error();
    ASSERT_EQ(game.Width(), 1024);
    ASSERT_EQ(game.Height(), 768);
    std::vector<Sight> sights = GameSights(5);
    ASSERT_TRUE(WaitForSights("five-seats", sights)) << Unseen(sights) << "\n" << game.Error();
    const e2e::Image board = e2e::Image::LoadPng(game.KeptPath("five-seats.png"));
    // Each colour follows its seat: another seat's board or portrait does not show there.
    for (int seat = 1; seat <= 5; ++seat)
    {
        const int other = seat % 5 + 1;
        EXPECT_LT(GuideShown(board, seat, other), kNothingDrawn) << "seat " << seat;
        EXPECT_LT(PlayerBoardShown(board, seat, other), kNothingDrawn) << "seat " << seat;
    }
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}
