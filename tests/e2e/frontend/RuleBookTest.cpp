// The rule book as a person reads it: Next to the last page and Prev back to the first, each
// button dimmed at its end, the wheel zooming the page, Back to the title menu.
#include "FrontEndScreens.h"

namespace
{
class RuleBook : public e2e::GameTest
{
};

// The window stands 50 above the centre; its buttons 315 below the window's centre.
constexpr double kButtonsY = 50 - 315;
constexpr int kEdge = -40;

// How many of a grid of points inside the page area differ between two pictures.
int Changed(const e2e::Image& a, const e2e::Image& b)
{
    int changed = 0;
    for (int x = -400; x <= 400; x += 40)
        for (int y = -200; y <= 300; y += 40)
            changed += !a.Pixel(x, y).Near(b.Pixel(x, y), 4);
    return changed;
}
} // namespace

TEST_F(RuleBook, PagesOneToSixteenAndBackTheWheelZoomsBackReturns)
{
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    ASSERT_TRUE(game.Click(0, 0));
    ASSERT_TRUE(game.WaitForLine("Title menu: rule book")) << game.Error();
    EXPECT_TRUE(game.WaitForTexture("rules", "GuiButtonRulesNextUp.png", 300, kButtonsY, kEdge, 0));
    EXPECT_TRUE(game.WaitForTexture("rules", "GuiButtonBackUp.png", 0, kButtonsY, -110, 0));
    const e2e::Rgb prevUp = game.TextureColour("GuiButtonRulesPrevUp.png", kEdge, 0);
    EXPECT_FALSE(game.Capture().Pixel(-300 + kEdge, kButtonsY).Near(prevUp, 12)) << "Prev is dimmed on page 1";

    for (int page = 2; page <= 16; ++page)
    {
        ASSERT_TRUE(game.Click(300, kButtonsY));
        ASSERT_TRUE(game.WaitForLine("Rule book: page " + std::to_string(page))) << game.Error();
    }
    const e2e::Rgb nextUp = game.TextureColour("GuiButtonRulesNextUp.png", kEdge, 0);
    EXPECT_TRUE(game.WaitForScreen("rules-page16", [&](const e2e::Image& shot) {
        return !shot.Pixel(300 + kEdge, kButtonsY).Near(nextUp, 12);
    })) << "Next is dimmed on page 16";
    ASSERT_TRUE(game.Click(300, kButtonsY));  // disabled: no page 17
    for (int page = 15; page >= 1; --page)
    {
        ASSERT_TRUE(game.Click(-300, kButtonsY));
        ASSERT_TRUE(game.WaitForLine("Rule book: page " + std::to_string(page))) << game.Error();
    }
    EXPECT_EQ(game.Output().find("Rule book: page 17"), std::string::npos);

    const e2e::Image before = game.Capture();
    ASSERT_TRUE(game.Wheel(1, 0, 100));
    EXPECT_TRUE(game.WaitForScreen("rules-zoomed", [&](const e2e::Image& shot) { return Changed(before, shot) > 40; }))
        << "the wheel zooms the page";

    ASSERT_TRUE(game.Click(0, kButtonsY));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
}
