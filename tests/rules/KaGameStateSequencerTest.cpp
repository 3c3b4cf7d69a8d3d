// The server's turn sequencer: the opening phases, the turn loop, airstrike, repair and design
// rounds, the end of the game, and the refusal of moves that the waiting phase does not take.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
// Plays the server by hand: a test pumps the sequencer until it waits, offers one message, and
// reads what was sent and how the state changed. The state under test keeps its outgoing messages
// in a list, and a sink catches its log lines. Accepted moves are applied and, apart from the end
// of airstrikes, forwarded to clients. Refused moves are consumed too, so a true result from Offer
// does not mean acceptance. Some follow-up messages leave within the same call, others need
// another Pump, so where a test pumps is part of what it checks.
class Sequencer : public ::testing::Test
{
protected:
    // Only prepares the game. The phase is set last, after tables, seed and players are in place,
    // and the first Pump then runs the opening.
    void Begin(int players, std::uint32_t seed = 3)
    {
        UseShippedTables();
        s.SetMasterSeed(seed);
        for (int i = 0; i < players; ++i)
            s.AddPlayerDumb();
        s.m_iPhase = KaGameState::PhaseNewGame;
    }
    // Calls the sequencer without a message until it waits for one.
    void Pump()
    {
        // The limit keeps a sequencer that never settles from hanging the test.
        for (int i = 0; i < 20; ++i)
        {
            const int phase = s.m_iPhase;
            const std::size_t sent = s.sent.size();
            EXPECT_FALSE(s.ServerUpdate(nullptr));
            // Both values are compared because a step may send without changing the phase or
            // change the phase without sending. Only a step that does neither means the sequencer
            // is waiting.
            if (phase == s.m_iPhase && sent == s.sent.size())
                return;
        }
    }
    // Offers one message; true when it was consumed.
    bool Offer(const KaGameMessage& m) { return s.ServerUpdate(&m); }
    // Passing an earlier size of the sent list as the start gives just the messages sent since
    // then.
    std::vector<int> SentKinds(std::size_t from = 0) const
    {
        std::vector<int> kinds;
        for (std::size_t i = from; i < s.sent.size(); ++i)
            kinds.push_back(s.sent[i].MsgType);
        return kinds;
    }
    // Needs at least one sent message, so pump or offer something first.
    const KaGameMessage& LastSent() const { return s.sent.back(); }
    // Offers a move that must be refused: consumed, not forwarded, nothing changed, a line said why.
    void ExpectRefused(const KaGameMessage& m, const char* pWhy)
    {
        SCOPED_TRACE(pWhy);
        // The digest is taken before the offer and compared afterwards, which covers far more
        // state than separate field checks would.
        const std::string before = KaGameStateDigest::Describe(s, {true, false});
        const std::size_t sent = s.sent.size();
        // Clearing the sink makes the single line expected below belong to this refusal.
        sink.Clear();
        EXPECT_TRUE(Offer(m));
        EXPECT_EQ(s.sent.size(), sent);
        EXPECT_EQ(KaGameStateDigest::Describe(s, {true, false}), before);
        // This must stop the helper when it fails, because the next checks index the first line.
        ASSERT_EQ(sink.Console().size(), 1u);
        // The line carries the server id 0x5E4 in hexadecimal.
        EXPECT_NE(sink.Console()[0].find("Server 5e4 refused"), std::string::npos) << sink.Console()[0];
        EXPECT_NE(sink.Console()[0].find(pWhy), std::string::npos) << sink.Console()[0];
    }

    // Declared before the state, so it is constructed first and destroyed after it.
    RecordingSink sink;
    ServerState s;
};
} // namespace

TEST_F(Sequencer, TwoPlayersGetTheSeatTwoBonusAndNoBonusWorker)
{
    Begin(2);
    Pump();
    // No request for a bonus worker stands between the money bonus and the first turn.
    EXPECT_EQ(SentKinds(), (std::vector<int>{KaGameMessage::SvrCommandNewGame, KaGameMessage::SvrCommandGiveMoneyBonus,
                                             KaGameMessage::SvrCommandPlyrTakeTurn}));
    // The starting 10 plus a bonus of 2.
    EXPECT_EQ(s.GetPlayer(2)->iMoney, 12);
    EXPECT_EQ(s.m_iPhase, KaGameState::PhaseWaitTurnMove);
    EXPECT_EQ(LastSent().GetInt(0), 1);
    EXPECT_EQ(LastSent().ServerId, 0x5E4u);
    EXPECT_EQ(s.GetUndoCount(), 1) << "the take-turn command is applied on the server too";
    EXPECT_TRUE(sink.entries.empty()) << "the server's state logs nothing";
}

TEST_F(Sequencer, FivePlayersPickBonusWorkersSeatFourFirst)
{
    Begin(5);
    Pump();
    EXPECT_EQ(SentKinds(), (std::vector<int>{5, 6, 6, 6, 6, KaGameMessage::SvrCommandPlyrPickBonusWorker}));
    EXPECT_EQ(LastSent().GetInt(0), 4);
    for (int seat = 2; seat <= 5; ++seat)
        EXPECT_EQ(s.GetPlayer(seat)->iMoney, 10 + (seat % 2 ? 4 : 2));

    // Seat 5 will pick too, but its pick is refused while seat 4 is the one being asked.
    ExpectRefused(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {5, 0}), "another seat");
    ExpectRefused(SeatMove(KaGameMessage::PlyrMoveEndTurn, 4), "bonus worker");
    // Pick 0 hires the seat's first engineer.
    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {4, 0})));
    EXPECT_TRUE(Worker(s, "p4e0").bHired);
    // The request to seat 5 goes out only when the sequencer runs again.
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickBonusWorker);
    EXPECT_EQ(LastSent().GetInt(0), 5);
    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {5, 2})));
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
    EXPECT_EQ(s.m_iCurrentSeat, 1);
}

TEST_F(Sequencer, TurnPhaseTakesOnlyTheCurrentSeatsTurnMoves)
{
    Begin(3);
    Pump();
    ExpectRefused(SeatMove(KaGameMessage::PlyrMoveEndTurn, 2), "another seat's turn");
    ExpectRefused(Ints(KaGameMessage::PlyrMoveRepairPick, {1, -1, 1}), "waiting for a turn move");
    // A server command is not a move, even when it names the current seat.
    ExpectRefused(SeatCommand(KaGameMessage::SvrCommandPlyrTakeTurn, 1), "waiting for a turn move");
    ExpectRefused(rulestest::MainBoard(1, 20, H("p1l0")), "no board location");
    ExpectRefused(rulestest::MainBoard(1, L::FactoryFighters, H("nobody")), "worker that does not exist");
    ExpectRefused(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, 99}), "no bomb card");
    // Seat 4 does not exist in a game of three.
    ExpectRefused(Ints(KaGameMessage::DebugCommand, {KaGameState::DebugGiveMoney, 4}), "not in the game");
    // Finds a real card that is not for sale. It must be refused for another reason than id 77
    // below, which matches no card at all.
    KaGameBitCardBuilding* offMarket = nullptr;
    for (int i = 0; i < s.m_BuildingDeck.GetCount() && !offMarket; ++i)
        if (s.m_BuildingDeck.GetCard(i)->iMarketSlot == -1)
            offMarket = s.m_BuildingDeck.GetCard(i);
    ExpectRefused(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, offMarket->iId), "not in the market");
    ExpectRefused(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, 77), "no building card");

    // A debug command is taken in the turn phase and leaves the phase as it is.
    EXPECT_TRUE(Offer(Ints(KaGameMessage::DebugCommand, {KaGameState::DebugGiveMoney, 3})));
    EXPECT_EQ(s.GetPlayer(3)->iMoney, 15);
    EXPECT_EQ(s.m_iPhase, KaGameState::PhaseWaitTurnMove);
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::DebugCommand);

    // A placement is applied and forwarded, then the seat is asked again.
    EXPECT_TRUE(Offer(rulestest::MainBoard(1, L::FactoryFighters, H("p1l0"))));
    EXPECT_EQ(s.GetPlayer(1)->iFighters, 3);
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::PlyrMovePlaceOnMainBoard);
    // Until this runs, the last message is still the forwarded placement.
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
    // Placing a worker does not end the turn, so seat 1 is asked again.
    EXPECT_EQ(LastSent().GetInt(0), 1);
}

TEST_F(Sequencer, EndTurnAsksTheNextSeatAndSeatOneAfterTheLast)
{
    Begin(2);
    Pump();
    EXPECT_TRUE(Offer(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1)));
    Pump();
    EXPECT_EQ(LastSent().GetInt(0), 2);
    // Seat 2 is the last seat, so its end of turn wraps to seat 1 and raises the round to 2.
    EXPECT_TRUE(Offer(SeatMove(KaGameMessage::PlyrMoveEndTurn, 2)));
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
    EXPECT_EQ(LastSent().GetInt(0), 1);
    EXPECT_EQ(s.m_iRound, 2);
}

TEST_F(Sequencer, AirstrikeLoopAsksAgainUntilDone)
{
    Begin(2);
    Pump();
    // A market card belongs to no seat, which makes it a wrong building to name in a strike
    // against seat 2.
    KaGameBitCardBuilding* market = MarketCard(s, 0);
    EXPECT_TRUE(Offer(rulestest::MainBoard(1, L::Airstrike1, H("p1l0"))));
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickNextAirstrike);
    EXPECT_EQ(LastSent().GetInt(0), 1);

    ExpectRefused(Ints(KaGameMessage::PlyrMoveAirstrike, {2, 1, -1, 1, 0, 0}), "current seat");
    ExpectRefused(Ints(KaGameMessage::PlyrMoveAirstrike, {1, 2, market->iId, 0, 0, 0}), "belong to the target");
    // Only seats 1 and 2 are in this game.
    ExpectRefused(Ints(KaGameMessage::PlyrMoveAirstrike, {1, 3, -1, 1, 0, 0}), "target seat");

    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveAirstrike, {1, 2, -1, 1, 0, 0})));
    EXPECT_EQ(s.GetPlayer(2)->iFighters, 0);
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::PlyrMoveAirstrike);
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickNextAirstrike);

    // Counted after the new request has gone out, so the comparison below sees only what the
    // closing move sends.
    const std::size_t sent = s.sent.size();
    // The last field ends the strikes, with seat and building left at -1.
    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveAirstrike, {1, -1, -1, 0, 0, 1})));
    EXPECT_EQ(s.sent.size(), sent) << "the end of the strikes reaches no client";
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
}

TEST_F(Sequencer, RepairRoundAsksEverySeatFromTheClaimer)
{
    Begin(4);
    Pump();
    // With four seats, the opening does not reach the first turn until seat 4 has picked its bonus
    // worker.
    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {4, 0})));
    Pump();
    // Seat 3's turn.
    s.m_iCurrentSeat = 3;
    KaGameBitCardBuilding* mine = MarketCard(s, 0);
    mine->iOwner = 3;
    // An owned card must leave its market slot, or it would be both built and on sale.
    mine->iMarketSlot = -1;
    mine->iDamage = 1;
    // Damaged as well, so seat 3's attempt on it is refused because of the owner and not for lack
    // of damage.
    KaGameBitCardBuilding* theirs = MarketCard(s, 1);
    theirs->iOwner = 2;
    theirs->iMarketSlot = -1;
    theirs->iDamage = 1;
    EXPECT_TRUE(Offer(rulestest::MainBoard(3, L::Repair, H("p3l0"))));
    std::vector<int> asked;
    Pump();
    for (int round = 0; round < 4; ++round)
    {
        ASSERT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickRepairs);
        const int seat = LastSent().GetInt(0);
        asked.push_back(seat);
        EXPECT_EQ(s.m_iRepairPicker, seat);
        // Names seat 2 when seat 1 is asked and seat 1 otherwise, so it is always a seat other
        // than the one asked.
        ExpectRefused(Ints(KaGameMessage::PlyrMoveRepairPick, {seat == 1 ? 2 : 1, -1, 1}), "another seat");
        if (seat == 3)
        {
            ExpectRefused(Ints(KaGameMessage::PlyrMoveRepairPick, {3, theirs->iId, 0}), "its own buildings");
            EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveRepairPick, {3, mine->iId, 0})));
            EXPECT_EQ(mine->iDamage, 0);
            // No Pump comes before this check: the request for a further repair leaves in the same
            // call that applied the first one.
            ASSERT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickNextRepair);
            EXPECT_EQ(LastSent().GetInt(0), 3);
        }
        // Building -1 with the last field set ends this seat's repairs, and the request to the
        // next seat follows without a Pump.
        EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveRepairPick, {seat, -1, 1})));
    }
    // The order starts at the claimer and wraps after seat 4. Seats without damaged buildings are
    // asked too.
    EXPECT_EQ(asked, (std::vector<int>{3, 4, 1, 2}));
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
    // The round does not pass the turn on, so the claimer continues.
    EXPECT_EQ(LastSent().GetInt(0), 3);
}

TEST_F(Sequencer, DesignRoundEndsWithTheLastCardToTheClaimerAndANewDeal)
{
    Begin(3);
    Pump();
    s.m_iCurrentSeat = 2;
    // The design location takes an engineer and a scientist, so both must be hired before the
    // claim.
    Worker(s, "p2e0").bHired = true;
    Worker(s, "p2s0").bHired = true;
    EXPECT_TRUE(Offer(rulestest::MainBoard(2, L::DesignBomb, H("p2e0"), H("p2s0"))));
    std::vector<int> offer;
    // Collects the offer in deck order. Three seats get four cards, one for each pick and one left
    // over.
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        if (s.m_BombDeck.GetCard(i)->iDealtSlot >= 0)
            offer.push_back(s.m_BombDeck.GetCard(i)->iId);
    ASSERT_EQ(offer.size(), 4u);
    int notOffered = 0;
    // Stops at the first card that was not dealt, a real card that is still not a valid pick.
    while (s.m_BombDeck.GetCard(notOffered)->iDealtSlot >= 0)
        ++notOffered;

    std::vector<int> asked;
    Pump();
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrPickBombDesign);
        const int seat = LastSent().GetInt(0);
        asked.push_back(seat);
        if (i == 0)
            ExpectRefused(Ints(KaGameMessage::PlyrMoveBombDesignPick, {seat, s.m_BombDeck.GetCard(notOffered)->iId, 0}),
                          "not on offer");
        EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMoveBombDesignPick, {seat, offer[i], 0})));
        // There is no Pump after the third pick, because the next turn request would push the
        // three expected messages away from the end of the list.
        if (i < 2)
            Pump();
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 1}));
    // The fourth card goes to the claimer, built by the server, then a new set is dealt.
    const std::vector<int> tail = SentKinds(s.sent.size() - 3);
    EXPECT_EQ(tail, (std::vector<int>{KaGameMessage::PlyrMoveBombDesignPick, KaGameMessage::PlyrMoveBombDesignPick,
                                      KaGameMessage::SvrCommandDealBombCards}));
    // The second to last message is the pick made by the server: claimer, leftover card, and 1 in
    // the last field, where the seats' own picks carry 0.
    const KaGameMessage& last = s.sent[s.sent.size() - 2];
    EXPECT_EQ(last.GetInt(0), 2);
    EXPECT_EQ(last.GetInt(1), offer[3]);
    EXPECT_EQ(last.GetInt(2), 1);
    EXPECT_EQ(last.ServerId, 0x5E4u);
    EXPECT_EQ(s.m_BombDeck.FindCard(offer[3])->iOwner, 2);
    // Seat 2 picked first and also received the leftover, so it took two cards.
    EXPECT_EQ(s.GetPlayer(2)->iBombCardsTaken, 2);
    EXPECT_EQ(s.m_iBombPicker, -1);
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
}

TEST_F(Sequencer, ABombThatReachesTheTargetEndsTheGame)
{
    Begin(3);
    Pump();
    KaGameBitCardBomb& bomb = *s.m_BombDeck.GetCard(0);
    bomb.iOwner = 1;
    bomb.iDealtSlot = -1;
    bomb.iBombType = 0;
    // Without needs, the bomb can be completed by a message that names no workers.
    bomb.iInEngineer = 0;
    bomb.iInScientist = 0;
    bomb.iInUranium = 0;
    bomb.iInPlutonium = 0;
    // Exactly the target for three seats, so this one bomb ends the game.
    bomb.iOutPointsLow = 60;
    EXPECT_TRUE(Offer(Ints(KaGameMessage::PlyrMovePlaceOnBomb, {1, bomb.iId})));
    // The end is reached inside the call that took the placement, without a Pump.
    EXPECT_EQ(s.m_iPhase, KaGameState::PhaseGameOver);
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandGameOver);
    EXPECT_EQ(LastSent().GetInt(0), 1);
    EXPECT_EQ(s.m_iWinner, 1);
    const std::size_t sent = s.sent.size();
    // A finished game has nothing further to send, even when the sequencer is called again.
    EXPECT_FALSE(s.ServerUpdate(nullptr));
    ExpectRefused(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1), "game is over");
    EXPECT_EQ(s.sent.size(), sent);
}

TEST_F(Sequencer, UndoWithNothingToRestoreStillAsksTheSeatAgain)
{
    Begin(2);
    Pump();
    // The one entry comes from the take-turn command, so there is no move to take back yet.
    ASSERT_EQ(s.GetUndoCount(), 1);
    const std::size_t sent = s.sent.size();
    EXPECT_TRUE(Offer(SeatMove(KaGameMessage::PlyrMoveUndo, 1)));
    Pump();
    EXPECT_EQ(SentKinds(sent), (std::vector<int>{KaGameMessage::PlyrMoveUndo, KaGameMessage::SvrCommandPlyrTakeTurn}));
    EXPECT_EQ(s.GetUndoCount(), 1) << "the take-turn after an undo captures nothing";
}

TEST_F(Sequencer, RestartInARepairRoundComesOnlyFromTheTurnOwner)
{
    Begin(2);
    Pump();
    EXPECT_TRUE(Offer(rulestest::MainBoard(1, L::Repair, H("p1l0"))));
    Pump();
    ASSERT_EQ(s.m_iRepairPicker, 1);
    // The refusal leaves the repair round open, so seat 1's restart is still taken on the next
    // line.
    ExpectRefused(SeatMove(KaGameMessage::PlyrMoveRestartTurn, 2), "current seat");
    EXPECT_TRUE(Offer(SeatMove(KaGameMessage::PlyrMoveRestartTurn, 1)));
    // Seat 1 is back at the money it began the turn with.
    EXPECT_EQ(s.GetPlayer(1)->iMoney, 10);
    Pump();
    EXPECT_EQ(LastSent().MsgType, KaGameMessage::SvrCommandPlyrTakeTurn);
}

TEST(SequencerCopy, RefusalsOfAStateWithoutServerIdAreSilent)
{
    RecordingSink sink;
    KaGameState copy;
    StartBareGame(copy, 2, 1);
    // Phase and seat are set directly, since this state never runs the opening.
    copy.m_iPhase = KaGameState::PhaseWaitTurnMove;
    copy.m_iCurrentSeat = 1;
    const KaGameMessage m = SeatMove(KaGameMessage::PlyrMoveEndTurn, 2);
    EXPECT_TRUE(copy.ServerUpdate(&m));
    EXPECT_TRUE(sink.entries.empty());
    // The move is still refused: silence changes only the logging, and the turn stays with seat 1.
    EXPECT_EQ(copy.m_iCurrentSeat, 1);
}
