// The rule book as a person reads it: Next to the last page and Prev back to the first, each
// button dimmed at its end, the wheel zooming the page, Back to the title menu.
#include "FrontEndScreens.h"

#include <cstdio>
#include <fstream>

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

// Every page opens whole inside the page area: its dark head band and its dark foot band both show,
// the foot above the buttons. The turn pages are kept at 1024 x 768 and 1920 x 1080.
TEST_F(RuleBook, EveryPageOpensWholeAboveTheButtons)
{
    struct Size
    {
        int w, h;
    };
    for (const Size size : {Size{1024, 768}, Size{1920, 1080}})
    {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(tag);
        e2e::Game g;
        g.SetScreenSize(1928, 1200); // a 1920 x 1080 window and its frame
        std::ofstream(g.DataFolder() / "Ini" / "Settings.ini") << "iResolution " << size.w << " " << size.h << "\n";
        ASSERT_TRUE(frontend::StartAtTitle(g)) << g.Error();
        ASSERT_EQ(g.Width(), size.w);
        ASSERT_TRUE(g.Click(0, 0));
        ASSERT_TRUE(g.WaitForLine("Title menu: rule book")) << g.Error();
        // The page stands at the window's centre (y 50), 1.1 design units a page pixel.
        const e2e::Rgb head = g.TextureColour("RulesPage01.jpg", 0, 254 - 12);
        const e2e::Rgb foot = g.TextureColour("RulesPage01.jpg", 0, -254 + 3);
        const double headY = 50 + 242 * 1.1, footY = 50 - 251 * 1.1;
        ASSERT_GT(footY - 4, kButtonsY + 31) << "the foot band lies above the buttons' top";
        e2e::Image before;
        for (int page = 1; page <= 16; ++page)
        {
            if (page > 1)
            {
                ASSERT_TRUE(g.Click(300, kButtonsY));
                ASSERT_TRUE(g.WaitForLine("Rule book: page " + std::to_string(page))) << g.Error();
            }
            char name[32];
            std::snprintf(name, sizeof name, "page%02d-%s", page, tag.c_str());
            EXPECT_TRUE(g.WaitForScreen(name, [&](const e2e::Image& shot) {
                return (before.Empty() || Changed(before, shot) > 10) && shot.Pixel(-200, headY).Near(head, 24) &&
                       shot.Pixel(-200, footY).Near(foot, 24) && shot.Pixel(200, footY).Near(foot, 24);
            })) << "page " << page << " shows its head and its foot";
            before = g.Capture();
            if (size.w != 1024 && page >= 5)
                break; // the larger window keeps the pages up to the turn page
        }
    }
}
