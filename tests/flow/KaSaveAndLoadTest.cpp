// A saved game and its load agree: quit at any frame of a game of two computer seats (moves in
// flight, the sequencer between steps) and the load rebuilds the state that the saved log leads to.
#include "GameScreenTestSupport.h"

using gamescreentest::GameScreenTest;

class SaveAndLoad : public GameScreenTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SaveAndLoad, TheLoadedDigestIsTheSavedOne)
{
    SetupOffline({"AiEasy", "AiEasy"});
    Enter();
    Frames(GetParam());
    KaGameServer* server = KaGameGlobals::GetServer();
    ASSERT_EQ(server->GetGameState()->m_iWinner, -1);
    // What leaving prints as the saved digest.
    server->SettleSequencer();
    ASSERT_TRUE(server->IsWaitingForMove());
    const std::uint64_t atSave = KaGameGlobals::RulesDigest(*server->GetGameState());
    Leave();
    KaGameGlobals::Deinit();

    SetupOffline({"AiEasy", "AiEasy"}, true);
    Enter();
    Frames(3);
    ASSERT_TRUE(screen.GetCore().IsGameStarted());
    EXPECT_EQ(KaGameGlobals::GetLoadedDigest(), atSave);
}

// Frames a few apart, so that the save falls on different steps of a turn's hand-over.
INSTANTIATE_TEST_SUITE_P(Frames, SaveAndLoad, ::testing::Values(300, 351, 352, 353, 354, 517, 733, 1001));
