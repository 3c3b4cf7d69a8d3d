// The player bar: its layout, the events of its presses, the enabling rules read from a real
// game as seat 1 takes its turn, and the view-bomb-cards toggle with one or two people.
#include "KaGuiAnimWinPlayerBar.h"

#include "KaCodec.h"
#include "KaGameBitCardBomb.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

class BarTest : public PlayerWindowTest {
protected:
    KaGuiAnimWinPlayerBar* OpenBar(int humans) {
        StartGame(humans, 3 - humans);
        owner = state->GetPlayer(1);
        owner->iState = KaGuiAnimWinPlayerBar::kOwnerWaitsForAction;
        auto* bar = new KaGuiAnimWinPlayerBar();
        bar->SetOwner(owner);
        return Open(bar);
    }
    std::uint32_t FreeWorker(int kind) {
        const KaGameBitWorker* w = KaWorkerPool::FindFirstFreeWorkerOfPlayer(state->m_WorkerPool.ArrayOfKind(kind), 1);
        return w ? w->GetNameHash() : 0;
    }
    // Which of End Turn, Retrieve, Undo, Restart, Load, Test are enabled, as a string of 0 and 1.
    std::string Enabled(KaGuiAnimWinPlayerBar* bar) {
        std::string s;
        for (std::uint32_t id : {bar->GetEndTurnButtonId(), bar->GetRetrieveWorkersButtonId(), bar->GetUndoButtonId(),
                                 bar->GetRestartTurnButtonId(), bar->GetLoadBombButtonId(), bar->GetTestBombButtonId()})
            s += PlayerWindowTest::Enabled(id) ? '1' : '0';
        return s;
    }
    KaGameBitPlayer* owner = nullptr;
};

TEST_F(BarTest, SitsAtTheLowerLeftAndRaisesOneEventPerPress) {
    KaGuiAnimWinPlayerBar* bar = OpenBar(1);
    EXPECT_EQ(bar->GetSize().width, 100.0f);
    EXPECT_FLOAT_EQ(bar->GetLocalPosition().x, -462.0f * KaUtils::GetScaleX());
    EXPECT_FLOAT_EQ(bar->GetLocalPosition().y, -334.0f * KaUtils::GetScaleY());
    const struct {
        std::uint32_t id;
        float x;
        u32 event;
    } buttons[] = {
        {bar->GetEndTurnButtonId(), 0, KaGuiAnimWinPlayerBar::kEventEndTurn},
        {bar->GetRetrieveWorkersButtonId(), 76, KaGuiAnimWinPlayerBar::kEventRetrieveWorkers},
        {bar->GetUndoButtonId(), 152, KaGuiAnimWinPlayerBar::kEventUndo},
        {bar->GetRestartTurnButtonId(), 228, KaGuiAnimWinPlayerBar::kEventRestartTurn},
        {bar->GetLoadBombButtonId(), 304, KaGuiAnimWinPlayerBar::kEventLoadBomb},
        {bar->GetTestBombButtonId(), 380, KaGuiAnimWinPlayerBar::kEventTestBomb},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(Button(b.id), nullptr);
        EXPECT_FLOAT_EQ(DesignOffset(b.id).x, b.x);
        // Pressed as the bar's owner receives it, whatever the rules allow now.
        log.events.clear();
        KaGuiMessage click(KaGuiMessage::kButtonClicked, b.id);
        bar->HandleMessage(click);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0].name, b.event);
        EXPECT_TRUE(log.events[0].ints.empty());
    }
    // A real click on an enabled button: End Turn after a placement.
    Play(rulestest::MainBoard(1, KaGameBitBoardLocation::FactoryMoneyShared, FreeWorker(KaGameBitWorker::KindLaborer)));
    Frames(2);
    log.events.clear();
    ASSERT_TRUE(Click(bar->GetEndTurnButtonId()));
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerBar::kEventEndTurn});
    Screenshot("player-bar");
}

TEST_F(BarTest, ButtonsFollowTheTurn) {
    KaGuiAnimWinPlayerBar* bar = OpenBar(1);
    // Start of the turn: nothing placed, nothing to retrieve, no bomb.
    EXPECT_EQ(Enabled(bar), "000000");

    // A placement on the main board: End Turn; the server's snapshots make Undo and Restart.
    Play(rulestest::MainBoard(1, KaGameBitBoardLocation::FactoryMoneyShared, FreeWorker(KaGameBitWorker::KindLaborer)));
    ASSERT_FALSE(owner->bMayPlace);
    Frames(1);
    EXPECT_GE(state->GetUndoCount(), 2);
    EXPECT_EQ(Enabled(bar), "101100");
    // Only while the seat player waits for an action.
    owner->iState = 1;
    Frames(1);
    EXPECT_EQ(Enabled(bar), "100000");
    owner->iState = KaGuiAnimWinPlayerBar::kOwnerWaitsForAction;

    // A bomb action without a placement allows Undo (and Restart, which the seat player ignores).
    owner->bMayPlace = true;
    owner->bBombActionDone = true;
    Frames(1);
    EXPECT_EQ(Enabled(bar), "001100");
    owner->bBombActionDone = false;
    // Workers out and the may-place flag: Retrieve.
    Frames(1);
    EXPECT_EQ(Enabled(bar), "010000");
    // Retrieved: End Turn, never a bomb.
    owner->bRetrieved = true;
    Frames(1);
    EXPECT_EQ(Enabled(bar).substr(0, 1), "1");
    EXPECT_EQ(Enabled(bar).substr(4), "00");
    owner->bRetrieved = false;
    owner->bMayPlace = false;

    // A repair or bomb design round stops End Turn.
    state->m_iRepairPicker = 2;
    Frames(1);
    EXPECT_EQ(Enabled(bar).substr(0, 1), "0");
    state->m_iRepairPicker = -1;
    // A winner stops everything, the bar still shown.
    state->m_iWinner = 2;
    Frames(1);
    EXPECT_EQ(Enabled(bar), "000000");
    EXPECT_EQ(bar->GetVisibility(), KaGuiAnim::kShown);
}

TEST_F(BarTest, APressKeepsItsStateWhileEnabledAndLosesItWhenDisabled) {
    KaGuiAnimWinPlayerBar* bar = OpenBar(1);
    Play(rulestest::MainBoard(1, KaGameBitBoardLocation::FactoryMoneyShared, FreeWorker(KaGameBitWorker::KindLaborer)));
    Frames(1);
    KaGuiAnimButton* end = Button(bar->GetEndTurnButtonId());
    eng::Touch touch;
    touch.begin(0, eng::Vec2(end->GetCentre().x, (float)kH - end->GetCentre().y));
    RyList list;
    list.PushBack(&touch);
    manager->OnTouchesDown(&list);
    Frames(1);
    EXPECT_EQ(end->GetState(), KaGuiAnimButton::kPressed);
    state->m_iBombPicker = 3;
    Frames(1);
    EXPECT_EQ(end->GetState(), KaGuiAnimButton::kDisabled);
    log.events.clear();
    manager->OnTouchesUp(&list);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(BarTest, TheCardToggleShowsOnlyWithTwoPeopleAndACard) {
    for (int humans : {1, 2}) {
        SCOPED_TRACE(humans);
        KaGuiAnimWinPlayerBar* bar = OpenBar(humans);
        KaGuiAnimToggle* toggle = Toggle(bar->GetViewBombCardsToggleId());
        ASSERT_NE(toggle, nullptr);
        EXPECT_FLOAT_EQ(DesignOffset(bar->GetViewBombCardsToggleId()).x, 456.0f);
        EXPECT_EQ(toggle->GetVisibility() == KaGuiAnim::kShown, humans == 2);
        // No card yet: disabled; a card of the seat makes it usable; a picker disables it again.
        EXPECT_EQ(toggle->GetState(), KaGuiAnimToggle::kDisabled);
        state->m_BombDeck.GetCard(0)->iOwner = 1;
        Frames(1);
        EXPECT_EQ(toggle->GetState(), KaGuiAnimToggle::kOff);
        state->m_iBombPicker = 1;
        Frames(1);
        EXPECT_EQ(toggle->GetState(), KaGuiAnimToggle::kDisabled);
        state->m_iBombPicker = -1;
        Frames(1);
        if (humans == 2) {
            log.events.clear();
            ASSERT_TRUE(Click(bar->GetViewBombCardsToggleId()));
            EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerBar::kEventViewBombCardsOn});
            Frames(1);
            bar->SetViewBombCardsToggleOff();
            Frames(1);
            EXPECT_EQ(toggle->GetState(), KaGuiAnimToggle::kOff);
            EXPECT_EQ(log.events.size(), 1u);  // turned off without an event
            Screenshot("player-bar-two-people");
        }
        // Hidden with the bar.
        bar->HandleMessage(KaGuiMessage::Hide());
        Frames(40);
        EXPECT_NE(toggle->GetVisibility(), KaGuiAnim::kShown);
        manager->DeleteAllGuis();
        KaGameGlobals::Deinit();
        log.events.clear();
    }
}

}  // namespace
