// Whole games between seeded random movers: every game ends with a winner, the server and its
// clients agree after every message, and a seed always gives the same message stream.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;

namespace
{
struct GameCase
{
    int players;
    std::uint32_t seed;
};

class WholeGame : public ::testing::TestWithParam<GameCase>
{
};

// The limit counts Step calls, each making one ServerUpdate call, not moves or turns. Reaching it
// makes PlayToEnd return false with its step-limit text in failure.
constexpr int kMaxSteps = 400000;
} // namespace

TEST_P(WholeGame, EndsWithAWinnerAndEveryStateAgrees)
{
    const GameCase c = GetParam();
    LockstepGame game(c.players, c.seed);
    // Agreement is checked inside PlayToEnd, since Step compares digests as messages are
    // delivered; the lines after it only look at the result.
    ASSERT_TRUE(game.PlayToEnd(kMaxSteps)) << game.failure;
    const KaGameBitPlayer* winner = game.server.GetWinner();
    // An assert rather than an expect, because the next lines read through the pointer.
    ASSERT_NE(winner, nullptr);
    EXPECT_GE(winner->iScore, game.server.GetPointsToWin());
    EXPECT_EQ(game.server.m_iWinner, winner->iSeat);
    EXPECT_EQ(game.client.m_iWinner, winner->iSeat);
    EXPECT_EQ(game.stream.back().MsgType, KaGameMessage::SvrCommandGameOver);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame,
                         ::testing::Values(GameCase{2, 1}, GameCase{2, 0xBEEF}, GameCase{3, 7}, GameCase{3, 99},
                                           GameCase{4, 12345}, GameCase{4, 4}, GameCase{5, 555},
                                           GameCase{5, 0xDEAD}));

TEST(WholeGameStream, SameSeedGivesTheSameMessageStream)
{
    LockstepGame a(4, 2024);
    LockstepGame b(4, 2024);
    ASSERT_TRUE(a.PlayToEnd(kMaxSteps)) << a.failure;
    ASSERT_TRUE(b.PlayToEnd(kMaxSteps)) << b.failure;
    // Sizes must match first, or the loop over a.stream could index past the end of b.stream.
    ASSERT_EQ(a.stream.size(), b.stream.size());
    for (std::size_t i = 0; i < a.stream.size(); ++i)
        ASSERT_TRUE(a.stream[i] == b.stream[i]) << "message " << i;
    EXPECT_EQ(KaGameStateDigest::Hash(a.server), KaGameStateDigest::Hash(b.server));
}

TEST(WholeGameStream, DifferentSeedsGiveDifferentGames)
{
    LockstepGame a(3, 1);
    LockstepGame b(3, 2);
    ASSERT_TRUE(a.PlayToEnd(kMaxSteps)) << a.failure;
    ASSERT_TRUE(b.PlayToEnd(kMaxSteps)) << b.failure;
    EXPECT_NE(KaGameStateDigest::Hash(a.server), KaGameStateDigest::Hash(b.server));
}

TEST(WholeGameStream, AQuietReplayOfTheStreamReachesTheSameStateWithoutSound)
{
    LockstepGame game(3, 4242);
    ASSERT_TRUE(game.PlayToEnd(kMaxSteps)) << game.failure;
    // Installed only after the live game is over, so it records nothing but the replay's own lines
    // and cues.
    RecordingSink sink;
    ClientState replay(0xC9);
    replay.m_bQuiet = true;
    // The seed and the player count must equal the live game's and be set before the first
    // message, as LockstepGame does for its own states.
    replay.SetMasterSeed(4242);
    for (int i = 0; i < 3; ++i)
        replay.AddPlayerDumb();
    for (const KaGameMessage& m : game.stream)
        replay.HandleMessage(&m);
    EXPECT_EQ(KaGameStateDigest::FirstDifference(replay, game.client), "");
    EXPECT_TRUE(sink.Sounds().empty());
    EXPECT_FALSE(sink.Hud().empty());
}
