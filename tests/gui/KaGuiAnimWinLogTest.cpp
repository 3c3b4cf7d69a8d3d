// The game-log window: refusals, the line limit, layout and scrolling bounds, drag and fling,
// show and hide from the parent with the open flag and the HUD log, the close button.
#include "KaGuiAnimWinLog.h"

#include <cmath>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KaClipNode.h"
#include "KaGuiManager.h"
#include "KaHudLog.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "Touch.h"

using namespace guitest;

namespace {

// A launcher stand-in: keeps the names of the events its children raise.
struct Launcher : TestWin {
    void HandleMessage(const KaGuiMessage& m) override {
        if (m.GetKind() == KaGuiMessage::kEventToParent && m.GetIntCount() > 0) events.push_back((u32)m.GetInt(0));
        TestWin::HandleMessage(m);
    }
    std::vector<u32> events;
};

class LogWinTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        m_pNode = eng::Node::create();
        m_pNode->retain();
        m_Manager = new KaGuiManager();
        m_Manager->SetRegistered(0);
        m_Manager->SetParentNode(m_pNode);
        m_pLauncher = new Launcher;
        m_Manager->AddGui(m_pLauncher, nullptr);
        m_pLog = new KaGuiAnimWinLog;
        m_Manager->AddGui(m_pLog, m_pLauncher);
        g_pKaGuiAnimWinLog = m_pLog;
    }
    void TearDown() override {
        delete m_Manager;
        if (m_pNode) m_pNode->release();
        g_pKaGuiAnimWinLog = nullptr;
        GuiTest::TearDown();
    }
    void Send(std::uint32_t kind, std::uint32_t sender) {
        KaGuiMessage m(kind, sender);
        m_pLog->HandleMessage(m);
    }
    void Open() {
        Send(KaGuiMessage::kShow, m_pLauncher->GetId());
        for (int i = 0; i < 200 && m_pLog->GetVisibility() != KaGuiAnim::kShown; ++i) m_Manager->UpdateGui(m_pLog, 0.05f);
        ASSERT_EQ(m_pLog->GetVisibility(), KaGuiAnim::kShown);
    }
    void Lines(int n) {
        for (int i = 0; i < n; ++i) KaGuiAnimWinLog::AddMessageF(g_pKaGuiAnimWinLog, eng::Rgb(255, 0, 0), "line %d", i);
    }
    std::vector<KaLogMessage*> Messages() const {
        std::vector<KaLogMessage*> out;
        m_pLog->GetMessages().ForEach<KaLogMessage>([&](KaLogMessage* m) { out.push_back(m); });
        return out;
    }
    // One-finger drag from a to b (view coordinates), then release at b.
    void Drag(eng::Vec2 a, eng::Vec2 b) {
        eng::Touch touch;
        touch.begin(0, a);
        RyList list;
        list.PushBack(&touch);
        EXPECT_TRUE(m_pLog->OnTouchesDown(&list));
        touch.moveTo(b);
        EXPECT_TRUE(m_pLog->OnTouchesMoved(&list));
        EXPECT_TRUE(m_pLog->OnTouchesUp(&list));
    }

    eng::Node* m_pNode = nullptr;
    KaGuiManager* m_Manager = nullptr;
    Launcher* m_pLauncher = nullptr;
    KaGuiAnimWinLog* m_pLog = nullptr;
};

}  // namespace

TEST_F(LogWinTest, InitBuildsTheWindowAndRefusesWhatItCannotLog) {
    EXPECT_EQ(m_pLog->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    EXPECT_EQ(m_pLog->GetLineLimit(), 100);
    EXPECT_NE(m_pLog->GetCloseButtonId(), 0u);
    ASSERT_NE(m_pLog->GetLineClipNode(), nullptr);
    EXPECT_TRUE(m_pLog->GetLineClipNode()->IsClippingEnabled());
    EXPECT_FLOAT_EQ(m_pLog->GetSize().width, 975.0f);
    EXPECT_FALSE(g_bKaGameLogOpen);

    KaGuiAnimWinLog unInit;
    unInit.AddMessage("dropped", eng::Rgb(1, 2, 3));
    EXPECT_EQ(unInit.GetMessages().GetCount(), 0);
    KaGuiAnimWinLog::AddMessageF(nullptr, eng::Rgb(1, 2, 3), "dropped");

    const std::string longFormat(2048, 'x');
    KaGuiAnimWinLog::AddMessageF(m_pLog, eng::Rgb(1, 2, 3), "%s", longFormat.c_str());  // a long text is cut
    KaGuiAnimWinLog::AddMessageF(m_pLog, eng::Rgb(1, 2, 3), longFormat.c_str(), 0);
    // A text with format characters is logged as it stands.
    m_pLog->AddMessage("100% %s %n", eng::Rgb(1, 2, 3));
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0]->m_pLabel->getString().size(), 2047u);
    EXPECT_EQ(msgs[1]->m_pLabel->getString(), "100% %s %n");
    EXPECT_FLOAT_EQ(msgs[1]->m_fHoldTime, -1.0f);
    EXPECT_EQ(msgs[1]->m_pLabel->getParent(), m_pLog->GetLineClipNode());
}

// Lines pile up while closed; every update (shown or not) keeps the newest 100.
TEST_F(LogWinTest, UpdateDropsTheOldestBeyondTheLimit) {
    Lines(101);
    ASSERT_EQ(m_pLog->GetMessages().GetCount(), 101);
    KaLabelBmFont* oldest = Messages().front()->m_pLabel;
    oldest->retain();
    m_Manager->UpdateGui(m_pLog, 0.016f);
    EXPECT_EQ(m_pLog->GetMessages().GetCount(), 100);
    EXPECT_EQ(oldest->getParent(), nullptr);
    EXPECT_EQ(Messages().front()->m_pLabel->getString(), "line 1");
    oldest->release();
}

TEST_F(LogWinTest, ShowAndHideOnlyFromTheParentWithTheOpenFlagAndTheHudLog) {
    KaHudLog hud;
    g_pKaHudLog = &hud;
    Lines(2);
    Send(KaGuiMessage::kShow, 9999);
    EXPECT_EQ(m_pLog->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    EXPECT_FALSE(g_bKaGameLogOpen);
    Open();
    EXPECT_TRUE(g_bKaGameLogOpen);
    EXPECT_TRUE(m_pLog->IsShown());
    EXPECT_FALSE(hud.IsVisible());
    EXPECT_TRUE(Messages()[0]->m_pLabel->isVisible());
    Send(KaGuiMessage::kHide, 9999);
    EXPECT_TRUE(g_bKaGameLogOpen);
    Send(KaGuiMessage::kHide, m_pLauncher->GetId());
    EXPECT_FALSE(g_bKaGameLogOpen);
    EXPECT_FALSE(m_pLog->IsShown());
    EXPECT_TRUE(hud.IsVisible());
    EXPECT_FALSE(Messages()[0]->m_pLabel->isVisible());
    g_pKaHudLog = nullptr;
}

TEST_F(LogWinTest, CloseButtonAndBackKeyAskTheParentToClose) {
    Send(KaGuiMessage::kButtonClicked, 12345);
    EXPECT_TRUE(m_pLauncher->events.empty());
    Send(KaGuiMessage::kButtonClicked, m_pLog->GetCloseButtonId());
    ASSERT_EQ(m_pLauncher->events.size(), 1u);
    EXPECT_EQ(m_pLauncher->events[0], KaGuiAnimWin::kEventCloseWindow);
    EXPECT_TRUE(m_pLog->OnKeyBack());  // hidden: taken, nothing raised
    EXPECT_EQ(m_pLauncher->events.size(), 1u);
    Open();
    EXPECT_TRUE(m_pLog->OnKeyBack());
    EXPECT_EQ(m_pLauncher->events.size(), 2u);
}

// Newest line at the text origin, older ones stacked above; few lines cannot be scrolled.
TEST_F(LogWinTest, LayoutStacksUpwardAndShortLogsDoNotScroll) {
    Lines(3);
    Open();
    m_Manager->UpdateGui(m_pLog, 0.016f);
    const auto msgs = Messages();
    const eng::Vec2 abs = m_pLog->GetAbsolutePosition();
    EXPECT_FLOAT_EQ(msgs[2]->m_pLabel->getPositionX(), abs.x - 450.0f);
    EXPECT_FLOAT_EQ(msgs[2]->m_pLabel->getPositionY(), abs.y - 225.0f);
    EXPECT_GT(msgs[1]->m_pLabel->getPositionY(), msgs[2]->m_pLabel->getPositionY());
    EXPECT_GT(msgs[0]->m_pLabel->getPositionY(), msgs[1]->m_pLabel->getPositionY());
    ASSERT_LE(m_pLog->GetContentHeight(), 479.0f);
    Drag(eng::Vec2(500, 300), eng::Vec2(500, 380));  // downward drag, y-up -80
    m_Manager->UpdateGui(m_pLog, 0.016f);
    EXPECT_FLOAT_EQ(m_pLog->GetOffset().y, 0.0f);
}

TEST_F(LogWinTest, DragAndFling) {
    Lines(100);
    Open();
    m_Manager->UpdateGui(m_pLog, 0.016f);
    ASSERT_GT(m_pLog->GetContentHeight(), 479.0f);

    // A tap flings nothing and is taken.
    {
        eng::Touch touch;
        touch.begin(0, eng::Vec2(500, 300));
        RyList list;
        list.PushBack(&touch);
        EXPECT_TRUE(m_pLog->OnTouchesDown(&list));
        EXPECT_TRUE(m_pLog->OnTouchesUp(&list));
        EXPECT_FLOAT_EQ(m_pLog->GetVelocity().y, 0.0f);
    }
    // A sideways drag moves nothing sideways.
    Drag(eng::Vec2(300, 300), eng::Vec2(380, 300));
    m_Manager->UpdateGui(m_pLog, 0.016f);
    EXPECT_FLOAT_EQ(m_pLog->GetOffset().x, 0.0f);

    // An 80-pixel downward step flings at 50 and decays by (1 - 0.9 dt) per frame.
    Open();
    Drag(eng::Vec2(500, 300), eng::Vec2(500, 380));
    EXPECT_FLOAT_EQ(m_pLog->GetVelocity().y, -50.0f);
    EXPECT_FLOAT_EQ(m_pLog->GetOffset().y, -80.0f);
    m_Manager->UpdateGui(m_pLog, 0.1f);
    EXPECT_NEAR(m_pLog->GetVelocity().y, -50.0f * 0.91f, 1e-3);
    EXPECT_FLOAT_EQ(m_pLog->GetOffset().y, -130.0f);
    for (int i = 0; i < 400; ++i) m_Manager->UpdateGui(m_pLog, 0.1f);
    // The fling runs out: 80 dragged plus 50 / 0.09 coasted.
    EXPECT_NEAR(m_pLog->GetOffset().y, -80.0f - 50.0f / 0.09f, 0.5f);
    // Dragging on stops at the lowest offset, which leaves the oldest line's top in sight.
    for (int i = 0; i < 60; ++i) {
        Drag(eng::Vec2(500, 300), eng::Vec2(500, 380));
        m_Manager->UpdateGui(m_pLog, 0.1f);
    }
    const float lowest = -(m_pLog->GetContentHeight() - 479.0f) - 15.0f;
    EXPECT_FLOAT_EQ(m_pLog->GetOffset().y, lowest);

    // A drag upward past the top stops at 0; a slow release makes no fling.
    Drag(eng::Vec2(500, 300), eng::Vec2(500, 297));
    EXPECT_FLOAT_EQ(m_pLog->GetVelocity().y, 0.0f);

    // Hidden: touches are not taken.
    Send(KaGuiMessage::kHide, m_pLauncher->GetId());
    RyList empty;
    EXPECT_FALSE(m_pLog->OnTouchesDown(&empty));
    EXPECT_FALSE(m_pLog->OnTouchesMoved(&empty));
    EXPECT_FALSE(m_pLog->OnTouchesUp(&empty));
}

// Tear-down withdraws the published pointer of this window only.
TEST_F(LogWinTest, DeinitWithdrawsThePublishedPointer) {
    Lines(2);
    m_Manager->MarkForDeletion(m_pLog);
    m_Manager->DeleteAllGuisInPendingDeletionList();
    EXPECT_EQ(g_pKaGuiAnimWinLog, nullptr);
    KaGuiAnimWinLog::AddMessageF(g_pKaGuiAnimWinLog, eng::Rgb(1, 1, 1), "after");  // dropped
}
