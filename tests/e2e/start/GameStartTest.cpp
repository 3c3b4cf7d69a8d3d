// The real game started as a person starts it: the start state it announces, its window read
// back as a kept screenshot, and input that reaches it without harm.
#include "VorstalE2e.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct StartCase
{
    const char* name;
    const char* settings;
    const char* line;
};

// Names the case in the test list.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameStart : public e2e::GameTest, public ::testing::WithParamInterface<StartCase>
{
};

class GameInput : public e2e::GameTest
{
};
} // namespace

TEST_P(GameStart, AnnouncesItsStateAndKeepsAScreenshotOfItsWindow)
{
    ASSERT_TRUE(game.Start(GetParam().settings)) << game.Error();
    ASSERT_TRUE(game.WaitForLine(GetParam().line)) << game.Error();

    const e2e::Image shot = game.Screenshot("start");
    ASSERT_EQ(shot.Width(), game.Width());
    ASSERT_EQ(shot.Height(), game.Height());
    const e2e::Image kept = e2e::Image::LoadPng(game.KeptPath("start.png"));
    ASSERT_EQ(kept.Width(), shot.Width());
    ASSERT_EQ(kept.Height(), shot.Height());
    // The centre and the corners of the design space.
    const double half = 512.0 * game.WidthFactor() / game.Scale();
    for (const e2e::Point p : {e2e::Point{0, 0}, e2e::Point{-1, 1}, e2e::Point{1, -1}})
        EXPECT_EQ(kept.Pixel(p.x * (half - 1), p.y * 383), shot.Pixel(p.x * (half - 1), p.y * 383));

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(Cases, GameStart,
                         ::testing::Values(StartCase{"Boot", "", "State: Boot"},
                                           StartCase{"Shell", "SkipToState shell\n", "State: Shell"}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A click and a drag on the splashes skip them; on the title menu the wheel and keys that mean
// nothing there leave the screen and the state as they were.
TEST_F(GameInput, ClicksDragsWheelAndKeysReachTheGameWithoutHarm)
{
    // SDL's own event log shows what reached the game's event queue.
    ASSERT_TRUE(game.Start("", {"SDL_EVENT_LOGGING=1"})) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Boot")) << game.Error();
    const e2e::Point centre = game.DesignToWindow(0, 0);
    ASSERT_TRUE(game.Click(0, 0)) << game.Error();
    EXPECT_TRUE(game.WaitForLine("SDL_MOUSEBUTTONDOWN")) << game.Error();
    EXPECT_TRUE(game.WaitForLine("SDL_MOUSEBUTTONUP")) << game.Error();
    EXPECT_NE(game.Output().find("x=" + std::to_string(centre.x) + " y=" + std::to_string(centre.y)), std::string::npos);

    ASSERT_TRUE(game.Drag(-200, -100, 200, 100)) << game.Error();
    const e2e::Point end = game.DesignToWindow(200, 100);
    EXPECT_TRUE(game.WaitForLine("SDL_MOUSEBUTTONDOWN")) << game.Error();
    EXPECT_TRUE(game.WaitForLine("SDL_MOUSEBUTTONUP (")) << game.Error();
    EXPECT_NE(game.Output().find("released clicks=1 x=" + std::to_string(end.x) + " y=" + std::to_string(end.y)),
              std::string::npos);

    // The title menu's buttons in: the menu's own pixels, on its animated backdrop.
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    const double kButtonYs[] = {150, 75, 0, -75, -150};
    EXPECT_TRUE(game.WaitForTexture("title-menu", "GuiButtonMoreUp.png", 0, -150, -110, 0)) << game.Error();
    const auto buttons = [&](const e2e::Image& shot) {
        std::vector<e2e::Rgb> pixels;
        for (double y : kButtonYs)
            for (double x = -110; x <= 110; x += 20)
                for (double dy : {-10.0, 0.0, 10.0})
                    pixels.push_back(shot.Pixel(x, y + dy));
        return pixels;
    };
    // Taken once they stand still: the page may still be easing in.
    std::vector<e2e::Rgb> before;
    ASSERT_TRUE(game.WaitForScreen("title-menu", [&](const e2e::Image& s) {
        const std::vector<e2e::Rgb> now = buttons(s);
        const bool still = now == before;
        before = now;
        return still;
    })) << "the title menu's buttons never stood still\n" << game.Error();
    const std::size_t mark = game.Output().size();

    ASSERT_TRUE(game.Wheel(1)) << game.Error();
    EXPECT_TRUE(game.WaitForLine("y=1 preciseX")) << game.Error();
    ASSERT_TRUE(game.Wheel(-1)) << game.Error();
    EXPECT_TRUE(game.WaitForLine("y=-1 preciseX")) << game.Error();

    // Escape, F1 and "p" by their SDL scancodes; then typed text.
    for (const auto& key : {std::make_pair("Escape", "scancode=41"), std::make_pair("F1", "scancode=58"),
                            std::make_pair("p", "scancode=19")})
    {
        ASSERT_TRUE(game.Key(key.first)) << game.Error();
        EXPECT_TRUE(game.WaitForLine(key.second)) << key.first << "\n" << game.Error();
    }
    ASSERT_TRUE(game.Type("Vo")) << game.Error();
    EXPECT_TRUE(game.WaitForLine("scancode=18")) << game.Error();

    const std::vector<e2e::Rgb> after = buttons(game.Screenshot("after-input"));
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += !after[i].Near(before[i]);
    EXPECT_EQ(changed, 0) << "points of the title menu's buttons changed";
    const std::string since = game.Output().substr(mark);
    EXPECT_EQ(since.find("State: "), std::string::npos) << since;
    EXPECT_EQ(since.find("Title menu: "), std::string::npos) << since;
    EXPECT_TRUE(game.Running()) << game.Output();
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}
