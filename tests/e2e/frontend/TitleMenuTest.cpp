// The front end as a person meets it: the splashes, the title menu's buttons where the layout
// puts them, the "more" page and back, the credits, the tutorial picture, the way into setup.
#include "FrontEndScreens.h"

#include <fstream>
#include <sstream>

namespace
{
class TitleMenu : public e2e::GameTest
{
};

// Design places of the title menu's buttons (x = 0) and a point on each left of its text.
constexpr int kEdge = -110;
struct Button
{
    const char* texture;
    double y;
};
constexpr Button kMain[] = {{"GuiButtonPlayOnlineUp.png", 150},
                            {"GuiButtonPlayOfflineUp.png", 75},
                            {"GuiButtonRuleBookUp.png", 0},
                            {"GuiButtonOptionsUp.png", -75},
                            {"GuiButtonMoreUp.png", -150}};
constexpr Button kMore[] = {{"GuiButtonCreditsUp.png", 112},
                            {"GuiButtonQuorvelGamesUp.png", 37},
                            {"GuiButtonTuvUp.png", -38},
                            {"GuiButtonBackUp.png", -113}};
} // namespace

TEST_F(TitleMenu, TwoSplashesThenTheTitleMenuWithItsFiveButtons)
{
    ASSERT_TRUE(game.Start()) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Boot")) << game.Error();
    EXPECT_TRUE(game.WaitForTexture("splash1", "ImgLaunchSplashWin32.png", 0, 0)) << game.Output();
    // Taps away from every title-menu button: on a loaded machine a splash may end by itself
    // before a tap arrives, which must then not press anything on the menu.
    ASSERT_TRUE(game.Click(-400, -300));
    ASSERT_TRUE(game.WaitForLine("Boot: splash 2")) << game.Error();
    EXPECT_TRUE(game.WaitForTexture("splash2", "ImgSplash2.png", 0, 0)) << game.Output();
    ASSERT_TRUE(game.Click(-400, -300));
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    for (const Button& b : kMain)
        EXPECT_TRUE(game.WaitForTexture("title", b.texture, 0, b.y, kEdge, 0)) << b.texture;

    // No button to quit: closing the window ends the run cleanly.
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

TEST_F(TitleMenu, WithoutATapTheSplashesEndByThemselves)
{
    ASSERT_TRUE(game.Start()) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Boot: splash 2", 30)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Title menu: main", 30)) << game.Error();
}

TEST_F(TitleMenu, TheMorePageBackAndTheCreditsRoll)
{
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    ASSERT_TRUE(game.Click(0, -150));
    ASSERT_TRUE(game.WaitForLine("Title menu: more")) << game.Error();
    for (const Button& b : kMore)
        EXPECT_TRUE(game.WaitForTexture("more", b.texture, 0, b.y, kEdge, 0)) << b.texture;
    ASSERT_TRUE(game.Click(0, -113));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();

    // Escape closes the more page like its Back button.
    ASSERT_TRUE(game.Click(0, -150));
    ASSERT_TRUE(game.WaitForLine("Title menu: more")) << game.Error();
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();

    ASSERT_TRUE(game.Click(0, -150));
    ASSERT_TRUE(game.WaitForLine("Title menu: more")) << game.Error();
    ASSERT_TRUE(game.Click(0, 112));
    ASSERT_TRUE(game.WaitForLine("State: Credits")) << game.Error();
    // The picture at the left edge, outside the rolling text: neither the black of a missing
    // screen nor the white of the layer under the picture.
    const double left = game.Wide(-512.0) + 20;
    EXPECT_TRUE(game.WaitForScreen("credits", [left](const e2e::Image& shot) {
        const e2e::Rgb edge = shot.Pixel(left, 360);
        return !edge.Near(e2e::Rgb{0, 0, 0}) && !edge.Near(e2e::Rgb{255, 255, 255});
    })) << "the credits picture is missing";
    ASSERT_TRUE(game.Click(0, 0));
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
}

TEST_F(TitleMenu, PlayOfflineAndPlayOnlineLeadToTheirSetup)
{
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    ASSERT_TRUE(game.Click(0, 75));
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();

    e2e::Game second;
    ASSERT_TRUE(frontend::StartAtTitle(second)) << second.Error();
    ASSERT_TRUE(second.Click(0, 150));
    ASSERT_TRUE(second.WaitForLine("State: SetupOnlineGame")) << second.Error();
}

TEST_F(TitleMenu, TheTutorialPictureAndATapBack)
{
    ASSERT_TRUE(game.Start("SkipToState Tutorial\n")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: Tutorial")) << game.Error();
    // Stretched over the window: the picture's centre is at the window's.
    EXPECT_TRUE(game.WaitForTexture("tutorial", "ImgHighScore.png", 0, 0)) << game.Output();
    ASSERT_TRUE(game.Click(0, 0));
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
}

TEST_F(TitleMenu, EveryPageOpenedThenTheWindowClosedLeavesNoLeak)
{
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    for (const auto& page : {std::make_pair(-75.0, "options"), std::make_pair(0.0, "rule book"),
                             std::make_pair(-150.0, "more")})
    {
        ASSERT_TRUE(game.Click(0, page.first));
        ASSERT_TRUE(game.WaitForLine(std::string("Title menu: ") + page.second)) << game.Error();
        ASSERT_TRUE(game.Key("Escape"));
        ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    }
    ASSERT_TRUE(game.Click(0, -150));
    ASSERT_TRUE(game.WaitForLine("Title menu: more")) << game.Error();
    ASSERT_TRUE(game.Click(0, 112));
    ASSERT_TRUE(game.WaitForLine("State: Credits")) << game.Error();
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();

    // The memory tracker's report: every build but the sanitizer's links the tracker.
#ifdef VORSTAL_SANITIZED
    GTEST_SKIP() << "the sanitizer build links no memory tracker";
#endif
    std::ifstream report(game.WorkFolder() / "memleaks.log");
    ASSERT_TRUE(report) << "no memleaks.log was written";
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_NE(text.str().find("No memory leaks found"), std::string::npos) << text.str();
}
