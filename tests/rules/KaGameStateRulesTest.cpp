// Rules queries and scoring: what a seat may claim, build, test, load, repair and strike, when a
// dropped set of workers completes a placement, the scores and the winner.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
// Builds small game positions by hand and checks what the rules queries answer about them. Each
// test begins with three seats and seat 1 as the current seat, writes straight into players,
// workers and cards, then asks the shared state. Most tests change one field between two checks,
// so a changed answer points to that field, and the order of the steps matters. Placement queries
// take encoded messages instead of fields, and scores have to be recomputed after cards or tokens
// change.
class Rules : public ::testing::Test
{
protected:
    void SetUp() override { Start(3); }
    // Can be called again inside a test to change the number of seats, as the winner test does.
    // Deinit clears the game that SetUp started before a new one is built in the same object.
    void Start(int players)
    {
        s.Deinit();
        StartBareGame(s, players, 17);
        s.m_iCurrentSeat = 1;
    }
    // Seats count from 1, and the result is dereferenced unchecked, so the seat must be in the
    // game.
    KaGameBitPlayer& P(int seat) { return *s.GetPlayer(seat); }
    // Returns a live deck card with every field back at its default except id and owner, so a test
    // states just the needs it cares about. A second card in the same test needs another index,
    // because a repeated index would reset the first card.
    KaGameBitCardBuilding& Building(int owner, int index = 12)
    {
        KaGameBitCardBuilding& c = *s.m_BuildingDeck.GetCard(index);
        // The id is held across the copy so that lookups by id still reach this card.
        const int id = c.iId;
        c.CopyFrom(KaGameBitCardBuilding());
        c.iId = id;
        c.iOwner = owner;
        return c;
    }
    // Encodes a placement for seat 1, filling the worker slots in list order from the first. The
    // list must fit into hWorkers; slots beyond it keep the codec's defaults.
    KaGameMessage OnBuilding(int id, std::initializer_list<const char*> workers)
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = 1;
        c.iBuildingId = id;
        int i = 0;
        for (const char* w : workers)
            c.hWorkers[i++] = H(w);
        KaGameMessage m;
        c.Encode(m);
        return m;
    }

    ClientState s;
};
} // namespace

TEST_F(Rules, PlacingNeedsTheFlagAndAFreeWorkerNotAnOpenLocation)
{
    // With every location occupied, the general query below still says yes while the query for a
    // single location says no. A caller therefore needs both.
    for (RyList::Node* n = s.m_BoardLocations.List.First(); n != s.m_BoardLocations.List.End(); n = n->pNext)
        static_cast<KaGameBitBoardLocation*>(n->pItem)->bOccupied = true;
    EXPECT_TRUE(s.CanPlaceOnMainBoard(&P(1)));
    EXPECT_FALSE(s.IsMainBoardLocationOpen(L::FactoryFighters, &P(1)));
    P(1).bMayPlace = false;
    EXPECT_FALSE(s.CanPlaceOnMainBoard(&P(1)));
}

TEST_F(Rules, LocationConditionsNeedTheirWorkersAndMoney)
{
    struct Case
    {
        int type;
        bool engineer, scientist;
        int money, cake;
        bool expected;
    };
    // Rows come mostly in pairs around a threshold: repair passes with 5 money and fails with 4,
    // and the plant passes with a scientist, 3 money and 2 yellowcake but fails with 2 money.
    static const Case kCases[] = {
        {L::Repair, false, false, 5, 0, true},          {L::Repair, false, false, 4, 0, false},
        {L::FactoryCakeToMoney, false, false, 0, 3, true}, {L::FactoryCakeToMoney, false, false, 0, 2, false},
        {L::FactoryMoney, false, false, 0, 0, false},   {L::FactoryMoney, false, true, 0, 0, true},
        {L::MineMoneyToCake, false, false, 5, 0, true}, {L::MineCake, false, false, 0, 0, false},
        {L::MineCake, true, false, 0, 0, true},         {L::UniversityHire, false, false, 2, 0, false},
        {L::DesignBomb, true, false, 0, 0, false},      {L::DesignBomb, true, true, 0, 0, true},
        {L::Plant, false, true, 3, 2, true},            {L::Plant, false, true, 2, 2, false},
        {L::Reactor, false, true, 0, 2, true},          {L::Reactor, false, true, 0, 1, false},
        {L::Espionage, false, false, 3, 0, true},       {L::Espionage, false, false, 2, 0, false},
        {L::FactoryFighters, false, false, 0, 0, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " money " << c.money << " cake " << c.cake);
        // Both hires and both amounts are written for every row, so nothing carries over from the
        // row before.
        Worker(s, "p1e0").bHired = c.engineer;
        Worker(s, "p1s0").bHired = c.scientist;
        P(1).iMoney = c.money;
        P(1).iYellowcake = c.cake;
        EXPECT_EQ(s.CanClaimLocation(c.type, &P(1)), c.expected);
    }
}

TEST_F(Rules, DesignBombClosesOnceADealFindsTooFewCards)
{
    Worker(s, "p1e0").bHired = true;
    Worker(s, "p1s0").bHired = true;
    EXPECT_TRUE(s.CanClaimDesignBomb(&P(1)));
    // Leaves at most three cards free, one short of the four that a design round for three seats
    // puts on offer.
    for (int i = 0; i < s.m_BombDeck.GetCount() - 3; ++i)
        s.m_BombDeck.GetCard(i)->iOwner = 2;
    // The deal has to fail first, since the claim is expected to close after a deal came up short.
    EXPECT_FALSE(s.DealBombCards());
    EXPECT_FALSE(s.CanClaimDesignBomb(&P(1)));
}

TEST_F(Rules, MainBoardPlacementIsCompleteWithTheWorkersTheLocationTakes)
{
    Worker(s, "p1e0").bHired = true;
    Worker(s, "p1s0").bHired = true;
    struct Case
    {
        int type;
        const char* w1;
        const char* w2;
        bool complete, partial;
    };
    // Complete and partial are not opposites. An engineer with a scientist on the bomb design is
    // both, one of them alone is only partial, and a laborer on the fighter factory is complete
    // without being partial. A laborer in the pair spoils the design placement altogether.
    static const Case kCases[] = {
        {L::FactoryFighters, "p1l0", nullptr, true, false}, {L::DesignBomb, "p1e0", nullptr, false, true},
        {L::DesignBomb, "p1e0", "p1s0", true, true},        {L::DesignBomb, "p1s0", nullptr, false, true},        {L::DesignBomb, "p1l0", "p1e0", false, false},
        {L::MineCake, "p1l0", nullptr, false, false},       {L::MineCake, "p1e0", nullptr, true, false},
        {L::FactoryMoney, "p1s0", nullptr, true, false},    {L::Reactor, "p1e0", nullptr, false, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.w1);
        // A zero handle stands for no second worker.
        const KaGameMessage m = rulestest::MainBoard(1, c.type, H(c.w1), c.w2 ? H(c.w2) : 0);
        EXPECT_EQ(s.IsPlaceOnMainBoardComplete(m), c.complete);
        EXPECT_EQ(s.IsPlaceOnMainBoardPartial(m), c.partial);
    }
}

TEST_F(Rules, BuildingPlacementCountsWorkersAgainstTheCardsNeeds)
{
    Worker(s, "p1e0").bHired = true;
    Worker(s, "p1e1").bHired = true;
    // Needs two workers of whatever kind: an engineer with a laborer completes it, and one laborer
    // is a valid start.
    KaGameBitCardBuilding& any2 = Building(1);
    any2.iInAnyWorker = 2;
    EXPECT_TRUE(s.IsPlaceOnBuildingComplete(OnBuilding(any2.iId, {"p1e0", "p1l0"})));
    EXPECT_FALSE(s.IsPlaceOnBuildingComplete(OnBuilding(any2.iId, {"p1l0"})));
    EXPECT_TRUE(s.IsPlaceOnBuildingPartial(OnBuilding(any2.iId, {"p1l0"})));

    // Two engineers complete this card because one fills the engineer need and the other counts as
    // the worker of any kind.
    KaGameBitCardBuilding& mixed = Building(1, 13);
    mixed.iInEngineer = 1;
    mixed.iInAnyWorker = 1;
    EXPECT_TRUE(s.IsPlaceOnBuildingComplete(OnBuilding(mixed.iId, {"p1e0", "p1e1"})));

    KaGameBitCardBuilding& engineerOnly = Building(1, 14);
    engineerOnly.iInEngineer = 1;
    // Partial means that the workers so far can still lead to a complete set, so a laborer is
    // turned down where only an engineer is needed.
    EXPECT_FALSE(s.IsPlaceOnBuildingPartial(OnBuilding(engineerOnly.iId, {"p1l0"})));
    EXPECT_TRUE(s.IsPlaceOnBuildingPartial(OnBuilding(engineerOnly.iId, {"p1e0"})));
    // The right worker is no longer enough once the seat cannot pay: the partial check also
    // depends on whether the card can be used.
    engineerOnly.iInMoney = 99;
    EXPECT_FALSE(s.CanUseBuildingCard(1, engineerOnly.iId));
    EXPECT_FALSE(s.IsPlaceOnBuildingPartial(OnBuilding(engineerOnly.iId, {"p1e0"})));
}

TEST_F(Rules, AReactorInputCountsOnlyTheOptionsTheCardHas)
{
    // The card's other needs are at their defaults, so the reactor options alone decide the
    // answer.
    KaGameBitCardBuilding& card = Building(1);
    // An option of zero is not offered, rather than free. With options 0/1, eight yellowcake do
    // not pay although 8 is more than 0. Only when both options are zero is there nothing to pay.
    struct Case
    {
        int optionCake, optionUranium, cake, uranium;
        bool payable;
    } cases[] = {
        {3, 0, 0, 5, false}, // asks for yellowcake only: uranium does not pay it
        {3, 0, 3, 0, true},  //
        {0, 1, 8, 0, false}, // asks for uranium only: yellowcake does not pay it
        {0, 1, 0, 1, true},  //
        {2, 1, 0, 1, true},  // either option
        {2, 1, 1, 0, false}, //
        {0, 0, 0, 0, true},  // no option at all
    };
    for (const Case& c : cases)
    {
        card.iInOptionCake = c.optionCake;
        card.iInOptionUranium = c.optionUranium;
        P(1).iYellowcake = c.cake;
        P(1).iUranium = c.uranium;
        EXPECT_EQ(s.CanUseBuildingCard(1, card.iId), c.payable)
            << c.optionCake << "/" << c.optionUranium << " with " << c.cake << "/" << c.uranium;
    }
}

TEST_F(Rules, AnyBuildingCardNeedsAnUndamagedFreeCardOwnedOrSpied)
{
    // Seat 1 owns no building here, so seat 2's card becomes usable only through a spy placement.
    KaGameBitCardBuilding& theirs = Building(2);
    theirs.iInAnyWorker = 1;
    EXPECT_FALSE(s.CanUseAnyBuildingCard(1));
    P(1).iSpyPlacementsLeft = 1;
    EXPECT_TRUE(s.CanUseAnyBuildingCard(1));
    theirs.iDamage = 1;
    EXPECT_FALSE(s.CanUseAnyBuildingCard(1));
    // Damage is cleared first so that the occupied flag alone causes the next refusal.
    theirs.iDamage = 0;
    theirs.bOccupied = true;
    EXPECT_FALSE(s.CanUseAnyBuildingCard(1));
}

TEST_F(Rules, BombQueries)
{
    Worker(s, "p1e0").bHired = true;
    Worker(s, "p1s0").bHired = true;
    // This card keeps its deck values, unlike those from Building, so the needs, type and load
    // cost used below are set by hand.
    KaGameBitCardBomb& pu = *s.m_BombDeck.GetCard(20);
    pu.iOwner = 1;
    pu.iBombType = 1;
    pu.iInEngineer = 1;
    pu.iInScientist = 1;
    pu.iInUranium = 0;
    pu.iInPlutonium = 1;
    pu.iLoadCost = 4;
    EXPECT_FALSE(s.CanBuildBomb(1, pu.iId));
    // The one missing plutonium was all that kept seat 1 from building.
    P(1).iPlutonium = 1;
    EXPECT_TRUE(s.CanBuildBomb(1, pu.iId));
    EXPECT_TRUE(s.CanBuildAnyBomb(1));
    // Seat 2 does not own the card.
    EXPECT_FALSE(s.CanBuildBomb(2, pu.iId));
    // The raw layout is seat, card id, then worker handles.
    const KaGameMessage half = Ints(KaGameMessage::PlyrMovePlaceOnBomb, {1, pu.iId, static_cast<int>(H("p1e0"))});
    const KaGameMessage full = Ints(KaGameMessage::PlyrMovePlaceOnBomb,
                                    {1, pu.iId, static_cast<int>(H("p1e0")), static_cast<int>(H("p1s0")),
                                     static_cast<int>(H("p1l0"))});
    const KaGameMessage laborer = Ints(KaGameMessage::PlyrMovePlaceOnBomb, {1, pu.iId, static_cast<int>(H("p1l0"))});
    EXPECT_FALSE(s.IsPlaceOnBombComplete(half));
    EXPECT_TRUE(s.IsPlaceOnBombPartial(half));
    EXPECT_TRUE(s.IsPlaceOnBombComplete(full)) << "a laborer besides the needs does not matter";
    // A laborer meets none of this card's needs, so alone it does not start a placement.
    EXPECT_FALSE(s.IsPlaceOnBombPartial(laborer));

    EXPECT_FALSE(s.CanTestBomb(1));
    EXPECT_FALSE(s.CanLoadBomb(1));
    // Testing and loading both wait for the bomb to be built.
    pu.bBuilt = true;
    EXPECT_TRUE(s.CanTestBomb(1));
    EXPECT_TRUE(s.CanLoadBomb(1));
    P(1).iMoney = 3;
    EXPECT_FALSE(s.CanLoadBomb(1));
    // Money is back at the load cost of 4, so this check is about the bombers.
    P(1).iMoney = 4;
    P(1).iBombers = 0;
    EXPECT_FALSE(s.CanLoadBomb(1));
    // A seat that already holds an implosion token cannot test again.
    s.m_ImplosionTokens.FindHighestFreeToken()->iHolder = 1;
    EXPECT_FALSE(s.CanTestBomb(1));
}

TEST_F(Rules, RetrievalNeedsWorkersOutTheFlagAndNoBombAction)
{
    EXPECT_FALSE(s.CanRetrieveWorkers(1));
    Worker(s, "p1l0").iImplosionValue = 4;
    EXPECT_FALSE(s.HasWorkersOut(1)) << "the implosion counter does not count";
    // A board location is what makes a worker count as out.
    Worker(s, "p1l1").iBoardLocationId = 3;
    EXPECT_TRUE(s.CanRetrieveWorkers(1));
    P(1).bBombActionDone = true;
    EXPECT_FALSE(s.CanRetrieveWorkers(1));
}

TEST_F(Rules, RepairsNeedADamagedBuildingMoneyAndAnOrdinalUpToThree)
{
    KaGameBitCardBuilding& mine = Building(1);
    KaGameBitCardBuilding& theirs = Building(2, 13);
    EXPECT_FALSE(s.CanRepairAnyBuilding(1));
    mine.iDamage = 1;
    theirs.iDamage = 1;
    P(1).iMoney = 0;
    EXPECT_TRUE(s.CanRepairAnyBuilding(1)) << "the current seat repairs for free";
    // Seat 2 is not the current seat and pays: 1 is too little for its next repair, 2 is enough.
    P(2).iMoney = 1;
    EXPECT_FALSE(s.CanRepairAnyBuilding(2));
    P(2).iMoney = 2;
    EXPECT_TRUE(s.CanRepairAnyBuilding(2));
    P(2).iMoney = 50;
    P(2).iRepairOrdinal = 4;
    EXPECT_FALSE(s.CanRepairAnyBuilding(2));
    // A price of 0 here means that no repair is left, not that the next one is free, so check
    // CanRepairAnyBuilding as well.
    EXPECT_EQ(s.GetNextRepairPrice(2), 0);
}

TEST_F(Rules, AirstrikesNeedAircraftAndSomethingToHit)
{
    EXPECT_TRUE(s.CanLaunchAnyAirstrike(1));
    // Removing the rivals' aircraft leaves seat 1 without a target, although its own planes are
    // still there.
    for (int seat = 2; seat <= 3; ++seat)
    {
        P(seat).iFighters = 0;
        P(seat).iBombers = 0;
    }
    EXPECT_FALSE(s.CanLaunchAnyAirstrike(1)) << "nothing in the air and no buildings";
    P(1).iFighters = 0;
    Building(3);
    EXPECT_TRUE(s.CanLaunchAnyAirstrike(1)) << "a bomber against an unguarded building";
    // A single defending fighter is enough to stop a seat that has only bombers.
    P(3).iFighters = 1;
    EXPECT_FALSE(s.CanLaunchAnyAirstrike(1));
    P(1).iBombers = 0;
    EXPECT_FALSE(s.CanLaunchAnyAirstrike(1));
}

TEST_F(Rules, ScoresCountBuiltBombsLoadsAndTokens)
{
    KaGameBitCardBomb& uranium = *s.m_BombDeck.GetCard(0);
    uranium.iOwner = 1;
    uranium.iBombType = 0;
    uranium.bBuilt = true;
    uranium.bLoaded = true;
    // Low and high are equal, so holding a token cannot change this bomb's share of the score.
    uranium.iOutPointsLow = 4;
    uranium.iOutPointsHigh = 4;
    KaGameBitCardBomb& pu = *s.m_BombDeck.GetCard(1);
    pu.iOwner = 1;
    pu.iBombType = 1;
    pu.bBuilt = true;
    pu.iOutPointsLow = 3;
    pu.iOutPointsHigh = 6;
    KaGameBitCardBomb& unbuilt = *s.m_BombDeck.GetCard(2);
    unbuilt.iOwner = 2;
    s.RecomputeScores();
    // The uranium bomb gives 4 points plus 5 for being loaded, which makes 9. The plutonium bomb
    // gives its low value of 3, for a total of 12.
    EXPECT_EQ(P(1).iScore, 9 + 3);
    EXPECT_EQ(P(2).iScore, 0);
    // A token held: plutonium bombs score high and the token's value counts.
    s.m_ImplosionTokens.FindByValue(4)->iHolder = 1;
    s.RecomputeScores();
    // The plutonium bomb now gives 6 instead of 3 and the token adds 4, so the total is 19.
    EXPECT_EQ(P(1).iScore, 9 + 6 + 4);
}

TEST_F(Rules, PointsToWinAndTheWinner)
{
    for (const auto& c : {std::pair<int, int>{2, 70}, {3, 60}, {4, 50}, {5, 45}})
    {
        // A separate state is used because the target depends only on how many players were added.
        KaGameState t;
        for (int i = 0; i < c.first; ++i)
            t.AddPlayerDumb();
        EXPECT_EQ(t.GetPointsToWin(), c.second);
    }
    // The target for three seats is 60, so both seats have reached it. Seat 2 wins with the lower
    // score because seat order decides.
    P(2).iScore = 60;
    P(3).iScore = 61;
    EXPECT_EQ(s.GetWinner(), &P(2)) << "ties and later seats go to the lowest seat";
    // Two seats need 70, so 69 gives no winner and the result is null.
    Start(2);
    P(1).iScore = 69;
    EXPECT_EQ(s.GetWinner(), nullptr);
}
