// All-computer games through the game server, a client and the offline transport: every level
// alone and mixed, two to five seats, many master seeds; each game reaches a winner with no
// stall and with the client's replica in the server's state, and the same seed and seats give
// the same message stream.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "BoCsvOut.h"
#include "KaAiPlayers.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace
{
enum Level
{
    Easy,
    Medium,
    Level2,
};

struct AiGame
{
    std::vector<Level> seats;
    std::uint32_t seed;
};

// Test names carry the case; the listing need not print its bytes.
void PrintTo(const AiGame&, std::ostream* os) { *os << "case"; }


struct Outcome
{
    bool won = false;
    int frames = 0;
    int winner = -1;
    int rounds = 0;
    std::string log;
    // Where the client's replica differs from the server's state at the end, "" when it agrees.
    std::string difference;
};

constexpr int kMaxFrames = 600000;
#ifdef VORSTAL_SANITIZED
// The instrumented build checks memory on a few games; the plain build plays the full matrix.
constexpr int kSeedsPerLineup = 3;
#else
constexpr int kSeedsPerLineup = 20;
#endif

// Plays one seeded game to its end; the server's message log is the stream.
Outcome Play(const AiGame& game)
{
    KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
    KaAiPlayers::Register();
    KaGameGlobals::CreateNetworkCommsOffline();
    KaGameServer* server = KaGameGlobals::CreateServerForLoadGame(0x5EA7, game.seed);
    KaGameClient* client = KaGameGlobals::CreateClient();
    client->ConnectToServer("");
    for (Level l : game.seats)
    {
        if (l == Easy)
            client->RequestSeatAiEasy();
        else if (l == Medium)
            client->RequestSeatAiMedium();
        else
            client->RequestSeatAiMediumLevel2();
    }
    KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
    KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);

    Outcome out;
    const KaGameState& s = *server->GetGameState();
    while (out.frames < kMaxFrames && s.m_iWinner <= 0)
    {
        KaGameGlobals::Update(1.0f / 60.0f);
        ++out.frames;
    }
    out.won = s.m_iWinner > 0;
    out.winner = s.m_iWinner;
    out.rounds = s.m_iRound;
    // The client applies the server's last commands a few frames later. Its computer seats step
    // the replica's own generator, so the generator words stay out of the comparison.
    const KaGameState& replica = *client->GetGameState();
    for (int i = 0; i < 600 && replica.m_iWinner != s.m_iWinner; ++i)
        KaGameGlobals::Update(1.0f / 60.0f);
    KaGameStateDigest::Options rules;
    rules.bIncludeGenerator = false;
    out.difference = KaGameStateDigest::FirstDifference(s, replica, rules);
    // The accepted stream: every row of the server's message log, cell by cell.
    // The accepted stream: every message row of the server's log, without the client id (a
    // fresh random id in each run).
    const RyList& rows = server->GetMessageLog().GetRows();
    for (RyList::Node* r = rows.First(); r != rows.End(); r = r->pNext)
    {
        if (r == rows.First())
            continue;
        int column = 0;
        static_cast<RyList*>(r->pItem)->ForEach<BoCsvOut::Cell>([&](BoCsvOut::Cell* c) {
            if (column++ != 1)
                out.log += std::to_string(c->iValue) + ",";
        });
        out.log += "\n";
    }
    KaGameGlobals::Deinit();
    KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
    return out;
}

class AiGames : public ::testing::TestWithParam<AiGame>
{
};

TEST_P(AiGames, ReachesAWinner)
{
    const Outcome o = Play(GetParam());
    EXPECT_TRUE(o.won) << "no winner after " << o.frames << " frames, round " << o.rounds;
    EXPECT_EQ(o.difference, "") << "the client's replica left the server's state";
}

std::string Name(const ::testing::TestParamInfo<AiGame>& info)
{
    static const char* const kNames[3] = {"Easy", "Medium", "Level2"};
    std::string n;
    for (Level l : info.param.seats)
        n += kNames[l];
    return n + "_" + std::to_string(info.param.seed);
}

std::vector<AiGame> Games(std::vector<std::vector<Level>> lineups, int seeds)
{
    std::vector<AiGame> out;
    for (const auto& l : lineups)
        for (int i = 1; i <= seeds; ++i)
            out.push_back({l, static_cast<std::uint32_t>(i * 7919)});
    return out;
}
} // namespace

// Each level alone and mixed, for two to five seats, twenty master seeds each.
INSTANTIATE_TEST_SUITE_P(
    Lineups, AiGames,
    ::testing::ValuesIn(Games({{Easy, Easy},
                               {Medium, Medium},
                               {Level2, Level2},
                               {Easy, Medium},
                               {Easy, Easy, Easy},
                               {Medium, Medium, Medium},
                               {Level2, Level2, Level2},
                               {Medium, Level2, Easy},
                               {Easy, Easy, Easy, Easy},
                               {Medium, Medium, Medium, Medium},
                               {Level2, Level2, Level2, Level2},
                               {Level2, Easy, Medium, Easy},
                               {Easy, Easy, Easy, Easy, Easy},
                               {Medium, Medium, Medium, Medium, Medium},
                               {Level2, Level2, Level2, Level2, Level2},
                               {Medium, Level2, Medium, Easy, Level2}},
                              kSeedsPerLineup)),
    Name);

TEST(AiGameStream, SameSeedAndSeatsGiveTheSameStream)
{
    const AiGame game{{Medium, Level2, Easy}, 4242};
    const Outcome a = Play(game);
    const Outcome b = Play(game);
    ASSERT_TRUE(a.won);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.log, b.log);
}
