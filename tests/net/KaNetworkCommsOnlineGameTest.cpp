// A whole game through the real relay: the host process runs the server and one client, a joining
// process (forked) runs its own client; seeded movers play both seats. At the end the server's and
// both clients' game states agree, also when the relay misbehaves or a stranger attacks the game,
// and under PHP's built-in server as behind nginx and php-fpm.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KaCurl.h"
#include "KaGameBitPlayerDumb.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetLogSink.h"
#include "KaNetworkCommsOnline.h"
#include "RelayProcess.h"
#include "RelayRequests.h"
#include "RulesTestKit.h"
#include "RyRandomFast.h"

namespace
{

const char* const kGameName = "relaytestgame";
const float kFrame = 1.0f / 60.0f;

KaGameBitPlayer* MakeSeatStandIn() { return new KaGameBitPlayerDumb; }

// The online transport of one process, which also plays this process's seats: when its client
// has applied a server command for one of them, a seeded mover answers it, as a seat player would.
class PlayingComms : public KaNetworkCommsOnline
{
public:
    explicit PlayingComms(std::uint32_t moverSeed) : m_uMoverSeed(moverSeed) {}

    void RemoveAndDeleteMessageForClient(KaGameMessage* pMsg) override
    {
        KaGameClient* pClient = KaGameGlobals::GetFirstClient();
        if (pMsg && pClient && pMsg->ServerId == pClient->GetServerId() && pMsg->ClientId == pClient->GetClientId())
            Watch(*pClient, *pMsg);
        KaNetworkCommsOnline::RemoveAndDeleteMessageForClient(pMsg);
    }

    // Hands the moves found this frame to the client, which numbers and sends them.
    void SendMoves()
    {
        KaGameClient* pClient = KaGameGlobals::GetFirstClient();
        for (KaGameMessage& m : m_Moves)
            pClient->SendMessageToServer(m);
        m_Moves.clear();
    }

    bool bGameOver = false;
    // Sends, once, a move for a seat that another process holds.
    bool bForgeOnce = false;
    bool bForged = false;

private:
    void Watch(KaGameClient& client, const KaGameMessage& msg)
    {
        if (msg.MsgType == KaGameMessage::SvrCommandSeatAssignment &&
            static_cast<std::uint32_t>(msg.GetInt(0)) == client.GetClientId())
        {
            const int seat = msg.GetInt(2);
            m_Movers.emplace(seat, rulestest::RandomMover(m_uMoverSeed * 7919u + static_cast<std::uint32_t>(seat)));
        }
        if (msg.MsgType == KaGameMessage::SvrCommandGameOver)
            bGameOver = true;
        if (msg.MsgType < KaGameMessage::SvrCommandPlyrTakeTurn || msg.MsgType > KaGameMessage::SvrCommandPlyrPickBombDesign)
            return;
        const int seat = msg.GetInt(0);
        auto mover = m_Movers.find(seat);
        KaGameMessage move;
        if (mover != m_Movers.end())
        {
            if (mover->second.Answer(*client.GetGameState(), msg, move))
                m_Moves.push_back(move);
        }
        else if (bForgeOnce && !bForged && msg.MsgType == KaGameMessage::SvrCommandPlyrTakeTurn)
        {
            bForged = true;
            KaGameMessage forged(0, 0, KaGameMessage::PlyrMoveEndTurn);
            forged.AddInt(seat);
            m_Moves.push_back(forged);
        }
    }

    std::uint32_t m_uMoverSeed;
    std::map<int, rulestest::RandomMover> m_Movers;
    std::vector<KaGameMessage> m_Moves;
};

struct ServerLines : KaNetLogSink
{
    void ServerConsoleLine(const char* pText) override { lines.push_back(pText); }
    void HudLogLine(const char* pText, std::uint8_t, std::uint8_t, std::uint8_t) override
    {
        drops += std::string(pText) == KaNetworkCommsOnline::kDroppedLine;
    }
    std::vector<std::string> lines;
    int drops = 0;
};

void SetUpProcess(const std::string& relayUrl, std::uint32_t idSeed, std::uint32_t moverSeed)
{
    rulestest::UseShippedTables();
    KaGameState::SetPlayerMakers(nullptr, &MakeSeatStandIn, nullptr);
    RyRandomFast::GetGlobal().Seed(idSeed);
    KaCurl::CreateInstance();
    g_pKaCurl->SetEndpoint(relayUrl);
    g_pKaCurl->SetTimeouts(3000, 3000);
    KaGameGlobals::SetNetworkComms(new PlayingComms(moverSeed));
}

PlayingComms& Comms() { return *static_cast<PlayingComms*>(KaGameGlobals::GetNetworkComms()); }

// One frame as the in-game state runs it.
void Frame()
{
    g_pKaCurl->Update();
    KaGameGlobals::Update(kFrame);
    Comms().SendMoves();
    // The game runs at 60 frames a second; here frames run flat out, but leave the relay the CPU
    // while a request is out.
    if (g_pKaCurl->IsTransferInFlight())
        std::this_thread::sleep_for(std::chrono::microseconds(300));
}

std::string Describe(const KaGameState& s) { return KaGameStateDigest::Describe(s); }

// The joining process: asks the relay for the game, connects, plays its seat, writes its state.
[[noreturn]] void RunJoiner(const std::string& relayUrl, const std::string& outPath, bool bForge)
{
    SetUpProcess(relayUrl, 0x10000u + static_cast<std::uint32_t>(::getpid()), 2);
    Comms().bForgeOnce = bForge;
    ServerLines lines;
    KaNetLogSink::Set(&lines);
    // Wait for the host's game to exist, as the game-name window does.
    struct Status : KaCurl::Listener
    {
        void OnCurlDataReceived(const std::string& reply) override { text = reply; }
        std::string text;
    } status;
    g_pKaCurl->AddListener(&status);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(900);
    char query[96];
    std::snprintf(query, sizeof query, "Operation=GetServerStatus&ServerId=%x", KaGameServer::IdFromName(kGameName));
    while (status.text != "ServerStatus=lobby" && std::chrono::steady_clock::now() < deadline)
    {
        g_pKaCurl->Get(query);
        g_pKaCurl->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    g_pKaCurl->RemoveListener(&status);

    KaGameClient* pClient = KaGameGlobals::CreateClient();
    pClient->ConnectToServer(kGameName);
    pClient->RequestSeatAiEasy();
    while (!Comms().bGameOver && std::chrono::steady_clock::now() < deadline)
        Frame();
    // The game is over; a little longer so the last sends leave.
    for (int i = 0; i < 200; ++i)
        Frame();
    {
        std::ofstream out(outPath);
        out << Describe(*pClient->GetGameState());
    }
    // Nobody left: a report that someone did is a fault too.
    const int code = !Comms().bGameOver ? 3 : lines.drops > 0 ? 4 : 0;
    KaGameGlobals::Deinit();
    KaCurl::DeleteInstance();
    ::_exit(code);
}

struct GameCase
{
    const char* name;
    const char* faults;
    bool forge;
    bool flood;
    nettest::RelayHost host;
};

// Test names carry the case; a failure need not print its bytes.
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class OnlineGame : public ::testing::TestWithParam<GameCase>
{
};

TEST_P(OnlineGame, HostAndJoinerPlayToTheSameEnd)
{
#if defined(__SANITIZE_ADDRESS__)
    // One message per poll cycle makes a whole game take minutes under the sanitizers; there the
    // clean game and the transport's own fault tests run, the faulted and the flooded game only in
    // plain builds.
    if (*GetParam().faults != '\0' || GetParam().flood)
        GTEST_SKIP() << "the faulted and the flooded whole game run in the plain build";
#endif
    nettest::RelayProcess relay({{"REDELIVER_AFTER", "0.2"}, {"DROP_AFTER", "60"}, {"FAULTS", GetParam().faults}},
                                false, GetParam().host);
    ASSERT_TRUE(relay.Running()) << nettest::RelayHostName(GetParam().host) << " relay did not start";
    const std::string joinerOut = relay.Dir() + "/joiner.txt";

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = ::getpid();
    const pid_t joiner = ::fork();
    ASSERT_GE(joiner, 0);
    if (joiner == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        RunJoiner(relay.Url(), joinerOut, GetParam().forge);
    }

    ServerLines serverLines;
    KaNetLogSink::Set(&serverLines);
    SetUpProcess(relay.Url(), 0xA11CEu, 1);
    std::unique_ptr<nettest::RelayStranger> stranger;
    if (GetParam().flood)
        stranger = std::make_unique<nettest::RelayStranger>(relay.Url(), KaGameServer::IdFromName(kGameName));
    KaGameServer* pServer = KaGameGlobals::CreateServer(kGameName);
    KaGameClient* pClient = KaGameGlobals::CreateClient();
    pClient->ConnectToServer(kGameName);
    pClient->RequestSeatAiEasy();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(900);
    bool started = false;
    int status = -1;
    bool joinerDone = false;
    while (std::chrono::steady_clock::now() < deadline && !(Comms().bGameOver && joinerDone))
    {
        Frame();
        if (!started && pServer->GetGameState()->GetNumPlayers() == 2)
        {
            KaGameMessage start(pServer->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
            KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
            started = true;
        }
        if (!joinerDone && ::waitpid(joiner, &status, WNOHANG) == joiner)
            joinerDone = true;
    }
    if (!joinerDone)
    {
        ::kill(joiner, SIGKILL);
        ::waitpid(joiner, &status, 0);
    }
    if (stranger)
    {
        stranger->Stop();
        EXPECT_GT(stranger->StartsTried(), 0) << "the stranger tried the host's start in the lobby";
        EXPECT_GT(stranger->Count(403), 0);
        EXPECT_GT(stranger->Count(429), 0);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(serverLines.drops, 0) << "nobody left";
    EXPECT_TRUE(Comms().bGameOver) << "the host's client saw no end";
    EXPECT_TRUE(joinerDone && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the joiner saw no end (3) or was told a player left (4): " << WEXITSTATUS(status);

    std::ifstream in(joinerOut);
    std::stringstream joinerState;
    joinerState << in.rdbuf();
    EXPECT_EQ(KaGameStateDigest::FirstDifference(*pServer->GetGameState(), *pClient->GetGameState()), "");
    EXPECT_EQ(Describe(*pClient->GetGameState()), joinerState.str()) << "the joiner's replica differs";

    int refusedForgeries = 0;
    for (const std::string& line : serverLines.lines)
        refusedForgeries += line.find("refused message type 27") != std::string::npos;
    EXPECT_EQ(refusedForgeries, GetParam().forge ? 1 : 0);

    KaGameGlobals::Deinit();
    KaCurl::DeleteInstance();
    KaNetLogSink::Set(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Relay, OnlineGame,
                         ::testing::Values(GameCase{"CleanWithAForgedMove", "", true, false, nettest::RelayHost::Local},
                                           GameCase{"Faults", "slow=2:0.05,refuse=2,error=2,drop=2,dup=3,garbage=2",
                                                    false, false, nettest::RelayHost::Local},
                                           GameCase{"FloodedByAStranger", "", false, true, nettest::RelayHost::Local},
                                           GameCase{"HostedCleanWithAForgedMove", "", true, false, nettest::RelayHost::Hosted}),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

} // namespace
