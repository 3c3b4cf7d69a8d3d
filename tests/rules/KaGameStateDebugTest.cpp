// The debug commands: resources, points, random cards and hires for a seat, with no log line.
#include <gtest/gtest.h>

#include <set>

#include "RulesTestKit.h"

using namespace rulestest;

namespace
{
// Fixture for the debug commands, with three seats and a fixed seed. The commands change the state
// without writing to the sink, so the tests check stocks, owners and the digest instead of lines.
class Debug : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartBareGame(s, 3, 31);
        sink.Clear();
    }
    // The code and seat are sent as given, without a check, so that a test can also send values
    // the rules do not know.
    void Command(int code, int seat)
    {
        KaGameMessage m;
        KaCodecDebugCommand c;
        c.iCommand = code;
        c.iSeat = seat;
        c.Encode(m);
        s.HandleMessage(&m);
    }
    KaGameBitPlayer& P(int seat) { return *s.GetPlayer(seat); }
    // Counts the cards of one deck by their iOwner field. This is independent of the player's
    // iBuildingsOwned counter, which the random card command does not raise.
    int Owned(int seat, bool bombs) const
    {
        int n = 0;
        if (bombs)
        {
            for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
                n += s.m_BombDeck.GetCard(i)->iOwner == seat;
        }
        else
        {
            for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
                n += s.m_BuildingDeck.GetCard(i)->iOwner == seat;
        }
        return n;
    }

    RecordingSink sink;
    ClientState s;
};

// One row: the stock is set to before, the command is sent once and the stock must equal after.
struct SimpleCase
{
    int code;
    int KaGameBitPlayer::*stock;
    int before;
    int after;
};
} // namespace

TEST_F(Debug, SimpleCommandsAddOneWithinTheLimits)
{
    using Pl = KaGameBitPlayer;
    // Points are the exception to adding one: the command gives 20, so 3 becomes 23. The rows that
    // start at a limit, 10 bombers and 8 plutonium, must stay where they are.
    static const SimpleCase kCases[] = {
        {KaGameState::DebugGivePoints, &Pl::iScore, 3, 23},     {KaGameState::DebugGiveBomber, &Pl::iBombers, 9, 10},
        {KaGameState::DebugGiveBomber, &Pl::iBombers, 10, 10},  {KaGameState::DebugGiveFighter, &Pl::iFighters, 1, 2},
        {KaGameState::DebugGiveMoney, &Pl::iMoney, 10, 11},     {KaGameState::DebugGivePlutonium, &Pl::iPlutonium, 8, 8},
        {KaGameState::DebugGiveUranium, &Pl::iUranium, 0, 1},   {KaGameState::DebugGiveYellowCake, &Pl::iYellowcake, 4, 5},
    };
    for (const SimpleCase& c : kCases)
    {
        SCOPED_TRACE(c.code);
        // Writing the start value makes each row independent of those before it, so one game
        // serves the whole table.
        P(2).*c.stock = c.before;
        Command(c.code, 2);
        EXPECT_EQ(P(2).*c.stock, c.after);
    }
    const std::string before = KaGameStateDigest::Describe(s);
    // The code 14 names no command, and seat 4 does not exist in a game of three. The empty sink
    // below covers the ignored commands and the effective ones alike.
    Command(14, 2);
    Command(KaGameState::DebugGiveMoney, 4);
    EXPECT_EQ(KaGameStateDigest::Describe(s), before) << "an unknown code or seat does nothing";
    EXPECT_TRUE(sink.entries.empty());
}

TEST_F(Debug, GiveAllCapsAndHiresAtMostTheSeatsOwnWorkers)
{
    // Starting at 8 shows the limit at work: the bombers end at 10. One engineer is hired
    // beforehand so that the total of 4 proves that only the seat's remaining own workers are
    // added and no contract worker is drawn in.
    P(1).iBombers = 8;
    Worker(s, "p1e0").bHired = true;
    Command(KaGameState::DebugGiveAll, 1);
    EXPECT_EQ(P(1).iBombers, 10);
    EXPECT_EQ(P(1).iFighters, 10);
    EXPECT_EQ(P(1).iMoney, 50);
    EXPECT_EQ(P(1).iPlutonium, 8);
    EXPECT_EQ(P(1).iUranium, 8);
    EXPECT_EQ(P(1).iYellowcake, 20);
    EXPECT_EQ(s.m_WorkerPool.CountHiredWorkersOfKind(1, KaGameBitWorker::KindEngineer), 4);
    EXPECT_EQ(s.m_WorkerPool.CountHiredWorkersOfKind(1, KaGameBitWorker::KindScientist), 4);
    EXPECT_FALSE(Worker(s, "cone0").bHired);
}

// Contract commands draw from the shared supply and set the owner, while permanent ones hire the
// seat's own workers.
TEST_F(Debug, HireCommandsTakeTheRightPoolAndStopWhenEmpty)
{
    Command(KaGameState::DebugHireContractEngineer, 2);
    EXPECT_TRUE(Worker(s, "cone0").bHired);
    EXPECT_EQ(Worker(s, "cone0").iOwner, 2);
    Command(KaGameState::DebugHireContractScientist, 2);
    EXPECT_EQ(Worker(s, "cons0").iOwner, 2);
    Command(KaGameState::DebugHirePermanentEngineer, 2);
    EXPECT_TRUE(Worker(s, "p2e0").bHired);
    Command(KaGameState::DebugHirePermanentScientist, 2);
    EXPECT_TRUE(Worker(s, "p2s0").bHired);
    // Seat 2 already has the first contract engineer, and these three empty the supply. The next
    // request, from seat 1, must then leave the digest unchanged.
    for (int i = 0; i < 3; ++i)
        Command(KaGameState::DebugHireContractEngineer, 3);
    const std::string before = KaGameStateDigest::Describe(s);
    Command(KaGameState::DebugHireContractEngineer, 1);
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
}

TEST_F(Debug, RandomBuildingCardsRefillTheMarketWithoutAHole)
{
    Command(KaGameState::DebugGiveRandomBuildingCards, 2);
    EXPECT_EQ(Owned(2, false), 10);
    EXPECT_EQ(P(2).iBuildingsOwned, 0);
    // The set finds duplicates and gaps: insert reports false for a slot seen before, and the
    // final comparison needs all seven slots, 0 to 6, to be filled.
    std::set<int> slots;
    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* c = s.m_BuildingDeck.GetCard(i);
        if (c->iMarketSlot >= 0)
        {
            EXPECT_EQ(c->iOwner, -1);
            EXPECT_TRUE(slots.insert(c->iMarketSlot).second) << "two cards in slot " << c->iMarketSlot;
        }
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(Debug, RandomCardsDependOnlyOnTheSeedAndTheSeat)
{
    // Every draw runs on its own new game with the same seed. Drawing twice in one game would
    // leave the first draw's cards with the seat and the generator further on.
    auto draw = [](int seat) {
        ClientState t;
        StartBareGame(t, 3, 31);
        KaGameMessage m;
        KaCodecDebugCommand c;
        c.iCommand = KaGameState::DebugGiveRandomBombCards;
        c.iSeat = seat;
        c.Encode(m);
        t.HandleMessage(&m);
        // The ids are collected in deck order, so two results are equal when the same cards were
        // drawn, whatever the order of drawing.
        std::vector<int> ids;
        for (int i = 0; i < t.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* card = t.m_BombDeck.GetCard(i);
            if (card->iOwner == seat)
            {
                ids.push_back(card->iId);
                EXPECT_EQ(card->iDealtSlot, -1) << "cards of the design offer stay there";
            }
        }
        return ids;
    };
    EXPECT_EQ(draw(1).size(), 3u);
    EXPECT_EQ(draw(1), draw(1));
    // The seed is the same for both seats, so the difference has to come from the seat number.
    EXPECT_NE(draw(1), draw(2));
}

// The score is derived from the bombs, so points given directly are overwritten by the next build:
// the result is the bomb's 4, not 20 + 4.
TEST_F(Debug, GivenPointsLastUntilTheNextRecomputation)
{
    Command(KaGameState::DebugGivePoints, 1);
    EXPECT_EQ(P(1).iScore, 20);
    KaGameBitCardBomb& bomb = *s.m_BombDeck.GetCard(10);
    bomb.iOwner = 1;
    // With all needs at zero the bomb can be built by a message that names just the seat and the
    // card, without any workers.
    bomb.iInEngineer = 0;
    bomb.iInScientist = 0;
    bomb.iInUranium = 0;
    bomb.iInPlutonium = 0;
    bomb.iBombType = 0;
    bomb.iOutPointsLow = 4;
    const KaGameMessage build = Ints(KaGameMessage::PlyrMovePlaceOnBomb, {1, bomb.iId});
    s.HandleMessage(&build);
    EXPECT_EQ(P(1).iScore, 4);
}
