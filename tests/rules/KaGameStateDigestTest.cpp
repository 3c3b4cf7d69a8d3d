// The state digest's generator switch: replicas with computer seats compare without the generator
// words, and nothing else drops out with them.
#include <gtest/gtest.h>

#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "RulesTestKit.h"

TEST(KaGameStateDigest, WithoutTheGeneratorOnlyItsWordsAreLeftOut)
{
    KaGameState s;
    rulestest::StartBareGame(s, 2, 0x51u);
    KaGameStateDigest::Options noRng;
    noRng.bIncludeGenerator = false;
    const std::uint64_t full = KaGameStateDigest::Hash(s);
    const std::uint64_t rules = KaGameStateDigest::Hash(s, noRng);
    EXPECT_EQ(KaGameStateDigest::Describe(s, noRng).find(" rng="), std::string::npos);

    s.m_Rng.NextFloat();
    EXPECT_NE(KaGameStateDigest::Hash(s), full);
    EXPECT_EQ(KaGameStateDigest::Hash(s, noRng), rules);

    ++s.m_iBribePile;
    EXPECT_NE(KaGameStateDigest::Hash(s, noRng), rules);
}
