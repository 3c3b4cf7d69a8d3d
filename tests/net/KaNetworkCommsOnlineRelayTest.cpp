// Two online transports talk through the real relay, also while it slows, fails, cuts, repeats
// and garbles its replies: every message arrives once and in order.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <thread>
#include <string>
#include <vector>

#include "KaCurl.h"
#include "KaGameMessage.h"
#include "KaNetLogSink.h"
#include "KaNetworkCommsOnline.h"
#include "LoopbackHttpServer.h"
#include "RelayProcess.h"

namespace
{

// Answers the transport's two questions about local ends from fixed values, so one test process
// can hold a host's and a joiner's transport side by side without any game objects.
class EndsOnline : public KaNetworkCommsOnline
{
public:
    // A process that hosts the server, or runs a client, or both.
    EndsOnline(std::uint32_t serverId, bool bServer, bool bClient, std::uint32_t clientId)
        : m_uServer(serverId), m_bServer(bServer), m_bClient(bClient), m_uClient(clientId)
    {
    }

protected:
    // 0 stands for no local server, so a host in these tests needs a nonzero id.
    std::uint32_t LocalServerId() const override { return m_bServer ? m_uServer : 0; }
    // Both ids are written even when there is no client; only the return value tells the caller
    // whether they count.
    bool LocalClient(std::uint32_t& serverId, std::uint32_t& clientId) const override
    {
        serverId = m_uServer;
        clientId = m_uClient;
        return m_bClient;
    }

private:
    std::uint32_t m_uServer;
    bool m_bServer;
    bool m_bClient;
    std::uint32_t m_uClient;
};

struct FaultCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters that gtest allows there, such as letters and digits.
    const char* name;
    const char* faults;
};

// Test names carry the case; a failure need not print its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class OnlineThroughRelay : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(OnlineThroughRelay, EveryMessageArrivesOnceAndInOrder)
{
    nettest::RelayProcess relay({{"REDELIVER_AFTER", "0.3"}, {"FAULTS", GetParam().faults}});
    ASSERT_TRUE(relay.Running());
    KaCurl::CreateInstance();
    g_pKaCurl->SetEndpoint(relay.Url());
    g_pKaCurl->SetTimeouts(2000, 2000);
    const std::uint32_t server = 0x5e12, client = 0xc1;
    {
        EndsOnline host(server, true, false, 0);
        EndsOnline joiner(server, false, true, client);
        const int kCount = 20;
        for (int i = 0; i < kCount; ++i)
        {
            KaGameMessage m(server, client, KaGameMessage::PlyrMovePlaceOnMainBoard);
            m.MsgNumber = i;
            m.AddInt(i * 3);
            joiner.SendMessageToServer(m);
        }
        // The relay holds a client's moves once its host has answered it, as after a connect.
        KaGameMessage welcome(server, client, KaGameMessage::SvrCommandAddCli);
        welcome.MsgNumber = 0;
        host.SendMessageToClient(welcome);
        std::vector<int> atHost, atJoiner;
        int replies = 1;
        const bool done = nettest::PumpUntil(
            [&] {
                g_pKaCurl->Update();
                host.Update(1.0f / 60.0f);
                joiner.Update(1.0f / 60.0f);
                if (KaGameMessage* pIn = host.GetNextMessageForServer(server))
                {
                    atHost.push_back(pIn->GetInt(0));
                    KaGameMessage out(server, client, KaGameMessage::SvrCommandPlyrTakeTurn);
                    out.MsgNumber = replies++;
                    out.AddInt(pIn->GetInt(0) + 1);
                    host.SendMessageToClient(out);
                    host.RemoveAndDeleteMessageForServer(pIn);
                }
                if (KaGameMessage* pIn = joiner.GetNextMessageForClient(server, client))
                {
                    if (pIn->MsgType != KaGameMessage::SvrCommandAddCli)
                        atJoiner.push_back(pIn->GetInt(0));
                    joiner.RemoveAndDeleteMessageForClient(pIn);
                }
            },
            [&] { return static_cast<int>(atJoiner.size()) >= kCount; }, 90000);
        EXPECT_TRUE(done) << "host took " << atHost.size() << ", joiner took " << atJoiner.size();
        std::vector<int> wantHost, wantJoiner;
        for (int i = 0; i < kCount; ++i)
        {
            wantHost.push_back(i * 3);
            wantJoiner.push_back(i * 3 + 1);
        }
        EXPECT_EQ(atHost, wantHost);
        EXPECT_EQ(atJoiner, wantJoiner);
    }
    KaCurl::DeleteInstance();
}

INSTANTIATE_TEST_SUITE_P(Faults, OnlineThroughRelay,
                         ::testing::Values(FaultCase{"Clean", ""}, FaultCase{"SlowReplies", "slow=30:0.1"},
                                           FaultCase{"Http500BeforeWork", "refuse=25"},
                                           FaultCase{"Http500AfterWork", "error=25"},
                                           FaultCase{"CutMidReply", "drop=25"}, FaultCase{"Repeats", "dup=30"},
                                           FaultCase{"Garbage", "garbage=20"},
                                           FaultCase{"Everything", "slow=5:0.05,refuse=8,error=8,drop=8,dup=8,garbage=8"}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Counts a HUD line only if both its text and its pure red colour match, so the right words in
// another colour leave the count alone.
struct DropWatch : KaNetLogSink
{
    void HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b) override
    {
        if (std::string(pText) == KaNetworkCommsOnline::kDroppedLine && r == 255 && g == 0 && b == 0)
            ++drops;
    }
    int drops = 0;
};

// A joining process that stops polling is reported by the keep-alive; the host goes on.
TEST(OnlineThroughRelayKeepAlive, ASilentPlayerIsReportedInRed)
{
    // Long against a whole polling cycle on a loaded machine, so the players that go on polling
    // are never silent that long.
    nettest::RelayProcess relay(std::map<std::string, std::string>{{"DROP_AFTER", "5"}});
    ASSERT_TRUE(relay.Running());
    DropWatch watch;
    KaNetLogSink::Set(&watch);
    KaCurl::CreateInstance();
    g_pKaCurl->SetEndpoint(relay.Url());
    {
        EndsOnline host(0x77, true, true, 0x1);
        auto joiner = std::make_unique<EndsOnline>(0x77, false, true, 0x2);
        // A player counts for the keep-alive once it has taken its host's answer to its connect.
        KaGameMessage connect(0x77, 0x2, KaGameMessage::CliConnect);
        joiner->SendMessageToServer(connect);
        KaGameMessage welcome(0x77, 0x2, KaGameMessage::SvrCommandAddCli);
        host.SendMessageToClient(welcome);
        // A second of game time per frame, so the keep-alive asks every cycle.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
            {
                g_pKaCurl->Update();
                host.Update(1.0f);
                if (joiner)
                    joiner->Update(1.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        // Past the drop time, so a live player wrongly reported would show.
        const auto pastDrop = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        frames(200);
        while (std::chrono::steady_clock::now() < pastDrop)
            frames(1);
        EXPECT_EQ(watch.drops, 0) << "everyone polls";
        joiner.reset();
        EXPECT_TRUE(nettest::PumpUntil([&] { frames(1); }, [&] { return watch.drops >= 2; }, 60000))
            << "reported each time the relay says so";
    }
    KaCurl::DeleteInstance();
    KaNetLogSink::Set(nullptr);
}

} // namespace
