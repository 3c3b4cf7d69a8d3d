// End-to-end test harness: the real `vorstal` executable on an X server of its own, driven the way
// a person drives it and read back from its window.
//
// Each `e2e::Game` starts a private Xvfb (1280x1024x24 unless `SetScreenSize` gives another), a scratch data folder (links to the
// build's Resources, with its own Ini/ and Save/) and a scratch working folder (where the game's
// own Screenshots/ land), and runs the game there with SDL_AUDIODRIVER=dummy. The game's standard output and error are read
// into a buffer that `WaitForLine` watches; input goes through xdotool on the private display;
// screenshots are read from the window and kept as PNG in build/tests/e2e/screenshots/, named
// after the test, next to the game's full output (<test>.log, written as it comes).
//
// Positions are design points: the 1024 x 768 layout centred on the window, y up. The window
// pixel of design (x, y) is (W/2 + x*s, H/2 - y*s) with s = H/768; for an x that the layout
// scales by w = W/1024 instead, pass `game.Wide(x)`.
//
// Lines the game prints that a test can wait on:
//   "State: <name>"  a top-level state was entered (Boot, Shell, SetupOfflineGame,
//                    SetupOnlineGame, InGame, Tutorial, Credits), after its Init.
//   "Game: board built"  the game screen's board of a new or loaded game is up.
//   "Game: screenshot taken" (P), "Game: saved" or "Game: saved game cleared" (leaving the
//   game screen), "Title menu: main".
//   the in-game log's lines as they stand ("P1 claims Factory and earns 2 fighters.", "P1: Wins!").
//   "Game: winner <seat>, state <hex>"  this machine's replica has a winner; <hex> is the digest
//                    of its rules fields (without the generator words), equal on every machine.
//   "Game: turn of seat <seat>, state <hex>"  the turn passed to that seat, with the same digest.
//   "Game: left, state <hex>"  the game screen was left, with the same digest.
// The online setup steps and the setup pages' points and colours: SetupScreens.h. A test may run
// a second `e2e::Game` (its own display and folders) beside the fixture's.
// Board points as the game screen opens (before the view is moved): tests/support/StartView.h.
// Game code that adds a line for the tests prints one short line and flushes (stdout is a pipe).
// The extra environment "SDL_EVENT_LOGGING=1" makes SDL print every event the game receives.
//
// A test:
//   class TitleMenu : public e2e::GameTest {};
//   TEST_F(TitleMenu, OpensOptions)
//   {
//       ASSERT_TRUE(game.Start("SkipToState Shell\n")) << game.Error();
//       ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
//       game.Click(0, 100);
//       const e2e::Image shot = game.Screenshot("options");
//       EXPECT_EQ(shot.Pixel(0, 100), (e2e::Rgb{255, 255, 255}));
//   }
// Every .cpp in a folder tests/e2e/NAME/ becomes the executable test_e2e_NAME (no CMake edit).
// Online screens: `nettest::RelayProcess relay;` (#include "RelayProcess.h") runs the real relay
// on a free port; pass "sRelayAddress " + relay.Url() in the settings.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace e2e
{
// How long a wait may take by default, in seconds (multiplied by `Patience()`).
constexpr double kWait = 30.0;

// The factor all waits are multiplied by: 1, or 5 in a sanitizer build.
double Patience();
// Calls the condition until it holds or the seconds (times `Patience()`) pass; its last answer.
bool WaitFor(const std::function<bool()>& condition, double seconds = kWait);
// The first of Xvfb and xdotool that is not installed, or "" when both are.
std::string MissingTool();

struct Rgb
{
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
    // True when every channel is within the tolerance of the other's.
    bool Near(const Rgb& o, int tolerance = 8) const;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

struct Point
{
    int x = 0, y = 0;
};

// The window pixel of a design point in a window of the size.
Point DesignToWindow(int width, int height, double x, double y);

// An RGB picture of the window.
class Image
{
public:
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    bool Empty() const { return m_Pixels.empty(); }
    // The colour at a window pixel; black outside the picture.
    Rgb At(int px, int py) const;
    // The colour at a design point.
    Rgb Pixel(double x, double y) const;
    // The opacity at a window pixel (0..255): 255 for a picture without alpha, 0 outside it.
    int Alpha(int px, int py) const;
    // Writes the picture as a PNG; false when it could not.
    bool SavePng(const std::filesystem::path& path) const;
    // Reads a PNG written by `SavePng` (or any RGB/RGBA PNG); empty when it cannot.
    static Image LoadPng(const std::filesystem::path& path);

    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<std::uint8_t> m_Pixels; // rows top to bottom, 3 bytes a pixel
    std::vector<std::uint8_t> m_Alpha;  // the same rows, 1 byte a pixel; empty without alpha
};

// How many pixels of two pictures of one size differ by more than the tolerance in a channel
// (every pixel when the sizes differ).
int DifferentPixels(const Image& a, const Image& b, int tolerance = 8);

// A private Xvfb (1280x1024x24 unless `SetScreenSize` gives another) for the life of the object; in-process windowed tests may point
// DISPLAY at it before they open their first window, so no other test takes their input.
class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    // The screen's size for the next start (1280 x 1024 unless set).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return m_iScreenWidth; }
    int ScreenHeight() const { return m_iScreenHeight; }
    // Starts the server and waits until it accepts connections; false when it did not start.
    bool Start();
    // ":N" once started, else "".
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
    int m_iScreenWidth = 1280;
    int m_iScreenHeight = 1024;
};

struct OutputBuffer;

// One run of the game on its own display, killed and cleaned up when destroyed.
class Game
{
public:
    // Makes the scratch data and working folders (files may be put there before `Start`).
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A larger screen than 1280 x 1024 (its whole area usable), for windows up to its size less
    // the window frame the game allows for; before `Start`.
    void SetScreenSize(int width, int height) { m_Display.SetScreenSize(width, height); }
    // Writes the settings lines into Ini/_Local.ini, starts the display and the game with the
    // extra environment ("NAME=value", overriding the harness's), and waits for its window.
    bool Start(const std::string& settings = "", const std::vector<std::string>& env = {});
    // Why `Start` or the last call failed, with the game's output so far.
    std::string Error() const;

    // Waits for a line holding the text, printed after the last line a wait matched.
    bool WaitForLine(const std::string& text, double seconds = kWait);
    // Waits for a line matching the expression (searched, not anchored); the line, or "".
    std::string WaitForMatch(const std::regex& pattern, double seconds = kWait);
    // Everything the game printed so far.
    std::string Output() const;
    // True while the game process runs.
    bool Running();
    // Its exit status once it ended (128 + signal when killed), -1 when it is still running
    // after the seconds.
    int WaitForExit(double seconds = kWait);
    // Asks the window to close the way a window manager's close button does.
    bool Close();

    // The window's size and its top-left corner on the screen.
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    Point Position() const;
    // s = H/768 and w = W/1024.
    double Scale() const { return m_iHeight / 768.0; }
    double WidthFactor() const { return m_iWidth / 1024.0; }
    // The window pixel of a design point.
    Point DesignToWindow(double x, double y) const { return e2e::DesignToWindow(m_iWidth, m_iHeight, x, y); }
    // A horizontal design length that scales by w, in the units of design points: x*w/s.
    double Wide(double x) const { return x * WidthFactor() / Scale(); }

    // Input at design points (false when xdotool failed).
    bool MoveTo(double x, double y);
    bool Click(double x, double y);
    // Presses at one point, moves in steps with the button held, releases at the other.
    bool Drag(double fromX, double fromY, double toX, double toY, int steps = 10);
    // Mouse-wheel notches at a design point: positive up, negative down.
    bool Wheel(int notches, double x = 0, double y = 0);
    // Types the text; presses one key by its X name ("Escape", "F1", "p", "Return", "BackSpace").
    bool Type(const std::string& text);
    bool Key(const std::string& name);

    // The window as it is on screen now.
    Image Capture() const;
    // The colour at a design point on screen now.
    Rgb Pixel(double x, double y) const;
    // The window now, kept as screenshots/<test>-<name>.png.
    Image Screenshot(const std::string& name);
    // Captures until the picture satisfies the check or the time is up; keeps the last one.
    bool WaitForScreen(const std::string& name, const std::function<bool(const Image&)>& check, double seconds = kWait);
    // Waits until the window around the design point (within half sizes in design units) is the
    // same in two captures a little apart (within the drift of the faint mist): on a slow machine
    // pieces are still on their way when the spots come up. Keeps the last shot under the name.
    bool WaitUntilStill(const std::string& name, double x, double y, double seconds = kWait, double halfWidth = 40,
                        double halfHeight = 25);
    // The colour of "Textures/<texture>" at (dx, dy) texture pixels from its centre (y up);
    // black when it cannot be read.
    Rgb TextureColour(const std::string& texture, int dx = 0, int dy = 0) const;
    // Waits until the window shows that colour at design (x + dx, y + dy): the texture drawn
    // centred at (x, y) at the screen scale, one texture pixel a design unit; keeps the shot.
    bool WaitForTexture(const std::string& shot, const std::string& texture, double x, double y, int dx = 0, int dy = 0);

    // The scratch data folder (VORSTAL_RESOURCES) and working folder (the game's current one).
    const std::filesystem::path& DataFolder() const { return m_DataFolder; }
    const std::filesystem::path& WorkFolder() const { return m_WorkFolder; }
    // The folder the screenshots and output logs are kept in.
    static std::filesystem::path KeptFolder();
    // The path a kept file of this game gets: KeptFolder()/<test>-<name>, with "game2-" before
    // the name for the test's second game, and so on.
    std::filesystem::path KeptPath(const std::string& name) const;

private:
    bool Fail(const std::string& why) const;
    bool OpenDisplay();
    bool StartGame(const std::vector<std::string>& env);
    bool FindWindow();
    bool Xdotool(const std::vector<std::string>& args) const;
    void Stop();

    std::filesystem::path m_Scratch;
    std::filesystem::path m_DataFolder;
    std::filesystem::path m_WorkFolder;
    PrivateDisplay m_Display;
    std::string m_DisplayName;
    void* m_pDisplay = nullptr; // the harness's own connection (Display*)
    pid_t m_GamePid = -1;
    int m_iExitStatus = -1;
    std::unique_ptr<OutputBuffer> m_pOutput;
    unsigned long m_Window = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iNumber = 1; // among the games of the running test
    mutable std::string m_Error;
};

// A fixture with a `Game` that skips the test when Xvfb or xdotool is missing.
class GameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    Game game;
};
} // namespace e2e
