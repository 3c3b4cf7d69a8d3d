// The run loop: frames until the window closes, then the scene is released and run returns.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Application.h"
#include "Director.h"
#include "Scene.h"
#include "EngineTestSupport.h"
#include "../support/NeededTool.h"

namespace {

// Runs a whole application twice: once with a scene that asks to quit from its own update, once
// with a launch that refuses. The scene reports through these two globals because it should be
// gone by the time run returns.
bool g_sceneDestroyed = false;
int g_frames = 0;

// Closes the window from inside its third update, as a player would.
struct ClosingScene : eng::Scene {
    ~ClosingScene() override { g_sceneDestroyed = true; }
    void update(float) override {
        // Equality pushes a single quit event; a fourth update would push none but would still
        // raise the count the test checks.
        if (++g_frames == 3) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    }
};

struct TestApp : eng::Application {
    bool launchOk = true;
    bool applicationDidFinishLaunching() override {
        if (!launchOk) return false;
        eng::Director::instance().setAnimationInterval(1.0 / 60);
        ClosingScene* s = eng::createNode<ClosingScene>();
        s->scheduleUpdate();
        eng::Director::instance().runWithScene(s);
        return true;
    }
};

TEST(ApplicationRun, ClosingTheWindowEndsWithZeroAfterTheSceneIsReleased) {
    eng::View::instance().setFrameSize((float)enginetest::kWinW, (float)enginetest::kWinH);
    TestApp app;
    EXPECT_EQ(eng::Application::instance(), &app);
    // Globals outlive a test: on a repeat in the same process a count left at 3 would step to 4,
    // and the quit would never be sent.
    g_sceneDestroyed = false;
    g_frames = 0;
    int rc = app.run();
    // The launch succeeds here, so 1 without a single update is put down to the missing driver; 1
    // after some frames still fails below.
    if (rc == 1 && g_frames == 0) VORSTAL_NEEDS("a video driver");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(g_frames, 3) << "no update after the close";
    EXPECT_TRUE(g_sceneDestroyed) << "the run releases the running scene";
    EXPECT_EQ(eng::Director::instance().getRunningScene(), nullptr);
    EXPECT_FALSE(eng::View::instance().isOpen());
}

TEST(ApplicationRun, AFailedLaunchEndsWithOne) {
    eng::View::instance().setFrameSize((float)enginetest::kWinW, (float)enginetest::kWinH);
    TestApp app;
    app.launchOk = false;
    EXPECT_EQ(app.run(), 1);
}

}  // namespace
