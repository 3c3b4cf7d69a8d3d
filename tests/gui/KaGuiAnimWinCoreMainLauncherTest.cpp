// The in-game launcher: its buttons, the menu, options, rule book, log and confirm windows it
// opens, the camera's input switch, the quit question and the back key.
#include <gtest/gtest.h>

#include <string>

#include "../board/BoardTestSupport.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGameBitPlayer.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimWinConfirm.h"
#include "KaGuiAnimWinCoreMain.h"
#include "KaGuiAnimWinCoreMainLauncher.h"
#include "KaGuiAnimWinLog.h"
#include "KaGuiAnimWinOptions.h"
#include "KaGuiAnimWinRules.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaNetworkCommsOffline.h"
#include "KaNetworkCommsOnline.h"
#include "Node.h"
#include "View.h"

namespace {

// Runs the launcher and its child windows frame by frame and follows its menu state from playing
// into the menu, options, rules, log or confirm and back. Clicks are sent to the gui that owns the
// button, Escape goes through the manager, and the launcher moves on as UpdateGui runs, so a step
// is followed by Settle or by a counted number of frames. The tests then read the state, the
// visibility of the windows, the buttons, the camera and the number of quits. The config and
// camera managers are created before the launcher and deleted after it.
constexpr float kDt = 1.0f / 60.0f;
using Launcher = KaGuiAnimWinCoreMainLauncher;

// Counts the launcher's named events.
struct QuitListener : KaGui::Listener {
    // Counts instead of setting a flag, so a quit raised twice shows as 2. Other events of the
    // launcher are ignored.
    void OnGuiEvent(const KaGuiMessage& m) override {
        if (m.GetIntCount() > 0 && static_cast<u32>(m.GetInt(0)) == Launcher::kEventQuitGame) ++quits;
    }
    int quits = 0;
};

class LauncherTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        // A wide window: the width factor 1.25 and the screen scale 1 differ.
        eng::View::instance().setFrameSize(1280.0f, 768.0f);
        KaUtils::SetScaleFactors(1280.0f, 768.0f);
        KaConfigManager::CreateInstance();
        KaCameraManager::CreateInstance();
        camera = g_pKaCameraManager->CreateGameplayCamera();
        // A home y of -30 lets the reset test tell a flight home from one to the origin.
        camera->fHomeX = 0.0f;
        camera->fHomeY = -30.0f;
        node = eng::Node::create();
        node->retain();
        manager = new KaGuiManager();
        manager->SetParentNode(node);
        manager->SetRegistered(0);
        launcher = new Launcher();
        // An id of 0 means the launcher was not added. The fatal failure then keeps the test body
        // from running.
        ASSERT_NE(manager->AddGui(launcher, nullptr), 0u);
        // The listener is a member of the fixture and the manager is deleted in TearDown, so it
        // outlives the launcher and need not be removed.
        launcher->AddListener(&listener);
        launcher->HandleMessage(KaGuiMessage::Show());
        // This flag is global and steers the back key, so each test starts and ends with it down.
        g_bKaGameLogOpen = false;
    }
    void TearDown() override {
        // Deleting the manager takes the launcher and its windows with it. The check below proves
        // that the log window has cleared its global pointer.
        delete manager;
        EXPECT_EQ(g_pKaGuiAnimWinLog, nullptr);
        if (node) node->release();
        // Runs for every test, also for those that made no server and for the quit test, which has
        // already called it once.
        KaGameGlobals::Deinit();
        KaCameraManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        g_bKaGameLogOpen = false;
        eng::View::instance().setFrameSize((float)boardtest::kWinW, (float)boardtest::kWinH);
        boardtest::BoardTest::TearDown();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) manager->UpdateGui(manager->GetRootGui(), kDt);
    }
    // Long enough for every pop animation to end.
    void Settle() { Frames(90); }
    // The cast is unchecked and a missing id is not caught, so pass only ids of animated guis that
    // the manager holds.
    KaGuiAnim* Child(std::uint32_t id) { return static_cast<KaGuiAnim*>(manager->FindGui(id)); }
    bool Shown(std::uint32_t id) { return Child(id)->GetVisibility() == KaGuiAnim::kShown; }
    // Not the plain opposite of Shown: a window with some other visibility value is neither, so a
    // check for Gone is stricter than one for not Shown.
    bool Gone(std::uint32_t id) {
        const std::uint32_t v = Child(id)->GetVisibility();
        return v == KaGuiAnim::kHidden || v == KaGuiAnim::kHiddenAtStart;
    }
    KaGuiAnimButton* Button(std::uint32_t id) { return manager->FindGui(id)->AsAnimButton(); }
    // A click on a button as the button reports it to its parent.
    void Click(KaGui* parent, std::uint32_t buttonId) {
        // The parent must be the gui the button belongs to: the launcher for its own three
        // buttons, the window itself for a button inside a window.
        parent->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, buttonId));
    }
    // Goes to the manager and not to a chosen gui, so the tests also cover which window gets the
    // key.
    void Escape() { manager->OnKeyBack(); }
    KaGuiAnimWinCoreMain* Menu() { return static_cast<KaGuiAnimWinCoreMain*>(manager->FindGui(launcher->GetMenuId())); }
    // Works only from the playing state. The first Settle lets an earlier change end, the second
    // lets the menu finish its show.
    void OpenMenu() {
        Settle();
        ASSERT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
        Click(launcher, launcher->GetMenuButtonId());
        Settle();
        ASSERT_EQ(launcher->GetMenuState(), Launcher::kStateMenu);
        ASSERT_TRUE(Shown(launcher->GetMenuId()));
    }

    KaCameraGameplay* camera = nullptr;
    eng::Node* node = nullptr;
    KaGuiManager* manager = nullptr;
    Launcher* launcher = nullptr;
    QuitListener listener;
};

TEST_F(LauncherTest, ButtonsAndChildrenStandWhereTheyBelong) {
    const float w = 1.25f, s = 1.0f;
    EXPECT_EQ(launcher->GetSize().width, 100.0f);
    EXPECT_EQ(launcher->GetSize().height, 100.0f);
    struct B { std::uint32_t id; float y; };
    const B buttons[] = {{launcher->GetMenuButtonId(), 341.0f}, {launcher->GetViewLogButtonId(), 269.0f},
                         {launcher->GetResetViewButtonId(), 196.0f}};
    for (const B& b : buttons) {
        KaGui* g = manager->FindGui(b.id);
        ASSERT_NE(g, nullptr);
        // x goes by the width factor, 468 * 1.25 = 585, while y goes by the screen scale and stays
        // as listed.
        EXPECT_FLOAT_EQ(g->GetLocalPosition().x, 468.0f * w);
        EXPECT_FLOAT_EQ(g->GetLocalPosition().y, b.y * s);
    }
    // All five windows are children of the launcher from the start; opening one only shows it.
    for (std::uint32_t id : {launcher->GetMenuId(), launcher->GetOptionsId(), launcher->GetRulesId(),
                             launcher->GetLogId(), launcher->GetConfirmId()}) {
        ASSERT_NE(manager->FindGui(id), nullptr);
        EXPECT_EQ(manager->FindGui(id)->GetParentId(), launcher->GetId());
    }
    // The rule book stands 50 up once, not twice.
    EXPECT_FLOAT_EQ(manager->FindGui(launcher->GetRulesId())->GetLocalPosition().y, 50.0f * s);
    EXPECT_EQ(g_pKaGuiAnimWinLog, manager->FindGui(launcher->GetLogId()));
    KaGuiAnimWinConfirm* confirm = launcher->GetConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FLOAT_EQ(confirm->GetSize().width, 500.0f * w);
    EXPECT_FLOAT_EQ(confirm->GetSize().height, 345.0f * s);
    // The confirm window is 625 wide here, but its button offset follows the screen scale and
    // stays at 130, not 162.5.
    EXPECT_FLOAT_EQ(manager->FindGui(confirm->GetOkButtonId())->GetLocalPosition().x, 130.0f * s);
    // Showing the launcher shows its buttons, not its windows.
    Settle();
    EXPECT_TRUE(Shown(launcher->GetMenuButtonId()));
    for (std::uint32_t id : {launcher->GetMenuId(), launcher->GetOptionsId(), launcher->GetRulesId(),
                             launcher->GetLogId(), launcher->GetConfirmId()})
        EXPECT_TRUE(Gone(id));
}

TEST_F(LauncherTest, MenuOptionsAndBackReturnToTheMenuAndCloseReenablesTheButtons) {
    Settle();
    EXPECT_TRUE(camera->bZoomInputEnabled);
    OpenMenu();
    // With the menu open, zoom input no longer reaches the camera and the launcher's own buttons
    // are disabled.
    EXPECT_FALSE(camera->bZoomInputEnabled);
    for (std::uint32_t id : {launcher->GetMenuButtonId(), launcher->GetViewLogButtonId(), launcher->GetResetViewButtonId()})
        EXPECT_EQ(Button(id)->GetState(), KaGuiAnimButton::kDisabled);

    // The click goes to the menu, which raises the event to its parent. The launcher then hides
    // the menu and shows the options.
    Click(Menu(), Menu()->GetOptionsButtonId());
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateOptions);
    EXPECT_TRUE(Shown(launcher->GetOptionsId()));
    EXPECT_TRUE(Gone(launcher->GetMenuId()));
    auto* options = static_cast<KaGuiAnimWinOptions*>(manager->FindGui(launcher->GetOptionsId()));
    Click(options, options->GetBackButtonId());
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateMenu);
    EXPECT_TRUE(Shown(launcher->GetMenuId()));

    Click(Menu(), Menu()->GetRulesButtonId());
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateRules);
    EXPECT_TRUE(Shown(launcher->GetRulesId()));
    auto* rules = static_cast<KaGuiAnimWinRules*>(manager->FindGui(launcher->GetRulesId()));
    Click(rules, rules->GetBackButtonId());
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateMenu);

    Click(Menu(), Menu()->GetCloseButtonId());
    // Closing is followed one frame at a time: after the first the state is enable, after the
    // second it is playing and the buttons are normal, and after the third the camera takes zoom
    // input again. A Settle here would hide the step in between.
    Frames(1);
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateEnable);
    Frames(1);
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
    for (std::uint32_t id : {launcher->GetMenuButtonId(), launcher->GetViewLogButtonId(), launcher->GetResetViewButtonId()})
        EXPECT_EQ(Button(id)->GetState(), KaGuiAnimButton::kNormal);
    Frames(1);
    EXPECT_TRUE(camera->bZoomInputEnabled);
}

// Escape closes whatever is open and never opens the menu again behind it.
TEST_F(LauncherTest, EscapeClosesEachWindowWithoutReopeningTheMenu) {
    Settle();
    Escape();
    Settle();
    ASSERT_EQ(launcher->GetMenuState(), Launcher::kStateMenu);  // playing: Escape opens the menu
    // The same key now closes the menu. The 90 frames after it leave time for a wrong reopening to
    // show.
    Escape();
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
    EXPECT_TRUE(Gone(launcher->GetMenuId()));

    // Options and rule book: Escape goes back to the menu, a second Escape closes it for good.
    for (bool options : {true, false}) {
        OpenMenu();
        Click(Menu(), options ? Menu()->GetOptionsButtonId() : Menu()->GetRulesButtonId());
        Settle();
        Escape();
        Settle();
        EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateMenu) << options;
        Escape();
        Settle();
        EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying) << options;
        EXPECT_TRUE(Gone(launcher->GetMenuId())) << options;
    }

    // The confirm window: Escape answers Cancel, which goes back to the menu.
    OpenMenu();
    Click(Menu(), Menu()->GetQuitGameButtonId());
    Settle();
    ASSERT_EQ(launcher->GetMenuState(), Launcher::kStateConfirm);
    Escape();
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateMenu);
    Escape();
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
    // Escape in the confirm window must never count as OK, so no quit has been raised.
    EXPECT_EQ(listener.quits, 0);

    // With the game log open its own back key closes it; the menu stays shut.
    Click(launcher, launcher->GetViewLogButtonId());
    Settle();
    ASSERT_EQ(launcher->GetMenuState(), Launcher::kStateLog);
    // The flag is raised by hand for the key press alone and is down again before the frames run,
    // so only the key handling sees it.
    g_bKaGameLogOpen = true;
    Escape();
    g_bKaGameLogOpen = false;
    Settle();
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
    EXPECT_TRUE(Gone(launcher->GetLogId()));
    EXPECT_TRUE(Gone(launcher->GetMenuId()));
}

TEST_F(LauncherTest, QuitAsksTheRightQuestionAndOkRaisesTheQuitOnce) {
    KaGameGlobals::CreateNetworkCommsOffline();
    KaGameServer* server = KaGameGlobals::CreateServer("");
    ASSERT_NE(server, nullptr);
    // The question is a static function that reads the global game, so it can be checked before
    // any window is open.
    EXPECT_STREQ(Launcher::GetQuitQuestion(), "Auto-save and quit game?");

    OpenMenu();
    Click(Menu(), Menu()->GetQuitGameButtonId());
    Settle();
    ASSERT_EQ(launcher->GetMenuState(), Launcher::kStateConfirm);
    KaGuiAnimWinConfirm* confirm = launcher->GetConfirm();
    EXPECT_EQ(confirm->GetQuestionLabel()->getString(), "Auto-save and quit game?");
    EXPECT_TRUE(confirm->GetQuestionLabel()->isVisible());
    Click(confirm, confirm->GetOkButtonId());
    Settle();
    EXPECT_EQ(listener.quits, 1);
    // After OK the state stays at confirm although the window is gone, and the buttons stay
    // disabled. The player can start nothing else while the quit is under way.
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStateConfirm);
    EXPECT_TRUE(Gone(launcher->GetConfirmId()));
    // Another 90 frames in the same state show that the quit is raised once and not on every
    // frame.
    Settle();
    EXPECT_EQ(listener.quits, 1);
    EXPECT_EQ(Button(launcher->GetMenuButtonId())->GetState(), KaGuiAnimButton::kDisabled);

    // A finished offline game has nothing to save.
    KaGameState* state = server->GetGameState();
    KaGameBitPlayer* winner = state->AddPlayerDumb();
    // The seat is set by hand, so the players are sorted again before the score is given.
    winner->iSeat = 1;
    state->SortPlayersBySeat();
    // A score equal to the points to win is enough to finish the game, and the question drops its
    // auto-save part.
    winner->iScore = state->GetPointsToWin();
    EXPECT_STREQ(Launcher::GetQuitQuestion(), "Quit game?");
    // Drops the offline game before the online comms are set. The server, state and winner
    // pointers are not used past this point.
    KaGameGlobals::Deinit();
    // An online game is never saved.
    KaGameGlobals::SetNetworkComms(new KaNetworkCommsOnline());
    EXPECT_STREQ(Launcher::GetQuitQuestion(), "Quit game?");
}

TEST_F(LauncherTest, ResetViewFliesTheCameraHome) {
    Settle();
    // Level 6 and target 0.55 differ from the home values 4 and 0.35, so the checks below fail if
    // the reset leaves the zoom alone.
    camera->SetZoomLevel(6);
    camera->fTargetZoom = 0.55f;
    Click(launcher, launcher->GetResetViewButtonId());
    // One frame is enough to start the flight, and the camera is still in fly-to mode when it is
    // read. After a Settle the flight might be over.
    Frames(1);
    EXPECT_EQ(camera->GetMode(), KaCameraGameplay::kModeFlyTo);
    EXPECT_FLOAT_EQ(camera->fFlyToX, 0.0f);
    EXPECT_FLOAT_EQ(camera->fFlyToY, -30.0f);
    EXPECT_EQ(camera->iZoomLevel, 4);
    EXPECT_FLOAT_EQ(camera->fTargetZoom, 0.35f);
    // Resetting the view opens no window, so the launcher stays in the playing state.
    EXPECT_EQ(launcher->GetMenuState(), Launcher::kStatePlaying);
}

}  // namespace
