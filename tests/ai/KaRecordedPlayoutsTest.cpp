// Seeded playouts on search copies keep the course they had when recorded: from a started game,
// every seat a random (or heuristic) playout player, the copy's own sequencer and handlers run to
// a winner. A change to the policies, the rules queries they ask, the order of their random draws
// or the copy's queues shows here as the first case whose digest or message count differs.
#include <gtest/gtest.h>

#include "KaGameStateDigest.h"
#include "KaGameStateMcts.h"
#include "RulesTestKit.h"

using namespace rulestest;

namespace
{
// A search copy that counts the commands and moves its server applies and forwards.
class CountingCopy : public KaGameStateMcts
{
public:
    void SendMessageToAllClients(KaGameMessage& msg) override
    {
        ++forwarded;
        KaGameStateMcts::SendMessageToAllClients(msg);
    }
    long forwarded = 0;
};

struct RecordedPlayouts
{
    int players;
    int mode;
    // Over the seeds 1..kSeeds: the summed message counts and a hash of the final digests.
    long messages;
    std::uint64_t digests;
};

constexpr std::uint32_t kSeeds = 16;
constexpr int kMaxSteps = 400000;

void PrintTo(const RecordedPlayouts& r, std::ostream* os) { *os << r.players << " seats, mode " << r.mode; }

class RecordedPlayoutGames : public ::testing::TestWithParam<RecordedPlayouts>
{
};
} // namespace

TEST_P(RecordedPlayoutGames, PlayAsRecorded)
{
    const RecordedPlayouts r = GetParam();
    UseShippedTables();
    long messages = 0;
    std::uint64_t digests = 0xCBF29CE484222325ull;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed)
    {
        ClientState real;
        real.SetMasterSeed(0x9A11 * seed);
        for (int i = 0; i < r.players; ++i)
            real.AddPlayerDumb();
        KaGameMessage start(0, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
        real.HandleMessage(&start);

        CountingCopy copy;
        copy.MakeCopy(real, r.mode);
        copy.m_iPhase = KaGameState::PhaseMoneyBonuses;
        int steps = 0;
        while (!copy.GetWinner() && steps < kMaxSteps)
        {
            copy.Simulate();
            ++steps;
        }
        ASSERT_NE(copy.GetWinner(), nullptr) << "seed " << seed;
        messages += copy.forwarded;
        KaGameStateDigest::Options all;
        all.bIncludePhase = true;
        all.bIncludePlayerStates = true;
        digests = (digests ^ KaGameStateDigest::Hash(copy, all)) * 0x100000001B3ull;
    }
    EXPECT_EQ(messages, r.messages);
    EXPECT_EQ(digests, r.digests);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedPlayoutGames,
                         ::testing::Values(RecordedPlayouts{2, KaGameStateMcts::PlayoutRandom, 15078, 0xE7CCB1B5E2F63731ull},
                                           RecordedPlayouts{5, KaGameStateMcts::PlayoutRandom, 19501, 0x9C394D5D6501A3CCull},
                                           RecordedPlayouts{2, KaGameStateMcts::PlayoutHeuristic, 8107, 0xE5819B33D9CD66CCull},
                                           RecordedPlayouts{5, KaGameStateMcts::PlayoutHeuristic, 12058,
                                                            0xA0430543E62D9EADull}));
