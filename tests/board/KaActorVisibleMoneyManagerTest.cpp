// Money and yellowcake piles over a started game: each seat's pile holds the pieces its value
// asks, pieces fly to a fixed ring place around their pile and rise while in flight, the pools
// stay within their bounds and the bribe pile follows the state's bribe value.
#include <gtest/gtest.h>

#include <cmath>

#include "KaActorVisibleMoney.h"
#include "KaActorVisibleMoneyManager.h"
#include "KaActorVisibleYellowCake.h"
#include "KaActorVisibleYellowCakeManager.h"
#include "KaSprite.h"
#include "PieceTestSupport.h"

namespace {

using boardtest::PieceTest;

// Runs the money and yellowcake managers over a started game and checks how they move pieces
// between pools, seat piles and the bribe pile. A test changes a player's or the state's value,
// and the manager's next frame or Snap moves pieces until each pile matches. The pieces then fly
// to their new places by themselves over later frames. Exact places depend on each piece's id, so
// distances from the pile centre are checked instead.
float DistanceTo(const eng::Vec2& a, const eng::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Adds the managers with their game state already set, and steps every actor through the actor
// manager, so that managers and pieces run in their real order.
class PilesTest : public PieceTest {
protected:
    KaActorVisibleMoneyManager* AddMoney() {
        auto* m = new KaActorVisibleMoneyManager();
        m->pGameState = &state;
        Add(m);
        // The seat players are copied after the manager has been added and before the first frame,
        // which fills the piles from them.
        m->CopySeatPlayers(state);
        return m;
    }
    KaActorVisibleYellowCakeManager* AddCake() {
        auto* m = new KaActorVisibleYellowCakeManager();
        m->pGameState = &state;
        Add(m);
        m->CopySeatPlayers(state);
        return m;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) g_pKaActorManager->UpdateAll(dt);
    }
    // Walks i nodes from the front without checking for the end, so i has to be below the list's
    // count.
    static KaActorVisibleMoney* Coin(const RyList& list, int i) {
        RyList::Node* n = list.First();
        while (i-- > 0) n = n->pNext;
        return static_cast<KaActorVisibleMoney*>(n->pItem);
    }
};

TEST_F(PilesTest, StartedGameShowsEachSeatsMoneyAsFivesAndOnes) {
    KaActorVisibleMoneyManager* m = AddMoney();
    EXPECT_EQ(m->lFivePool.GetCount(), 10);
    EXPECT_EQ(m->lOnePool.GetCount(), 20);
    // 23 splits into 4 fives and 3 ones, the counts checked for index 1 below. Seats count from 1,
    // the pile arrays from 0.
    state.GetPlayer(2)->iMoney = 23;
    state.GetPlayer(3)->iMoney = 0;
    Frames(1);
    for (int seat = 1; seat <= 5; ++seat) {
        const int money = state.GetPlayer(seat)->iMoney;
        EXPECT_EQ(m->alFivePiles[seat - 1].GetCount(), money / 5) << seat;
        EXPECT_EQ(m->alOnePiles[seat - 1].GetCount(), money % 5) << seat;
    }
    EXPECT_EQ(m->alFivePiles[1].GetCount(), 4);
    EXPECT_EQ(m->alOnePiles[1].GetCount(), 3);
    EXPECT_EQ(m->alFivePiles[2].GetCount(), 0);
    EXPECT_EQ(m->alOnePiles[2].GetCount(), 0);
    // Seat 2 sits on the left: its pile lies outside its board at (-1930 - 800, 0).
    for (int i = 0; i < 4; ++i) {
        KaActorVisibleMoney* coin = Coin(m->alFivePiles[1], i);
        EXPECT_EQ(coin->pPlayer, state.GetPlayer(2));
        const float r = DistanceTo(coin->GetTargetPosition(), eng::Vec2(-2730.0f, 0.0f));
        // A piece lies on a ring of 50 to 150 units around the pile centre, so neither on the
        // centre nor far from it.
        EXPECT_GE(r, 50.0f);
        EXPECT_LE(r, 150.0f);
    }
    // Seat 1 below the main board: pile at (800, -1400).
    if (m->alOnePiles[0].GetCount() > 0) {
        const float r = DistanceTo(Coin(m->alOnePiles[0], 0)->GetTargetPosition(), eng::Vec2(800.0f, -1400.0f));
        EXPECT_GE(r, 50.0f);
        EXPECT_LE(r, 150.0f);
    }
}

TEST_F(PilesTest, CoinsLeavingAPileFlyAboveTheOthersUntilNearTheirPoolPlace) {
    KaActorVisibleMoneyManager* m = AddMoney();
    KaGameBitPlayer* p = state.GetPlayer(1);
    p->iMoney = 10;
    Frames(1);  // the coins are built where they stand: in the pool
    // Gives the coins time to land, so that the take-off below starts from rest.
    Frames(60);
    ASSERT_EQ(m->alFivePiles[0].GetCount(), 2);
    KaActorVisibleMoney* a = Coin(m->alFivePiles[0], 0);
    KaActorVisibleMoney* b = Coin(m->alFivePiles[0], 1);
    EXPECT_EQ(a->iFlightState, KaActorVisibleMoney::FlightResting);
    EXPECT_EQ(a->GetZOrder(), a->iCreationSequence + 2500);

    p->iMoney = 0;
    // This frame hands the coins back to the pool and clears their player, which makes the pool
    // place their new target.
    Frames(1);
    EXPECT_EQ(m->alFivePiles[0].GetCount(), 0);
    EXPECT_TRUE(m->lFivePool.Contains(a));
    EXPECT_TRUE(m->lFivePool.Contains(b));
    EXPECT_EQ(a->pPlayer, nullptr);
    // The manager runs after its coins, so they take off on the next frame.
    Frames(1);
    for (KaActorVisibleMoney* coin : {a, b}) {
        EXPECT_EQ(coin->iFlightState, KaActorVisibleMoney::FlightMoving);
        // In flight the base rises from 2500 to 13000, which lifts a coin above the resting ones.
        // The creation number still orders the coins among themselves.
        EXPECT_EQ(coin->GetZOrder(), coin->iCreationSequence + 13000);
        EXPECT_EQ(coin->iZOrder, coin->iCreationSequence + 13000);
    }
    // Back at rest once within 15 units of the pool place.
    int frames = 0;
    // The limit of 400 frames keeps a coin that never lands from hanging the test; the check after
    // the loop fails instead.
    while (a->iFlightState == KaActorVisibleMoney::FlightMoving && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(a->iFlightState, KaActorVisibleMoney::FlightResting);
    EXPECT_LT(DistanceTo(a->vPosition, a->GetTargetPosition()), 15.0f);
    EXPECT_EQ(a->GetZOrder(), a->iCreationSequence + 2500);
}

TEST_F(PilesTest, BribePileStartsEmptyAndFollowsTheBribeValue) {
    KaActorVisibleMoneyManager* m = AddMoney();
    // Negative values count as an empty pile. Plain division would turn -7 into -1 fives and -2
    // ones.
    for (int empty : {state.m_iBribePile, -1, -7}) {
        state.m_iBribePile = empty;
        Frames(1);
        EXPECT_EQ(m->lFiveBribe.GetCount(), 0) << empty;
        EXPECT_EQ(m->lOneBribe.GetCount(), 0) << empty;
    }
    // 7 is one five and two ones.
    state.m_iBribePile = 7;
    Frames(1);
    ASSERT_EQ(m->lFiveBribe.GetCount(), 1);
    ASSERT_EQ(m->lOneBribe.GetCount(), 2);
    KaActorVisibleMoney* coin = Coin(m->lOneBribe, 0);
    EXPECT_TRUE(coin->bBribe);
    // A bribe coin belongs to no seat. The bBribe flag alone tells it from a coin in the pool,
    // which has no player either.
    EXPECT_EQ(coin->pPlayer, nullptr);
    const float r = DistanceTo(coin->GetTargetPosition(), eng::Vec2(-950.0f, 500.0f));
    EXPECT_GE(r, 50.0f);
    EXPECT_LE(r, 150.0f);
    state.m_iBribePile = -1;
    Frames(1);
    EXPECT_EQ(m->lOneBribe.GetCount(), 0);
    EXPECT_FALSE(coin->bBribe);
    EXPECT_TRUE(m->lOnePool.Contains(coin));
}

TEST_F(PilesTest, PoolsRefillForRichSeatsAndTrimBackAfterwards) {
    KaActorVisibleMoneyManager* m = AddMoney();
    KaActorVisibleYellowCakeManager* y = AddCake();
    EXPECT_EQ(y->lPool.GetCount(), 40);
    for (int seat = 1; seat <= 5; ++seat) {
        // 104 is 20 fives and 4 ones, so five seats need 100 fives while the pool starts with 10.
        // The 150 cubes needed also exceed the 40 at hand, so both managers have to create pieces.
        state.GetPlayer(seat)->iMoney = 104;
        state.GetPlayer(seat)->iYellowcake = 30;
    }
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->alFivePiles[i].GetCount(), 20);
        EXPECT_EQ(m->alOnePiles[i].GetCount(), 4);
        EXPECT_EQ(y->alPiles[i].GetCount(), 30);
    }
    for (int seat = 1; seat <= 5; ++seat) {
        state.GetPlayer(seat)->iMoney = 0;
        state.GetPlayer(seat)->iYellowcake = 0;
    }
    Frames(1);  // the piles return everything, so the pools are above their bounds for a frame
    // Trimming comes a frame after the return, so this frame shows the surplus and the next one
    // the bounds.
    EXPECT_GT(m->lFivePool.GetCount(), 10);
    EXPECT_GT(y->lPool.GetCount(), 40);
    Frames(1);
    EXPECT_EQ(m->lFivePool.GetCount(), 10);
    EXPECT_EQ(m->lOnePool.GetCount(), 20);
    EXPECT_EQ(y->lPool.GetCount(), 40);
    // The trimmed pieces are gone from the actor manager, not only from the pools.
    int coins = 0;
    g_pKaActorManager->GetActors().ForEach<KaActor>([&](KaActor* a) {
        coins += a->GetType() == TYPE_ACTOR_VISIBLE_MONEY || a->GetType() == TYPE_ACTOR_VISIBLE_YELLOWCAKE;
    });
    // The three pool bounds added up: 10 fives, 20 ones and 40 cubes. A trimmed piece still listed
    // by the actor manager would raise the sum.
    EXPECT_EQ(coins, 70);
}

TEST_F(PilesTest, CubesFollowTheSeatsYellowcakeOnTheirOwnPile) {
    KaActorVisibleYellowCakeManager* y = AddCake();
    state.GetPlayer(4)->iYellowcake = 7;
    state.GetPlayer(2)->iYellowcake = 1;
    // Snap fills the piles at once, without a frame having run.
    y->Snap();
    EXPECT_EQ(y->alPiles[3].GetCount(), 7);
    auto* cube = static_cast<KaActorVisibleYellowCake*>(y->alPiles[1].FrontItem());
    EXPECT_EQ(cube->pPlayer, state.GetPlayer(2));
    // Seat 2's cubes lie at (-1930 - 800, -250).
    const float r = DistanceTo(cube->GetTargetPosition(), eng::Vec2(-2730.0f, -250.0f));
    EXPECT_GE(r, 50.0f);
    EXPECT_LE(r, 150.0f);
    cube->Snap();
    EXPECT_FLOAT_EQ(cube->vPosition.x, cube->GetTargetPosition().x);
    // The cube's sprite is checked only after a frame, as its update builds it.
    Frames(1);
    ASSERT_NE(cube->pSprite, nullptr);
    // The base 2600 lies 100 above that of resting coins.
    EXPECT_EQ(cube->GetZOrder(), cube->iCreationSequence + 2600);
    EXPECT_FALSE(cube->bTouchable);
}

TEST_F(PilesTest, RingPlaceIsFixedPerIdAndAKindlessCoinDrawsNothing) {
    // The place depends only on the centre and the id, so a piece keeps its spot from frame to
    // frame without storing it. Small and large ids alike have to stay within the ring.
    for (std::uint32_t guid : {1u, 0xDEADBEEFu, 0x12345678u}) {
        const eng::Vec2 a = KaActorVisibleMoney::RingPlace(eng::Vec2(10.0f, 20.0f), guid);
        const eng::Vec2 b = KaActorVisibleMoney::RingPlace(eng::Vec2(10.0f, 20.0f), guid);
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        const float r = DistanceTo(a, eng::Vec2(10.0f, 20.0f));
        EXPECT_GE(r, 50.0f);
        EXPECT_LE(r, 150.0f);
    }
    auto* none = Add(new KaActorVisibleMoney());
    // Without a kind there is no picture to choose, so the update has to leave the sprite null.
    none->Update(0.1f);
    EXPECT_EQ(none->pSprite, nullptr);
    EXPECT_EQ(none->iKind, KaActorVisibleMoney::KindNone);
}

}  // namespace
