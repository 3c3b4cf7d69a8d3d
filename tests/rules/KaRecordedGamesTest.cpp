// Seeded whole games keep the outcome they had when recorded: the final state's digest, the
// length and hash of the message stream and the hash of every log line and sound cue. A change that alters any rule's effect, the order of the
// random draws or a handler's bookkeeping shows here as the first seed that differs.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;

namespace
{
struct RecordedGame
{
    int players;
    std::uint32_t seed;
    std::size_t messages;
    std::uint64_t streamHash;
    std::uint64_t stateHash;
    std::uint64_t outputHash;
};

// 64-bit FNV-1a, fed bytes.
struct Fnv
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Byte(unsigned char b)
    {
        h ^= b;
        h *= 0x100000001B3ull;
    }
    void Word(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Text(const std::string& s)
    {
        for (char c : s)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
};

// Each message's kind and ints, in stream order.
std::uint64_t HashStream(const std::vector<KaGameMessage>& stream)
{
    Fnv f;
    auto mix = [&f](std::uint32_t v) { f.Word(v); };
    for (const KaGameMessage& m : stream)
    {
        mix(static_cast<std::uint32_t>(m.MsgType));
        mix(static_cast<std::uint32_t>(m.GetMsgLength()));
        for (int i = 0; i < m.GetMsgLength(); ++i)
            mix(static_cast<std::uint32_t>(m.GetInt(i)));
    }
    return f.h;
}

// Every line with its kind and seat, and every cue, in the order they came.
std::uint64_t HashOutput(const RecordingSink& sink)
{
    Fnv f;
    for (const RecordingSink::Entry& e : sink.entries)
    {
        f.Word(static_cast<std::uint32_t>(e.kind));
        f.Word(static_cast<std::uint32_t>(e.seat));
        f.Text(e.text);
        f.Word(e.sound);
    }
    return f.h;
}

class RecordedGames : public ::testing::TestWithParam<RecordedGame>
{
};
} // namespace

TEST_P(RecordedGames, PlayAsRecorded)
{
    const RecordedGame g = GetParam();
    RecordingSink sink;
    LockstepGame game(g.players, g.seed);
    ASSERT_TRUE(game.PlayToEnd(400000)) << game.failure;
    KaGameStateDigest::Options all;
    all.bIncludePhase = true;
    EXPECT_EQ(game.stream.size(), g.messages);
    EXPECT_EQ(HashStream(game.stream), g.streamHash);
    EXPECT_EQ(KaGameStateDigest::Hash(game.server, all), g.stateHash);
    EXPECT_EQ(HashOutput(sink), g.outputHash);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedGames,
                         ::testing::Values(
                             RecordedGame{2, 0x11, 1084, 0x713FCEF926C63590ull, 0x9BC0A196A5B7A6E8ull,
                                          0x8E178BDFB128189Aull},
                             RecordedGame{3, 0x2024, 909, 0x39CA8D64DDD687E6ull, 0x752978F20A986F4Dull,
                                          0x55C984490B2C3F83ull},
                             RecordedGame{4, 0x77, 1147, 0x874CEB1C6845B91Cull, 0x97D284AC83C6075Aull,
                                          0x590A7246D0CD5D75ull},
                             RecordedGame{5, 0xF00D, 1051, 0xCF6A555740427A6ull, 0x989E3BFCC9BC9995ull,
                                          0x35FD1A4A81831C87ull},
                             RecordedGame{5, 0x5EED, 1004, 0xB9D463FA1299A1C8ull, 0x7CAB5115A2B3DD57ull,
                                          0x6CBD96A73D02FB98ull}));
