// The root scene: start-up, the start state, the per-frame state step, the load screen, teardown.
#include <gtest/gtest.h>

#include "Director.h"
#include "FsmTestStates.h"
#include "KaConfigManager.h"
#include "KaCurl.h"
#include "KaInputKeyboard.h"
#include "KaInputKeypad.h"
#include "KaInputTouch.h"
#include "KaLoadScreen.h"
#include "KaLoadScreenLayer.h"
#include "KaSceneMain.h"
#include "KaSoundManager.h"
#include "KaStartup.h"
#include "KaUtils.h"
#include "RenderTexture.h"
#include "RyString.h"
#include "TextureCache.h"
#include "View.h"

using Log = std::vector<std::string>;

namespace
{
// A hidden window and settings held in memory; the scene runs as the director's scene.
class SceneFixture : public ::testing::Test
{
protected:
    // The tests call Set between this and Start(), so the settings manager has to exist here
    // already. If the window cannot open, the fatal assertion skips the test body, but TearDown
    // still runs.
    void SetUp() override
    {
        eng::View::instance().setFrameSize(1280, 960);
        ASSERT_TRUE(eng::View::instance().open(true));
        KaConfigManager::CreateInstance();
        // This global outlives a test, and one test below leaves it at 2, so each test starts by
        // putting it back to 1.
        g_fKaTextureScaler = 1.0f;
    }

    // The director goes first, so the scene's destructor runs while the settings still exist. Two
    // tests have already shut the director down by the time they get here, so a repeated shutdown
    // has to be harmless.
    void TearDown() override
    {
        eng::Director::instance().shutdown();
        KaConfigManager::DeleteInstance();
    }

    // A settings line in the user layer: the key, then the words (none for a bare key).
    static void Set(const char* key, std::initializer_list<const char*> words)
    {
        // Call this before Start(), because the tests expect start-up to act on these lines.
        BoConfig::Line* line = g_pKaConfigManager->GetUserLayer().CreateLine(key);
        for (const char* w : words)
            BoConfig::AppendStringToLine(line, w);
    }

    // Creates the root scene and runs it as the director's scene.
    KaSceneMain* Start()
    {
        KaSceneMain* scene = KaSceneMain::create();
        if (scene != nullptr)
            eng::Director::instance().runWithScene(scene);
        // Null when creation failed; callers assert on it before using the scene.
        return scene;
    }

    static bool IsCurrent(KaSceneMain* scene, const char* name)
    {
        KaFsm& fsm = scene->GetFsm();
        // GetState returns null for an unknown id, so without the null check a misspelt name would
        // match a table that has no current state.
        return fsm.GetCurrentState() != nullptr && fsm.GetCurrentState() == fsm.GetState(RyHashString(name));
    }
};

// One SkipToState setting and the state it should lead to. With present true and no words the key
// stands alone on its line; with present false there is no line at all.
struct StartCase
{
    bool present;
    std::vector<const char*> words;
    const char* expected;
};

// SceneFixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartState : public SceneFixture, public ::testing::WithParamInterface<StartCase>
{
};
} // namespace

TEST_P(StartState, ComesFromSkipToState)
{
    const StartCase& c = GetParam();
    if (c.present)
    {
        // Built by hand because Set takes an initializer list, while the words of a case are in a
        // vector.
        BoConfig::Line* line = g_pKaConfigManager->GetUserLayer().CreateLine("SkipToState");
        for (const char* w : c.words)
            BoConfig::AppendStringToLine(line, w);
    }
    KaSceneMain* scene = Start();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(IsCurrent(scene, c.expected));
}

// The cases show that letter case does not matter, that words after the first are ignored, and
// that an unknown name, a bare key and a missing line each end in Boot.
INSTANTIATE_TEST_SUITE_P(Cases, StartState,
                         ::testing::Values(StartCase{true, {"Credits"}, "Credits"},
                                           StartCase{true, {"credits"}, "Credits"},
                                           StartCase{true, {"InGame", "extra"}, "InGame"},
                                           StartCase{true, {"Nowhere"}, "Boot"},
                                           StartCase{true, {}, "Boot"},
                                           StartCase{false, {}, "Boot"}));

TEST_F(SceneFixture, RegistersTheSevenTopLevelStates)
{
    KaSceneMain* scene = Start();
    ASSERT_NE(scene, nullptr);
    const char* names[] = {"Boot", "InGame", "Shell", "SetupOfflineGame", "SetupOnlineGame", "Tutorial", "Credits"};
    std::vector<KaFsmState*> seen;
    for (const char* name : names)
    {
        KaFsmState* state = scene->GetFsm().GetState(RyHashString(name));
        ASSERT_NE(state, nullptr) << name;
        // The state must not have been seen under an earlier name, so one object registered under
        // two ids fails here.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), state), 0) << name << " shares a state";
        EXPECT_EQ(state->GetParent(), &scene->GetFsm());
        seen.push_back(state);
    }
    EXPECT_EQ(scene->GetFsm().GetStateCount(), 7);
}

TEST_F(SceneFixture, StartUpSetsScaleFactorsSettingsAndSingletons)
{
    Set("fTextureScaler", {"0"});
    Set("bDisplayStats", {"true"});
    KaSceneMain* scene = Start();
    ASSERT_NE(scene, nullptr);
    // These values belong to the 1280 by 960 frame set in SetUp: 1280 / 1.25 = 1024 and 960 / 1.25
    // = 768.
    EXPECT_FLOAT_EQ(KaUtils::GetScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(KaUtils::GetScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(g_fKaTextureScaler, 1.0f); // 0 would divide sprite scales by zero
    EXPECT_TRUE(eng::Director::instance().isDisplayStats());
    EXPECT_NE(g_pKaSoundManager, nullptr);
    EXPECT_NE(g_pKaInputKeyboard, nullptr);
    EXPECT_NE(g_pKaCurl, nullptr);
    EXPECT_TRUE(scene->isUpdateScheduled());
}

TEST_F(SceneFixture, MissingSettingsKeepTheDefaults)
{
    Set("fTextureScaler", {"2"});
    // A key without a value counts as not set, so the statistics stay off.
    g_pKaConfigManager->GetUserLayer().CreateLine("bDisplayStats");
    ASSERT_NE(Start(), nullptr);
    EXPECT_FLOAT_EQ(g_fKaTextureScaler, 2.0f);
    EXPECT_FALSE(eng::Director::instance().isDisplayStats());
}

TEST_F(SceneFixture, LoadScreenIsTheFirstChildAndTheWindowIsBlackUnderIt)
{
    KaSceneMain* scene = Start();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(g_pKaLoadScreenLayer, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_EQ(scene->getChildren().front(), g_pKaLoadScreenLayer);

    KaLoadScreenLayer* layer = g_pKaLoadScreenLayer;
    // Counted after start-up, so a second load screen layer added by the repeated call would show
    // as one child more.
    const size_t children = scene->getChildrenCount();
    KaLoadScreen::CreateInstance(scene); // a second call changes nothing
    EXPECT_EQ(g_pKaLoadScreenLayer, layer);
    EXPECT_EQ(scene->getChildrenCount(), children);

    eng::RenderTexture* target = eng::RenderTexture::create(1280, 960);
    ASSERT_NE(target, nullptr);
    // Magenta is a colour the scene should not leave visible: a pixel it fails to cover reads
    // 0xFF00FF00 after the mask below, not 0.
    target->beginWithClear(eng::Rgba(255, 0, 255, 255));
    scene->visit();
    target->end();
    const eng::Image image = target->newImage();
    // Pixels are packed as RGBA with alpha in the low byte, so the mask compares colour only. The
    // points include the first and the last pixel, 1279 and 959 being the highest valid column and
    // row.
    for (const auto& p : {std::pair<int, int>{0, 0}, {640, 480}, {1279, 959}, {3, 950}})
        EXPECT_EQ(image.pixel(p.first, p.second) & 0xFFFFFF00u, 0u) << p.first << "," << p.second;
}

TEST_F(SceneFixture, AFrameAttachesTheInputLayersAndRunsTheLoadScreen)
{
    ASSERT_NE(Start(), nullptr);
    eng::Director::instance().runFrame(0.25f);
    EXPECT_TRUE(g_pKaInputTouch->IsAttached());
    EXPECT_TRUE(g_pKaInputKeypad->IsAttached());
    // Equal to the single step passed in, so the load screen advanced exactly once and start-up
    // added no time of its own.
    EXPECT_FLOAT_EQ(g_pKaLoadScreenLayer->GetElapsed(), 0.25f);
}

TEST_F(SceneFixture, TeardownDeletesTheSingletonsButNotTheSettings)
{
    ASSERT_NE(Start(), nullptr);
    // Shutdown destroys the scene, and the globals must then be null, not left pointing at deleted
    // objects.
    eng::Director::instance().shutdown();
    EXPECT_EQ(g_pKaCurl, nullptr);
    EXPECT_EQ(g_pKaLoadScreen, nullptr);
    EXPECT_EQ(g_pKaLoadScreenLayer, nullptr);
    EXPECT_EQ(g_pKaInputKeyboard, nullptr);
    EXPECT_EQ(g_pKaInputTouch, nullptr);
    EXPECT_EQ(g_pKaInputKeypad, nullptr);
    EXPECT_EQ(g_pKaSoundManager, nullptr);
    EXPECT_NE(g_pKaConfigManager, nullptr); // the settings outlive the scene
}

TEST_F(SceneFixture, DeinitLeavesTheStateAndTheDestructorMayRunAfterIt)
{
    KaSceneMain* scene = Start();
    ASSERT_NE(scene, nullptr);
    // Called directly while the director still holds the scene, so the scene can be inspected
    // afterwards. After the shutdown below the pointer must not be used.
    scene->Deinit();
    EXPECT_EQ(scene->GetFsm().GetCurrentState(), nullptr);
    EXPECT_EQ(g_pKaCurl, nullptr);
    EXPECT_EQ(g_pKaLoadScreenLayer, nullptr);
    eng::Director::instance().shutdown(); // the destructor runs the same teardown again
    EXPECT_EQ(g_pKaSoundManager, nullptr);
}

namespace
{
// A root table with a running state and "Shell", stepped the way the root scene steps it.
class RootStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fsm.AddState(RyHashString("InGame"), &game);
        fsm.AddState(RyHashString("Shell"), &shell);
        fsm.ChangeState(RyHashString("InGame"));
    }

    // Declared before the states that write to it, so it is built before them and destroyed after
    // them.
    Log log;
    KaFsm fsm;
    RecordingState game{&log, "InGame"};
    RecordingState shell{&log, "Shell"};
};
} // namespace

TEST_F(RootStep, QuitCodeEntersShellInTheSameFrame)
{
    game.m_uCode = KaSceneMain::kQuitToShellCode;
    ::testing::internal::CaptureStdout();
    KaSceneMain::UpdateStates(fsm, 0.016f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "State: Shell\n");
    EXPECT_EQ(fsm.GetCurrentState(), &shell);
    // Shell is entered but not updated: the code comes back from InGame's update, and the change
    // it causes ends the step.
    EXPECT_EQ(log, (Log{"InGame.Init", "InGame.Update", "InGame.Deinit", "Shell.Init"}));
    // The last screen's large pictures go once the frame is over.
    EXPECT_TRUE(eng::TextureCache::instance().isPurgeAfterFrameAsked());
    // The request sits in a shared singleton; ending the frame here clears it, since the next test
    // expects none at its start.
    eng::TextureCache::instance().endOfFrame();
}

TEST_F(RootStep, OtherCodesKeepTheStateAndRequestsWaitForTheNextFrame)
{
    game.m_uCode = RyHashString("Shell"); // the hash of "Shell" is not the quit code
    // The request only stores a pending id, so the first step logs InGame.Update and changes
    // nothing.
    game.m_OnUpdate = [](RecordingState& self) { self.RequestStateChange(RyHashString("Shell")); };

    ::testing::internal::CaptureStdout();
    KaSceneMain::UpdateStates(fsm, 0.016f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fsm.GetCurrentState(), &game);
    EXPECT_FALSE(eng::TextureCache::instance().isPurgeAfterFrameAsked());
    ::testing::internal::CaptureStdout();
    // The pending id is applied before the update, so InGame is left without a second update and
    // Shell gets its first one in this same step, unlike after the quit code.
    KaSceneMain::UpdateStates(fsm, 0.016f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "State: Shell\n");
    EXPECT_TRUE(eng::TextureCache::instance().isPurgeAfterFrameAsked());
    eng::TextureCache::instance().endOfFrame();
    EXPECT_EQ(fsm.GetCurrentState(), &shell);
    EXPECT_EQ(log, (Log{"InGame.Init", "InGame.Update", "InGame.Deinit", "Shell.Init", "Shell.Update"}));
}
