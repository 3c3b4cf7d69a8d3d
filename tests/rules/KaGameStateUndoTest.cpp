// Undo and restart of a turn: snapshots taken at each take-turn command, restored by value into
// the live objects.
#include <gtest/gtest.h>

#include "KaGameStateUndo.h"
#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
class Undo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartBareGame(s, 3, 9);
        TakeTurn(1);
        sink.Clear();
    }
    void Apply(const KaGameMessage& m) { s.HandleMessage(&m); }
    void TakeTurn(int seat) { Apply(SeatCommand(KaGameMessage::SvrCommandPlyrTakeTurn, seat)); }
    // A move followed by the take-turn command that the server sends after it.
    void Move(const KaGameMessage& m)
    {
        Apply(m);
        TakeTurn(s.m_iCurrentSeat);
    }
    std::string Now() const { return KaGameStateDigest::Describe(s); }
    // Every line but the first, which holds the turn owner and the undo count that a snapshot
    // does not carry.
    static std::string Pieces(const std::string& text) { return text.substr(text.find('\n')); }

    RecordingSink sink;
    ClientState s;
};
} // namespace

TEST_F(Undo, UndoAfterTheFirstCommandChangesOnlyTheFlag)
{
    ASSERT_EQ(s.GetUndoCount(), 1);
    const std::string before = Now();
    Apply(SeatMove(KaGameMessage::PlyrMoveUndo, 1));
    EXPECT_TRUE(s.m_bNoCapture);
    s.m_bNoCapture = false;
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 undoes last move."});
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x5534DED4});
}

TEST_F(Undo, UndoReturnsToTheStateBeforeTheLastMove)
{
    Move(rulestest::MainBoard(1, L::FactoryFighters, H("p1l0")));
    s.GetPlayer(1)->bMayPlace = true;
    TakeTurn(1);
    const int undoAfterFirst = s.GetUndoCount();
    // The state after the first move, as its snapshot recorded it.
    const std::string afterFirst = KaGameStateDigest::Describe(*static_cast<KaGameStateUndo*>(s.m_UndoStack.BackItem()));
    Move(rulestest::MainBoard(1, L::MineCake, H("p1l1")));
    Apply(SeatMove(KaGameMessage::PlyrMoveUndo, 1));
    EXPECT_EQ(s.GetPlayer(1)->iYellowcake, 0);
    EXPECT_EQ(s.GetPlayer(1)->iFighters, 3);
    EXPECT_TRUE(Worker(s, "p1l1").IsFree());
    EXPECT_FALSE(s.m_BoardLocations.FindByType(L::MineCake)->bOccupied);
    EXPECT_TRUE(Pieces(Now()) == Pieces(afterFirst));

    // The take-turn command that follows captures nothing; the next move clears the flag.
    const int count = s.GetUndoCount();
    TakeTurn(1);
    EXPECT_EQ(s.GetUndoCount(), count);
    EXPECT_EQ(count, undoAfterFirst);
    Apply(rulestest::MainBoard(1, L::FactoryBombers, H("p1l1")));
    EXPECT_FALSE(s.m_bNoCapture);
}

TEST_F(Undo, RestartReturnsToTheStartOfTheTurnAndKeepsTheObjects)
{
    const std::string start = Now();
    const KaGameBitPlayer* player = s.GetPlayer(1);
    const KaGameBitWorker* worker = &Worker(s, "p1l0");
    const KaGameBitBoardLocation* loc = s.m_BoardLocations.FindByType(L::FactoryMoneyShared);
    Move(rulestest::MainBoard(1, L::FactoryMoneyShared, H("p1l0")));
    s.GetPlayer(1)->bMayPlace = true;
    TakeTurn(1);
    Move(rulestest::MainBoard(1, L::Espionage, H("p1l1")));
    Move(SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, 1));
    ASSERT_EQ(s.GetUndoCount(), 5);

    Apply(SeatMove(KaGameMessage::PlyrMoveRestartTurn, 1));
    EXPECT_EQ(s.GetUndoCount(), 1);
    EXPECT_TRUE(s.m_bNoCapture);
    s.m_bNoCapture = false;
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(s.GetPlayer(1), player);
    EXPECT_EQ(&Worker(s, "p1l0"), worker);
    EXPECT_EQ(s.m_BoardLocations.FindByType(L::FactoryMoneyShared), loc);
    EXPECT_TRUE(sink.HasHud("P1 resets turn."));
    EXPECT_EQ(sink.Sounds().back(), 0x85EAF3E6u);
}

TEST_F(Undo, AnotherSeatsTurnDropsThePreviousSnapshots)
{
    Move(rulestest::MainBoard(1, L::FactoryFighters, H("p1l0")));
    ASSERT_EQ(s.GetUndoCount(), 2);
    TakeTurn(2);
    EXPECT_EQ(s.GetUndoCount(), 1);
    EXPECT_EQ(s.m_iTurnOwner, 2);
}

TEST_F(Undo, SnapshotsKeptFromAnEarlierTurnHoldTheStateTheyWereTakenFrom)
{
    // Seat 1's snapshots leave the stack when seat 2's turn starts; seat 2's are made from them.
    Move(rulestest::MainBoard(1, L::FactoryFighters, H("p1l0")));
    s.GetPlayer(1)->bMayPlace = true;
    TakeTurn(1);
    Move(rulestest::MainBoard(1, L::MineCake, H("p1l1")));
    ASSERT_EQ(s.GetUndoCount(), 4);
    TakeTurn(2);
    const std::string start2 = Now();
    Move(rulestest::MainBoard(2, L::FactoryMoneyShared, H("p2l0")));
    s.GetPlayer(2)->bMayPlace = true;
    TakeTurn(2);
    Move(SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, 2));
    ASSERT_EQ(s.GetUndoCount(), 4);
    // The last one, taken just now, reads as a fresh copy of the state does.
    const std::string last = KaGameStateDigest::Describe(*static_cast<KaGameStateUndo*>(s.m_UndoStack.BackItem()));
    KaGameStateUndo fresh;
    fresh.MakeCopy(s);
    EXPECT_EQ(last, KaGameStateDigest::Describe(fresh));

    Apply(SeatMove(KaGameMessage::PlyrMoveRestartTurn, 2));
    s.m_bNoCapture = false;
    EXPECT_EQ(Now(), start2);
}

TEST_F(Undo, SnapshotsAreSilentPassiveCopiesWithTheSameSeats)
{
    const KaGameStateUndo& snap = *static_cast<KaGameStateUndo*>(s.m_UndoStack.FrontItem());
    EXPECT_EQ(snap.m_uClientId, 0u);
    EXPECT_EQ(snap.m_pOwningClient, nullptr);
    EXPECT_EQ(snap.GetNumPlayers(), 3);
    for (int seat = 1; seat <= 3; ++seat)
    {
        ASSERT_NE(snap.GetPlayer(seat), nullptr);
        EXPECT_EQ(snap.GetPlayer(seat)->iSeat, seat);
        EXPECT_NE(snap.GetPlayer(seat)->AsPlayerDumb(), nullptr);
        EXPECT_EQ(snap.GetPlayer(seat)->pGameState, &snap);
    }
    EXPECT_TRUE(Pieces(KaGameStateDigest::Describe(snap)) == Pieces(Now()));
}
