// A saved game and its load agree: quit at any frame of a game of two computer seats (moves in
// flight, the sequencer between steps) and the load rebuilds the state that the saved log leads to.
#include "GameScreenTestSupport.h"

using gamescreentest::GameScreenTest;

// A game of two computer seats, left (which saves it) and started again from its saved game.
class SavedGameTest : public GameScreenTest, public ::testing::WithParamInterface<int>
{
protected:
    void StartGame()
    {
        SetupOffline({"AiEasy", "AiEasy"});
        Enter();
    }
    // True when the game is loaded and started on the screen.
    bool QuitAndContinue()
    {
        Leave();
        KaGameGlobals::Deinit();
        SetupOffline({"AiEasy", "AiEasy"}, true);
        Enter();
        Frames(3);
        return screen.GetCore().IsGameStarted();
    }
};

class SaveAndLoad : public SavedGameTest
{
};

TEST_P(SaveAndLoad, TheLoadedDigestIsTheSavedOne)
{
    StartGame();
    Frames(GetParam());
    KaGameServer* server = KaGameGlobals::GetServer();
    ASSERT_EQ(server->GetGameState()->m_iWinner, -1);
    // What leaving prints as the saved digest.
    server->SettleSequencer();
    ASSERT_TRUE(server->IsWaitingForMove());
    const std::uint64_t atSave = KaGameGlobals::RulesDigest(*server->GetGameState());
    ASSERT_TRUE(QuitAndContinue());
    EXPECT_EQ(KaGameGlobals::GetLoadedDigest(), atSave);
}

// Frames a few apart, so that the save falls on different steps of a turn's hand-over.
INSTANTIATE_TEST_SUITE_P(Frames, SaveAndLoad, ::testing::Values(300, 351, 352, 353, 354, 517, 733, 1001));

// A game saved while a computer seat decides outside its turn (an airstrike, its repairs, a bomb
// design) plays on after the load to its winner: a move a seat sends while the load still runs
// keeps its number, and the next move does not take the same one.
class SaveAtDecision : public SavedGameTest
{
};

TEST_P(SaveAtDecision, TheLoadedGamePlaysOnToAWinner)
{
    StartGame();
    bool reached = false;
    for (int i = 0; i < gamescreentest::kMaxFrames && !reached; ++i)
    {
        Frames(1);
        const KaGameServer* server = KaGameGlobals::GetServer();
        const KaGameState* state = server ? server->GetGameState() : nullptr;
        if (state == nullptr)
            continue;
        ASSERT_EQ(state->m_iWinner, -1) << "the game ended before the decision came";
        reached = state->m_iPhase == GetParam();
    }
    ASSERT_TRUE(reached);
    ASSERT_TRUE(QuitAndContinue());
    EXPECT_TRUE(PlayToWinner()) << "phase " << KaGameGlobals::GetServer()->GetGameState()->m_iPhase;
}

INSTANTIATE_TEST_SUITE_P(Phases, SaveAtDecision,
                         ::testing::Values(KaGameState::PhaseWaitAirstrike, KaGameState::PhaseWaitRepair,
                                           KaGameState::PhaseWaitBombDesign));
