// The title menu and its "more" page: the button column, clicks as named events to the
// listeners only, show and hide reaching the buttons, the back key.
#include "KaGuiAnimWinShellMain.h"
#include "KaGuiAnimWinShellMainMore.h"

#include <vector>

#include "GuiTestSupport.h"
#include "KaGuiListener.h"
#include "KaGuiManager.h"

using namespace guitest;

namespace {

// The windows hang under an EventParent instead of the root, so a test can tell events sent to
// listeners from events sent to the parent: the first land in m_Recorder, the second in toParent.
class ShellWinTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the manager is used.
        if (IsSkipped()) return;
        m_Manager.AddGui(m_pParent, nullptr);
    }
    template <class W> W* Add() {
        W* win = new W;
        m_Manager.AddGui(win, m_pParent);
        win->AddListener(&m_Recorder);
        return win;
    }
    void Click(KaGui* win, std::uint32_t sender) { win->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, sender)); }
    void Open(KaGuiAnim* win) {
        win->HandleMessage(KaGuiMessage::Show());
        // Gives the window at most 100 * 0.05 = 5 seconds to appear, so one that never does fails
        // the assertion below instead of hanging the test.
        for (int i = 0; i < 100 && win->GetVisibility() != KaGuiAnim::kShown; ++i) m_Manager.UpdateGui(win, 0.05f);
        ASSERT_EQ(win->GetVisibility(), KaGuiAnim::kShown);
    }
    // The id must belong to a live element, as the lookup result is used directly.
    KaGuiAnimButton* Button(std::uint32_t id) { return m_Manager.FindGui(id)->AsAnimButton(); }

    EventParent* m_pParent = new EventParent;
    EventRecorder m_Recorder;
};

}  // namespace

TEST_F(ShellWinTest, EachTitleMenuButtonRaisesItsEventOnceToTheListenersOnly) {
    auto* win = Add<KaGuiAnimWinShellMain>();
    const u32 expected[] = {RyHashString("PlayOnlineButtonPressed"), RyHashString("PlayOfflineButtonPressed"),
                            RyHashString("RulesButtonPressed"), RyHashString("OptionsButtonPressed"),
                            RyHashString("MoreButtonPressed")};
    const float ys[] = {150, 75, 0, -75, -150};
    // Both tables are indexed up to kButtonCount, so a new button needs an entry in each, in
    // button order.
    for (int i = 0; i < KaGuiAnimWinShellMain::kButtonCount; ++i) {
        ASSERT_NE(win->GetButtonId(i), 0u);
        m_Recorder.events.clear();
        Click(win, win->GetButtonId(i));
        // Asserted, not expected, because the next line reads the first entry.
        ASSERT_EQ(m_Recorder.events.size(), 1u) << i;
        EXPECT_EQ(m_Recorder.events[0], expected[i]);
        KaGuiAnimButton* b = Button(win->GetButtonId(i));
        EXPECT_FLOAT_EQ(b->GetLocalPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(b->GetLocalPosition().y, ys[i]);
        EXPECT_EQ(b->GetClickSound(), KaGuiAnimButton::kClickSound);
        EXPECT_EQ(b->GetPressStyle(), (u32)KaGuiAnimButton::kPressShrink);
    }
    // Nothing empties toParent, so one check after the loop covers all the clicks.
    EXPECT_TRUE(m_pParent->toParent.empty());
    m_Recorder.events.clear();
    // Only a click from a known button may raise an event: first the sender is wrong, then the
    // sender is right but the kind is button-down.
    Click(win, 424242);  // a sender that is none of its buttons
    win->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonDown, win->GetButtonId(0)));
    EXPECT_TRUE(m_Recorder.events.empty());
    EXPECT_FLOAT_EQ(win->GetBaseImagesAlpha(), 0.5f);
    EXPECT_EQ(win->GetShowSound(), KaGuiAnimWin::kShowSound);
}

TEST_F(ShellWinTest, MorePageButtonsAndItsBackKey) {
    auto* win = Add<KaGuiAnimWinShellMainMore>();
    const u32 expected[] = {RyHashString("CreditsButtonPressed"), RyHashString("QuorvelGamesButtonPressed"),
                            RyHashString("TuvButtonPressed"), RyHashString("BackButtonPressed")};
    // The same 75 unit step as the title menu; with four buttons the column runs from 112 to -113.
    const float ys[] = {112, 37, -38, -113};
    for (int i = 0; i < KaGuiAnimWinShellMainMore::kButtonCount; ++i) {
        m_Recorder.events.clear();
        // The page has not been opened yet: clicks are answered even while it is hidden, unlike
        // the back key below.
        Click(win, win->GetButtonId(i));
        ASSERT_EQ(m_Recorder.events.size(), 1u) << i;
        EXPECT_EQ(m_Recorder.events[0], expected[i]);
        EXPECT_FLOAT_EQ(Button(win->GetButtonId(i))->GetLocalPosition().y, ys[i]);
    }
    EXPECT_TRUE(m_pParent->toParent.empty());
    // Hidden: taken, nothing raised. Shown: "BackButtonPressed" to the listeners.
    m_Recorder.events.clear();
    EXPECT_TRUE(win->OnKeyBack());
    EXPECT_TRUE(m_Recorder.events.empty());
    Open(win);
    EXPECT_TRUE(win->OnKeyBack());
    ASSERT_EQ(m_Recorder.events.size(), 1u);
    EXPECT_EQ(m_Recorder.events[0], KaGuiAnimWin::kEventBack);
    EXPECT_TRUE(m_pParent->toParent.empty());
}

TEST_F(ShellWinTest, ShowAndHideReachTheButtonsAndTheTitleMenuSwallowsBack) {
    auto* win = Add<KaGuiAnimWinShellMain>();
    Open(win);
    // Open stops at the first update that leaves the window shown, so the buttons must have
    // finished appearing by then as well.
    for (int i = 0; i < KaGuiAnimWinShellMain::kButtonCount; ++i)
        EXPECT_EQ(Button(win->GetButtonId(i))->GetVisibility(), KaGuiAnim::kShown) << i;
    // Unlike the "more" page, the title menu takes the key while shown but raises nothing and
    // stays open.
    EXPECT_TRUE(win->OnKeyBack());
    EXPECT_TRUE(m_Recorder.events.empty());
    EXPECT_EQ(win->GetVisibility(), KaGuiAnim::kShown);
    win->HandleMessage(KaGuiMessage::Hide());
    // Runs the full 5 seconds with no early exit, so window and buttons both have time to finish
    // disappearing. The state reached is kHidden, distinct from the kHiddenAtStart of a window
    // never shown.
    for (int i = 0; i < 100; ++i) m_Manager.UpdateGui(win, 0.05f);
    EXPECT_EQ(win->GetVisibility(), KaGuiAnim::kHidden);
    EXPECT_EQ(Button(win->GetButtonId(4))->GetVisibility(), KaGuiAnim::kHidden);
}
