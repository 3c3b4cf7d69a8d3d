// The airstrike and repair windows: buttons pinned to the board beside the player boards and on
// the cards' pieces, enabled from the stocks of now, and held off from a click until the seat
// is asked again, so a click while the answer is on its way never becomes a second one.
#include "KaGuiAnimWinPlayerAirstrike.h"
#include "KaGuiAnimWinPlayerRepair.h"

#include "KaActorVisiblePlayerBoard.h"
#include "KaGameBitCardBuilding.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

class BoardTargetsTest : public PlayerWindowTest {
protected:
    // The first building card of the deck given to the seat, with its piece on the board.
    KaGameBitCardBuilding* GiveCard(int seat, int index, float x, float y) {
        KaGameBitCardBuilding* card = state->m_BuildingDeck.GetCard(index);
        card->iOwner = seat;
        card->iMarketSlot = -1;
        PlacePiece(&card->uActorId, x, y);
        return card;
    }
    template <class W> W* OpenFor(int seat) {
        auto* win = new W();
        win->SetSeat(seat);
        win->SetGameState(state);
        return Open(win);
    }
    // Which buttons of the units are enabled, as a string of 0 and 1.
    template <class W> std::string EnabledUnits(W* win) {
        std::string s;
        for (const auto& u : win->GetButtonUnits()) s += Enabled(u.uButtonId) ? '1' : '0';
        return s;
    }
};

TEST_F(BoardTargetsTest, AirstrikeTargetsStandBesideTheBoardsAndOnTheCards) {
    StartGame(1, 1);
    KaGameBitCardBuilding* near = GiveCard(2, 0, -1800.0f, -100.0f);
    KaGameBitCardBuilding* lost = GiveCard(2, 1, -1600.0f, -100.0f);
    GiveCard(1, 2, 0.0f, -1300.0f);  // the attacker's own: no target
    g_pKaActorManager->RemoveActorId(lost->uActorId);
    KaGameBitPlayer* a = state->GetPlayer(1);
    KaGameBitPlayer* t = state->GetPlayer(2);
    a->iState = KaGameBitPlayer::RequestAirstrike;
    a->iFighters = 2;
    a->iBombers = 1;
    t->iFighters = 1;
    t->iBombers = 0;
    auto* win = OpenFor<KaGuiAnimWinPlayerAirstrike>(1);
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select your airstrike targets.");

    // Two fighter targets and one building whose piece is there.
    const auto& units = win->GetButtonUnits();
    ASSERT_EQ(units.size(), 3u);
    const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(2);
    const struct {
        float x, y;
        bool fighters, bombers;
        int card;
    } expected[] = {{board.x - 650, board.y + 260, false, true, -1},
                    {board.x - 650, board.y + 400, true, false, -1},
                    {-1800 - 100, -100 + 100, false, false, near->iId}};
    for (int i = 0; i < 3; ++i) {
        KaGuiAnimButton* b = Button(units[i].uButtonId);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWorldAnchor().x, expected[i].x);
        EXPECT_EQ(b->GetWorldAnchor().y, expected[i].y);
        EXPECT_EQ(b->GetSize().width, 50.0f);  // pixels, whatever the zoom
        EXPECT_EQ(units[i].iTargetSeat, 2);
        EXPECT_EQ(units[i].bStrikeFighters, expected[i].fighters);
        EXPECT_EQ(units[i].bStrikeBombers, expected[i].bombers);
        EXPECT_EQ(units[i].iBuildingCardId, expected[i].card);
    }
    // The target still has fighters: the building stays hidden; it has no bombers to strike.
    EXPECT_EQ(EnabledUnits(win), "010");
    t->iFighters = 0;
    t->iBombers = 3;
    Frames(1);
    EXPECT_EQ(EnabledUnits(win), "101");
    a->iFighters = 0;
    Frames(1);
    EXPECT_EQ(EnabledUnits(win), "001");
    a->iBombers = 0;
    Frames(1);
    EXPECT_EQ(EnabledUnits(win), "000");
    a->iFighters = 2;
    a->iBombers = 1;
    Frames(1);
    Screenshot("airstrike");

    // A card that moves takes its button along.
    KaActorVisible* piece = g_pKaActorManager->FindActor(near->uActorId)->AsActorVisible();
    piece->vDragOffset = eng::Vec2(30.0f, -20.0f);
    Frames(1);
    EXPECT_EQ(Button(units[2].uButtonId)->GetWorldAnchor().x, -1800.0f - 100.0f + 30.0f);

    // A strike: its ints; then every target is off until the seat is asked again.
    ASSERT_TRUE(Click(units[2].uButtonId));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerAirstrike::kEventResult);
    EXPECT_EQ(log.events[0].ints, (std::vector<std::int32_t>{2, near->iId, 0, 0}));
    EXPECT_EQ(EnabledUnits(win), "000");
    log.events.clear();
    ClickAt(Button(units[0].uButtonId)->GetCentre());  // a second click while the strike is on its way
    EXPECT_TRUE(log.events.empty());
    a->iState = 17;  // the strike went out; the seat waits for the server
    Frames(3);
    EXPECT_EQ(EnabledUnits(win), "000");
    a->iPendingState = KaGameBitPlayer::RequestAirstrike;  // asked again
    Frames(1);
    EXPECT_EQ(EnabledUnits(win), "101");
    ASSERT_TRUE(Click(units[0].uButtonId));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].ints, (std::vector<std::int32_t>{2, -1, 0, 1}));

    log.events.clear();
    Click(win->GetDoneButtonId());
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), (std::vector<u32>{KaGuiAnimWinPlayerAirstrike::kEventDone,
                                             KaGuiAnimWinPlayerAirstrike::kEventCanceled}));
    // Without the piece the building is no target any more.
    g_pKaActorManager->RemoveActorId(near->uActorId);
    a->iState = KaGameBitPlayer::RequestAirstrike;
    a->iPendingState = KaGameBitPlayer::RequestNone;
    Frames(2);
    EXPECT_EQ(EnabledUnits(win).substr(2), "0");
}

TEST_F(BoardTargetsTest, RepairButtonsSitOnTheDamagedCardsAndCountTheRepairs) {
    StartGame(1, 2);
    // Seat 2 repairs in seat 1's turn: it pays and may not cancel.
    KaGameBitCardBuilding* damaged = GiveCard(2, 0, -1800.0f, -100.0f);
    damaged->iDamage = 2;
    GiveCard(2, 1, -1600.0f, -100.0f);  // undamaged: no button
    KaGameBitCardBuilding* lost = GiveCard(2, 2, -1400.0f, -100.0f);
    lost->iDamage = 1;
    g_pKaActorManager->RemoveActorId(lost->uActorId);
    KaGameBitPlayer* p = state->GetPlayer(2);
    p->iState = KaGameBitPlayer::RequestRepair;
    p->iMoney = 2;
    auto* win = OpenFor<KaGuiAnimWinPlayerRepair>(2);
    ASSERT_EQ(state->m_iCurrentSeat, 1);
    EXPECT_EQ(win->GetCancelButtonId(), 0u);
    EXPECT_EQ(win->GetViewBombCardsToggleId(), 0u);  // one person at this machine
    EXPECT_EQ(Text(win->GetTitle()), "Player 2, select a building to repair.  3/3 remaining.  Cost: $2");
    ASSERT_EQ(win->GetButtonUnits().size(), 1u);
    const std::uint32_t button = win->GetButtonUnits()[0].uButtonId;
    EXPECT_EQ(Button(button)->GetWorldAnchor().x, -1900.0f);
    EXPECT_EQ(Button(button)->GetSize().height, 50.0f);
    EXPECT_TRUE(Enabled(button));
    Screenshot("repair");

    ASSERT_TRUE(Click(button));
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerRepair::kEventResult);
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{damaged->iId});
    EXPECT_FALSE(Enabled(button));
    // The repair arrives as the rules apply it: $2 paid, the second one costs $3.
    p->iState = 20;
    p->iMoney = 0;
    p->iRepairOrdinal = 2;
    damaged->iDamage = 1;
    Frames(2);
    EXPECT_EQ(Text(win->GetTitle()), "Player 2, select a building to repair.  2/3 remaining.  Cost: $3");
    p->iState = KaGameBitPlayer::RequestRepair;
    Frames(1);
    EXPECT_FALSE(Enabled(button));  // cannot pay
    p->iMoney = 3;
    Frames(1);
    EXPECT_TRUE(Enabled(button));
    damaged->iDamage = 0;
    Frames(1);
    EXPECT_FALSE(Enabled(button));  // repaired: hidden
    damaged->iDamage = 1;
    p->iRepairOrdinal = 4;
    Frames(1);
    EXPECT_FALSE(Enabled(button));
    EXPECT_EQ(Text(win->GetTitle()), "Player 2, select a building to repair.  0/3 remaining.  Cost: $0");
    log.events.clear();
    Click(win->GetDoneButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerRepair::kEventDone});
}

TEST_F(BoardTargetsTest, TheTurnOwnerRepairsForFreeAndMayCancel) {
    StartGame(2, 1);
    state->m_iCurrentSeat = 2;
    state->m_BombDeck.GetCard(0)->iOwner = 2;
    auto* win = OpenFor<KaGuiAnimWinPlayerRepair>(2);
    EXPECT_EQ(Text(win->GetTitle()), "Player 2, select a building to repair.  3/3 remaining.  Cost: $0");
    ASSERT_NE(win->GetCancelButtonId(), 0u);
    ASSERT_NE(win->GetViewBombCardsToggleId(), 0u);
    EXPECT_FLOAT_EQ(DesignOffset(win->GetViewBombCardsToggleId()).x, 483.0f);
    Click(win->GetViewBombCardsToggleId());
    Click(win->GetViewBombCardsToggleId());
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), (std::vector<u32>{KaGuiAnimWinPlayerRepair::kEventViewBombCardsOn,
                                             KaGuiAnimWinPlayerRepair::kEventViewBombCardsOff,
                                             KaGuiAnimWinPlayerRepair::kEventCanceled}));
    // Seat 3 in seat 2's turn after one repair.
    manager->DeleteAllGuis();
    state->GetPlayer(3)->iRepairOrdinal = 2;
    win = OpenFor<KaGuiAnimWinPlayerRepair>(3);
    EXPECT_EQ(Text(win->GetTitle()), "Player 3, select a building to repair.  2/3 remaining.  Cost: $3");
}

}  // namespace
