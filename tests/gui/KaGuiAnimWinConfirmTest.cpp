// The confirm window and the in-game menu: what each button and the back key report, and the
// show and hide they take only from their parent.
#include <gtest/gtest.h>

#include <vector>

#include "../board/BoardTestSupport.h"
#include "KaGuiAnimWinConfirm.h"
#include "KaGuiAnimWinCoreMain.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "Node.h"
#include "View.h"

namespace {

// Puts a confirm window and an in-game menu into a manager and checks which events they raise.
// Clicks, shows and hides go in as hand-made messages, so no real touch is needed. Each test adds
// its window under a Parent that records what is raised to it, and hangs a Listener on the window,
// so the two event lists tell where an answer went. The tests run Settle after a show or hide
// before they read the visibility.
constexpr float kDt = 1.0f / 60.0f;

// A parent that keeps the events its children raise to it.
class Parent : public KaGuiAnim {
public:
    // Takes an event only when it carries an int, since the first int is the event id. Everything
    // else goes on to the base class, so this still works as an ordinary gui in the tree.
    void HandleMessage(const KaGuiMessage& m) override {
        if (m.GetKind() == KaGuiMessage::kEventToParent && m.GetIntCount() > 0)
            events.push_back(static_cast<u32>(m.GetInt(0)));
        else
            KaGuiAnim::HandleMessage(m);
    }
    std::vector<u32> events;
};

struct Listener : KaGui::Listener {
    void OnGuiEvent(const KaGuiMessage& m) override {
        if (m.GetIntCount() > 0) events.push_back(static_cast<u32>(m.GetInt(0)));
    }
    std::vector<u32> events;
};

class MenuWindows : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // here. TearDown still runs after a skip, with manager and node both null.
        if (IsSkipped()) return;
        // At 1280 by 768 the width factor is 1.25 and the screen scale 1, so a size or offset
        // scaled by the wrong one shows up.
        eng::View::instance().setFrameSize(1280.0f, 768.0f);
        KaUtils::SetScaleFactors(1280.0f, 768.0f);
        node = eng::Node::create();
        node->retain();
        manager = new KaGuiManager();
        manager->SetParentNode(node);
        manager->SetRegistered(0);
        parent = new Parent();
        manager->AddGui(parent, nullptr);
    }
    void TearDown() override {
        // The manager goes before the node it was given as parent. The fixture's own retain keeps
        // that node alive until the release below.
        delete manager;
        if (node) node->release();
        // The view is a singleton, so the frame size is put back for the tests that follow.
        eng::View::instance().setFrameSize((float)boardtest::kWinW, (float)boardtest::kWinH);
        boardtest::BoardTest::TearDown();
    }
    // 90 frames of 1/60 s are 1.5 s of gui time, run without waiting. The count is fixed, so it
    // also serves to show that a window stayed hidden.
    void Settle() {
        for (int i = 0; i < 90; ++i) manager->UpdateGui(manager->GetRootGui(), kDt);
    }
    // The sender id is what counts: the confirm test sends a Show without it and the window stays
    // away.
    void ShowFromParent(KaGui* gui) { gui->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, parent->GetId())); }
    void HideFromParent(KaGui* gui) { gui->HandleMessage(KaGuiMessage(KaGuiMessage::kHide, parent->GetId())); }
    // The click goes straight to the window under the button's id, so neither the touch position
    // nor the button's own state plays a part.
    void Click(KaGui* window, std::uint32_t button) {
        window->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, button));
    }

    eng::Node* node = nullptr;
    KaGuiManager* manager = nullptr;
    Parent* parent = nullptr;
};

TEST_F(MenuWindows, ConfirmAsksItsQuestionAndReportsTheAnswerWithoutHidingItself) {
    auto* confirm = new KaGuiAnimWinConfirm();
    manager->AddGui(confirm, parent);
    Listener listener;
    confirm->AddListener(&listener);
    // Width by the width factor, height by the screen scale.
    EXPECT_FLOAT_EQ(confirm->GetSize().width, 500.0f * 1.25f);
    EXPECT_FLOAT_EQ(confirm->GetSize().height, 345.0f);
    // Button offsets go by the screen scale: by the width factor this x would be -162.5.
    EXPECT_FLOAT_EQ(manager->FindGui(confirm->GetCancelButtonId())->GetLocalPosition().x, -130.0f);
    EXPECT_FLOAT_EQ(manager->FindGui(confirm->GetOkButtonId())->GetLocalPosition().y, -110.0f);
    ASSERT_NE(confirm->GetQuestionLabel(), nullptr);

    // Show and hide only from the parent.
    confirm->HandleMessage(KaGuiMessage::Show());
    // The ignored show gets the same 90 frames as the real one below, so a late reaction would be
    // caught too.
    Settle();
    EXPECT_NE(confirm->GetVisibility(), KaGuiAnim::kShown);
    EXPECT_FALSE(confirm->GetQuestionLabel()->isVisible());
    confirm->SetText("Quit game?");
    ShowFromParent(confirm);
    Settle();
    EXPECT_EQ(confirm->GetVisibility(), KaGuiAnim::kShown);
    EXPECT_TRUE(confirm->GetQuestionLabel()->isVisible());
    EXPECT_EQ(confirm->GetQuestionLabel()->getString(), "Quit game?");
    EXPECT_FLOAT_EQ(confirm->GetQuestionLabel()->getPositionY(), confirm->GetAbsolutePosition().y + 50.0f);
    EXPECT_TRUE(confirm->OnTouchesDown(nullptr));  // nothing behind it takes the touch

    Click(confirm, confirm->GetOkButtonId());
    Click(confirm, confirm->GetCancelButtonId());
    EXPECT_TRUE(confirm->OnKeyBack());  // the back key is Cancel
    const std::vector<u32> want = {KaGuiAnimWinConfirm::kEventOk, KaGuiAnimWinConfirm::kEventCancel,
                                   KaGuiAnimWinConfirm::kEventCancel};
    // One answer reaches both the listener and the parent, in the order of the clicks.
    EXPECT_EQ(listener.events, want);
    EXPECT_EQ(parent->events, want);
    EXPECT_EQ(confirm->GetVisibility(), KaGuiAnim::kShown);

    HideFromParent(confirm);
    Settle();
    EXPECT_FALSE(confirm->GetQuestionLabel()->isVisible());
    EXPECT_FALSE(confirm->OnTouchesDown(nullptr));
    EXPECT_TRUE(confirm->OnKeyBack());  // taken, but no answer while hidden
    EXPECT_EQ(parent->events.size(), 3u);
    // The listener is a local of this test, but the window lives until TearDown, so it is taken
    // off before it goes out of scope.
    confirm->RemoveListener(&listener);
}

TEST_F(MenuWindows, MenuReportsEachChoiceToItsParentOnly) {
    auto* menu = new KaGuiAnimWinCoreMain();
    manager->AddGui(menu, parent);
    Listener listener;
    menu->AddListener(&listener);
    struct B { std::uint32_t id; float x, y; u32 event; };
    // The offsets are plain numbers because the screen scale is 1. The close button stays at x
    // 340, not 340 * 1.25 = 425.
    const B buttons[] = {
        {menu->GetCloseButtonId(), 340.0f, 230.0f, KaGuiAnimWin::kEventCloseWindow},
        {menu->GetOptionsButtonId(), 0.0f, 105.0f, KaGuiAnimWinCoreMain::kEventOptions},
        {menu->GetRulesButtonId(), 0.0f, 30.0f, KaGuiAnimWinCoreMain::kEventRules},
        {menu->GetQuitGameButtonId(), 0.0f, -125.0f, KaGuiAnimWinCoreMain::kEventQuitGame},
    };
    ShowFromParent(menu);
    Settle();
    ASSERT_EQ(menu->GetVisibility(), KaGuiAnim::kShown);
    std::vector<u32> want;
    for (const B& b : buttons) {
        KaGui* g = manager->FindGui(b.id);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->GetLocalPosition().x, b.x);
        EXPECT_FLOAT_EQ(g->GetLocalPosition().y, b.y);
        // All four choices are clicked in one go: the menu reports each one and does not wait for
        // the parent to act on the last.
        Click(menu, b.id);
        want.push_back(b.event);
    }
    EXPECT_TRUE(menu->OnKeyBack());
    want.push_back(KaGuiAnimWin::kEventCloseWindow);
    EXPECT_EQ(parent->events, want);
    // Unlike the confirm window, the menu raises nothing to its listeners, even for the back key.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(menu->OnTouchesMoved(nullptr));
    menu->RemoveListener(&listener);
}

}  // namespace
