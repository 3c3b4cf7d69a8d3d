// A person plays the seat of a joining machine through the real relay, from the first turn to the
// winner, against the host's computer seat. The host is a second process (its server and client,
// as the in-game state runs them, without a screen); the joining machine is the real root scene
// driven by a scripted person. At the end the host's server, the host's client and the joining
// client agree on every rules field.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "KaAiPlayers.h"
#include "KaConfigManager.h"
#include "KaCurl.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetworkComms.h"
#include "KaNetworkCommsOnline.h"
#include "KaUtils.h"
#include "PlayDigest.h"
#include "PlayDriver.h"
#include "RelayProcess.h"
#include "RyRandomFast.h"
#include "ScriptedPerson.h"
#include "../support/NeededTool.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr const char* kGameName = "joinedseatgame";
// Wall-clock limits: the whole game, and the host's start.
constexpr int kGameSeconds = 600;
constexpr int kHostReadySeconds = 60;
constexpr const char* kStatesSeparator = "\n=== client ===\n";

// Leaves the relay the processor while a request is out.
void YieldWhileInFlight()
{
    if (g_pKaCurl != nullptr && g_pKaCurl->IsTransferInFlight())
        std::this_thread::sleep_for(std::chrono::microseconds(300));
}

// The host: a server and a client with one easy computer seat, run frame by frame the way the
// in-game state runs them; the start goes out once a second seat is taken. Writes "ready" once its
// own seat is in (so the relay knows the game), and both states when the game is over and every
// message has left.
[[noreturn]] void RunHost(const std::string& relayUrl, const std::string& dir, std::uint32_t seed)
{
    KaUtils::SetDataRoot(VORSTAL_RESOURCES_DIR);
    KaConfigManager::CreateInstance();
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", seed);
    BoConfig::AppendStringToLine(g_pKaConfigManager->GetUserLayer().CreateLine("DebugWorldHash"), hex);
    KaAiPlayers::Register();
    RyRandomFast::GetGlobal().Seed(seed ^ 0x5EEDu);
    KaCurl::CreateInstance();
    g_pKaCurl->SetEndpoint(relayUrl);
    g_pKaCurl->SetTimeouts(3000, 3000);
    KaGameGlobals::CreateNetworkCommsOnline();
    KaGameServer* server = KaGameGlobals::CreateServer(kGameName);
    KaGameClient* client = KaGameGlobals::CreateClient();
    client->ConnectToServer(kGameName);
    client->RequestSeatAiEasy();

    const auto deadline = Clock::now() + std::chrono::seconds(kGameSeconds + kHostReadySeconds);
    bool ready = false;
    bool started = false;
    int code = 3;
    while (Clock::now() < deadline)
    {
        g_pKaCurl->Update();
        KaGameGlobals::Update(play::kDt);
        YieldWhileInFlight();
        const int players = server->GetGameState()->GetNumPlayers();
        if (!ready && players >= 1)
        {
            std::ofstream(dir + "/ready") << "ready\n";
            ready = true;
        }
        if (!started && players == 2)
        {
            KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
            start.MsgNumber = 0;
            KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
            started = true;
        }
        KaNetworkCommsOnline* comms = KaGameGlobals::GetNetworkComms()->AsOnline();
        if (server->GetGameState()->m_iWinner != -1 && client->GetGameState()->m_iWinner != -1 &&
            comms->GetOutgoingToClientCount() == 0 && comms->GetOutgoingToServerCount() == 0)
        {
            std::ofstream(dir + "/host.txt") << play::RulesDigest(*server->GetGameState()) << kStatesSeparator
                                             << play::RulesDigest(*client->GetGameState());
            KaGameStateDigest::Options options;
            options.bIncludeGenerator = false;
            char line[96];
            std::snprintf(line, sizeof line, "Game: winner %d, state %016llx", server->GetGameState()->m_iWinner,
                          static_cast<unsigned long long>(KaGameStateDigest::Hash(*server->GetGameState(), options)));
            std::ofstream(dir + "/winner.txt") << line;
            code = 0;
            break;
        }
    }
    // The joining machine may still be reading the last messages: stay reachable a little.
    for (int i = 0; i < 600; ++i)
    {
        g_pKaCurl->Update();
        KaGameGlobals::Update(play::kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    KaGameGlobals::Deinit();
    KaCurl::DeleteInstance();
    ::_exit(code);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class JoinedSeat : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_Host > 0)
        {
            ::kill(m_Host, SIGKILL);
            int status = 0;
            ::waitpid(m_Host, &status, 0);
        }
    }
    pid_t m_Host = -1;
};
} // namespace

TEST_F(JoinedSeat, APersonOnAJoiningMachinePlaysToTheEndAgainstTheHostsComputer)
{
    nettest::RelayProcess relay(std::map<std::string, std::string>{{"DROP_AFTER", "120"}});
    if (!relay.Running())
        VORSTAL_NEEDS("php to serve the relay");
    const std::uint32_t seed = 0x2468u;

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = ::getpid();
    m_Host = ::fork();
    ASSERT_GE(m_Host, 0);
    if (m_Host == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
        RunHost(relay.Url(), relay.Dir(), seed);
    }

    // The relay knows the game once the host's server has taken its own seat.
    const auto readyBy = Clock::now() + std::chrono::seconds(kHostReadySeconds);
    while (!std::filesystem::exists(relay.Dir() + "/ready") && Clock::now() < readyBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(relay.Dir() + "/ready")) << "the host never took its seat";

    play::Driver driver;
    if (!driver.Start(seed, {}))
    {
        if (driver.Error() == "no video driver")
            VORSTAL_NEEDS("a video driver");
        FAIL() << driver.Error();
    }
    // What the online setup screen leaves for a joined game; the game starts in the next frame.
    g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_ONLINE_JOIN;
    g_KaGameSetup.sOnlineGameName = kGameName;
    g_pKaCurl->SetEndpoint(relay.Url());

    play::ScriptedPerson person(driver, 2, seed * 31 + 2);
    const auto deadline = Clock::now() + std::chrono::seconds(kGameSeconds);
    auto frame = [&] {
        driver.Frame();
        YieldWhileInFlight();
    };
    while (play::Driver::Human(2) == nullptr && Clock::now() < deadline)
        frame();
    ASSERT_NE(play::Driver::Human(2), nullptr) << "the joining machine got no seat 2";
    EXPECT_EQ(play::Driver::Server(), nullptr);

    KaGameState* state = play::Driver::ClientState();
    // The game screen announces the winner with its replica's digest on standard output.
    ::testing::internal::CaptureStdout();
    while (state->m_iWinner == -1 && Clock::now() < deadline)
        if (!person.Act())
            frame();
    frame();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(state->m_iWinner, -1) << "no winner in time: " << person.Describe();
    EXPECT_GT(person.placements, 0);
    EXPECT_EQ(state->GetNumPlayers(), 2);

    int status = -1;
    while (Clock::now() < deadline + std::chrono::seconds(30) && ::waitpid(m_Host, &status, WNOHANG) == 0)
        frame();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the host saw no end";
    m_Host = -1;
    const std::string host = ReadFile(relay.Dir() + "/host.txt");
    const std::size_t split = host.find(kStatesSeparator);
    ASSERT_NE(split, std::string::npos);
    const std::string joining = play::RulesDigest(*state);
    EXPECT_EQ(host.substr(0, split), joining) << "the host's server and the joining client differ";
    EXPECT_EQ(host.substr(split + std::string(kStatesSeparator).size()), joining)
        << "the host's client and the joining client differ";
    const std::string winnerLine = ReadFile(relay.Dir() + "/winner.txt");
    EXPECT_FALSE(winnerLine.empty());
    EXPECT_NE(printed.find(winnerLine + "\n"), std::string::npos) << "the joining machine printed no " << winnerLine;
    std::printf("joined seat: winner %d, %d placements, windows %zu\n", state->m_iWinner, person.placements,
                person.windowsAnswered.size());
}
