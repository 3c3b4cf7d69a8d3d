// The online transport: its poll cycle's requests, its message text, and what each reply does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KaCurl.h"
#include "KaGameMessage.h"
#include "KaNetLogSink.h"
#include "KaNetworkCommsOnline.h"
#include "LoopbackHttpServer.h"

using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::LoopbackHttpServer;

namespace
{

// The transport with the local game ends set by the test.
class TestOnline : public KaNetworkCommsOnline
{
public:
    // Public, so that a test can set the local ends before it runs frames. The defaults describe a
    // process with neither a server nor a client.
    std::uint32_t uServerId = 0;
    bool bHasClient = false;
    std::uint32_t uClientServerId = 0;
    std::uint32_t uClientId = 0;

protected:
    std::uint32_t LocalServerId() const override { return uServerId; }
    bool LocalClient(std::uint32_t& serverId, std::uint32_t& clientId) const override
    {
        serverId = uClientServerId;
        clientId = uClientId;
        return bHasClient;
    }
};

struct LogLine
{
    // A copy of the text, so a recorded line stays valid whatever happens to the sender's buffer
    // after the call.
    std::string text;
    int r, g, b;
};

// Keeps what the player would see apart from console output, so a test can demand an empty HUD
// while diagnostics are still being written.
struct RecordingSink : KaNetLogSink
{
    void HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b) override
    {
        hud.push_back({pText, r, g, b});
    }
    void ConsoleLine(const char* pText) override { console.push_back(pText); }
    std::vector<LogLine> hud;
    std::vector<std::string> console;
};

KaGameMessage Msg(std::uint32_t server, std::uint32_t client, std::int32_t number, std::int32_t type,
                  std::vector<std::int32_t> ints)
{
    KaGameMessage m(server, client, type);
    m.MsgNumber = number;
    for (std::int32_t v : ints)
        m.AddInt(v);
    return m;
}

// Owns the sink, the loopback server and the transport, and fixes the order in which they come and
// go. Tests of whole cycles call Serve, then Comms, then RunCycle; tests of single replies need
// only Comms and hand the text straight to it.
class KaNetworkCommsOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaNetLogSink::Set(&sink);
        KaCurl::CreateInstance();
    }
    void TearDown() override
    {
        // The transport goes first, while the HTTP client still exists, and the server next. The
        // sink pointer is cleared last because the sink dies with the fixture.
        comms.reset();
        server.reset();
        KaCurl::DeleteInstance();
        KaNetLogSink::Set(nullptr);
    }

    // Must come before the first frame, since it points the HTTP client at the new server's
    // address.
    void Serve(LoopbackHttpServer::Responder responder)
    {
        server = std::make_unique<LoopbackHttpServer>(std::move(responder));
        g_pKaCurl->SetEndpoint(server->Url());
    }
    // Creates the transport on first use, after SetUp has made the HTTP client, and returns the
    // same one afterwards. Frame and RunCycle use the pointer unchecked, so a test has to call
    // this before them.
    TestOnline& Comms()
    {
        if (!comms)
            comms = std::make_unique<TestOnline>();
        return *comms;
    }
    // One frame as the game runs it: the HTTP client's pump, then the transport.
    void Frame(float dt)
    {
        g_pKaCurl->Update();
        comms->Update(dt);
    }
    // Runs frames until the transport has gone once round its cycle and the client is idle.
    void RunCycle(float firstDt = 0.0f)
    {
        // The cycle ends on the step it began with, so comparing steps alone would already succeed
        // at the start. The flag left makes sure that the step has moved away in between.
        const int start = comms->GetPollStep();
        bool left = false;
        float dt = firstDt;
        ASSERT_TRUE(nettest::PumpUntil(
            [&] {
                Frame(dt);
                // Only the first frame carries game time. The rest pass 0, so a cycle adds exactly
                // firstDt to the keep-alive clock however many frames the replies take.
                dt = 0.0f;
                left = left || comms->GetPollStep() != start;
            },
            [&] { return left && comms->GetPollStep() == start && !g_pKaCurl->IsTransferInFlight(); }));
        // Let the last reply arrive and be judged.
        ASSERT_TRUE(nettest::PumpUntil([&] { g_pKaCurl->Update(); }, [] { return !g_pKaCurl->IsTransferInFlight(); }));
    }
    // Lists the requests in the order the server recorded them. A GET carries its operation in the
    // target and a POST in the body, so each line shows the part that matters.
    std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const HttpRequest& r : server->Requests())
            out.push_back(r.method + " " + (r.method == "GET" ? r.target : r.body));
        return out;
    }

    RecordingSink sink;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<TestOnline> comms;
};

TEST_F(KaNetworkCommsOnlineTest, OneCycleSendsEveryStepAsWritten)
{
    Serve([](const HttpRequest& r) {
        // The reply mixes printf directives with a control character. The HUD check below expects
        // the directives unchanged and a blank in place of the \x01.
        if (r.target.find("GetWebServersOnConnectMessage") != std::string::npos)
            return HttpReply(200, "WebServersOnConnectMessage:Welcome %s %n\x01!");
        return HttpReply(200);
    });
    TestOnline& c = Comms();
    c.uServerId = 0x1a2b;
    c.bHasClient = true;
    c.uClientServerId = 0x1a2b;
    c.uClientId = 0x3c;
    c.SendMessageToServer(Msg(0x1a2b, 0x3c, 14, 27, {2}));
    c.SendMessageToClient(Msg(0x1a2b, KaGameMessage::kAllClients, 0, 9, {1}));
    c.PostGameStartedStatus();

    RunCycle(5.5f);
    // Comparing the whole list fixes the order of the steps as well as their text. Ids are written
    // in lower-case hex and the other numbers in decimal, so number 14 and kind 27 stay 14 and 27.
    const std::vector<std::string> expected = {
        "GET /Vorstal.php?Operation=GetNextMessageForServer&ServerId=1a2b",
        "GET /Vorstal.php?Operation=GetNextMessageForClient&ServerId=1a2b&ClientId=3c",
        "POST Operation=SendMessageToServer&ServerId=1a2b&ClientId=3c&Data=1a2b:3c:14:27:2:",
        "POST Operation=SendMessageToClient&ServerId=1a2b&ClientId=ffffffff&Data=1a2b:ffffffff:0:9:1:",
        "POST Operation=PostNewServerStatus&ServerId=1a2b&Data=game_started",
        "GET /Vorstal.php?Operation=GetWebServersOnConnectMessage",
        "GET /Vorstal.php?Operation=GetKeepAliveStatus&ServerId=1a2b&ClientId=3c",
    };
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(c.GetOutgoingToServerCount(), 0);
    EXPECT_EQ(c.GetOutgoingToClientCount(), 0);
    EXPECT_FALSE(c.IsGameStartedPending());
    // The keep-alive interval is five seconds: 5.5 seconds pay for one request and leave 0.5.
    EXPECT_NEAR(c.GetKeepAliveSeconds(), 0.5f, 1e-5f);
    // Has to be a fatal check, because the lines below index the first entry.
    ASSERT_EQ(sink.hud.size(), 1u);
    EXPECT_EQ(sink.hud[0].text, "Welcome %s %n !") << "relay text is shown as plain data";
    EXPECT_EQ(sink.hud[0].r * 65536 + sink.hud[0].g * 256 + sink.hud[0].b, 0xFFFF00);

    // The connect message is asked for once per transport; the next cycle only polls.
    const std::size_t before = server->Requests().size();
    RunCycle();
    // The two are the polls for the server and for the client. The send queues are empty, the
    // status flag is cleared, and 0.5 seconds is too little for another keep-alive.
    EXPECT_EQ(server->Requests().size(), before + 2);
}

TEST_F(KaNetworkCommsOnlineTest, WithoutLocalServerOrClientOnlyTheConnectMessageGoes)
{
    Serve([](const HttpRequest&) { return HttpReply(200); });
    TestOnline& c = Comms();
    c.PostGameStartedStatus();
    // Six seconds is past the keep-alive interval, yet no keep-alive may go out, as there is no
    // local end to ask for.
    RunCycle(6.0f);
    EXPECT_EQ(Requests(), std::vector<std::string>{"GET /Vorstal.php?Operation=GetWebServersOnConnectMessage"});
    EXPECT_FALSE(c.IsGameStartedPending()) << "the step clears the flag without a server";
}

TEST_F(KaNetworkCommsOnlineTest, KeepAliveOncePerCycleWithTheSurplusCarried)
{
    Serve([](const HttpRequest&) { return HttpReply(200); });
    TestOnline& c = Comms();
    c.bHasClient = true;
    c.uClientServerId = 0x77;
    c.uClientId = 0x1;
    int keepAlives = 0;
    // Counts afresh over all requests since the server started, so the expected values are running
    // totals, not numbers per cycle.
    auto count = [&] {
        keepAlives = 0;
        for (const std::string& r : Requests())
            keepAlives += r.find("GetKeepAliveStatus") != std::string::npos;
        return keepAlives;
    };
    // Twelve seconds would pay for two keep-alives, but a cycle sends at most one. The clock goes
    // from 12 to 7, then to 2 in the second cycle, and stays at 2 in the third, which sends none.
    RunCycle(12.0f);
    EXPECT_EQ(count(), 1);
    EXPECT_NEAR(c.GetKeepAliveSeconds(), 7.0f, 1e-5f);
    RunCycle();
    EXPECT_EQ(count(), 2);
    RunCycle();
    EXPECT_EQ(count(), 2);
    EXPECT_NEAR(c.GetKeepAliveSeconds(), 2.0f, 1e-5f);
}

TEST_F(KaNetworkCommsOnlineTest, ASendTheRelayRefusedGoesAgain)
{
    int sends = 0;
    Serve([&sends](const HttpRequest& r) {
        // The counter rises only for message sends, because && skips ++sends for other requests.
        // Just the first send gets the 500.
        if (r.body.find("SendMessageToServer") != std::string::npos && ++sends == 1)
            return HttpReply(500, "busy");
        return HttpReply(200);
    });
    TestOnline& c = Comms();
    c.SendMessageToServer(Msg(0x5, 0x6, 0, 0, {}));
    RunCycle();
    EXPECT_EQ(c.GetOutgoingToServerCount(), 1) << "kept after a refusal";
    RunCycle();
    EXPECT_EQ(c.GetOutgoingToServerCount(), 0);
    // The connect request stands between the two sends: a refusal does not hold up the cycle, and
    // the message waits for its step to come round again.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "POST Operation=SendMessageToServer&ServerId=5&ClientId=6&Data=5:6:0:0:",
                              "GET /Vorstal.php?Operation=GetWebServersOnConnectMessage",
                              "POST Operation=SendMessageToServer&ServerId=5&ClientId=6&Data=5:6:0:0:",
                          }));
}

TEST(KaNetworkCommsOnlineText, SerializeMessage)
{
    EXPECT_EQ(KaNetworkCommsOnline::SerializeMessage(Msg(0x1a2b, 0x3c, 14, 27, {2})), "1a2b:3c:14:27:2:");
    EXPECT_EQ(KaNetworkCommsOnline::SerializeMessage(Msg(0x1a2b, KaGameMessage::kAllClients, 0, 4, {})),
              "1a2b:ffffffff:0:4:");
    // Covers the edges of the format: a zero id, an id with the top bit set, a negative integer
    // and the largest 32-bit one. A colon also follows the last value.
    EXPECT_EQ(KaNetworkCommsOnline::SerializeMessage(Msg(0, 0xABCDEF01u, 3, 16, {-5, 0, 2147483647})),
              "0:abcdef01:3:16:-5:0:2147483647:");
}

TEST(KaNetworkCommsOnlineText, ParseMessage)
{
    KaGameMessage m;
    ASSERT_TRUE(KaNetworkCommsOnline::ParseMessage(m, "NextMessageForClient:1a2b:3c:2:9:1:"));
    EXPECT_EQ(m, Msg(0x1a2b, 0x3c, 2, 9, {1}));
    // The note between asterisks ahead of the client id is skipped, and the last piece is ignored
    // because no colon closes it. The integers are therefore -2 and 5.
    ASSERT_TRUE(KaNetworkCommsOnline::ParseMessage(m, "NextMessageForServer:1a2b:*a note: here*3c:0:27:-2:5:trailing"));
    EXPECT_EQ(m, Msg(0x1a2b, 0x3c, 0, 27, {-2, 5}));
    ASSERT_TRUE(KaNetworkCommsOnline::ParseMessage(m, "NextMessageForServer:1a2b:ffffffff:0:4:"));
    // The same object held two integers from the parse before, so equality with an empty list
    // shows that parsing replaces old contents.
    EXPECT_EQ(m, Msg(0x1a2b, KaGameMessage::kAllClients, 0, 4, {}));

    std::string tooMany = "NextMessageForClient:1:2:0:9:";
    // The <= adds kMaxInts + 1 integers, exactly one more than a message may hold.
    for (int i = 0; i <= KaNetworkCommsOnline::kMaxInts; ++i)
        tooMany += "1:";
    const std::vector<std::string> refused = {
        "",
        "NextMessageForClient",
        "NextMessageForClient:1a2b:3c:0:",         // no kind
        "NextMessageForClient:1a2b:3c:0:9",        // kind not ended by ':'
        "NextMessage:1a2b:3c:0:9:",                // wrong key
        "NextMessageForClient:zz:3c:0:9:",         // not hex
        "NextMessageForClient:123456789:3c:0:9:",  // nine hex digits
        "NextMessageForClient:1a2b::0:9:",         // empty id
        "NextMessageForClient:1a2b:3c:-1:9:",      // negative number
        "NextMessageForClient:1a2b:3c:0:29:",      // no such kind
        "NextMessageForClient:1a2b:3c:0:9:x:",     // not a number
        "NextMessageForClient:1a2b:3c:0:9:99999999999:", // past 32 bits
        "NextMessageForClient:1a2b:3c:0:9:1 :",    // stray blank
        tooMany,
    };
    for (const std::string& reply : refused)
    {
        KaGameMessage bad;
        EXPECT_FALSE(KaNetworkCommsOnline::ParseMessage(bad, reply)) << reply;
    }
}

TEST_F(KaNetworkCommsOnlineTest, RepliesAreQueuedInOrderAndRepeatsDropped)
{
    TestOnline& c = Comms();
    c.OnCurlDataReceived("NextMessageForClient:1a2b:3c:1:9:1:");
    c.OnCurlDataReceived("NextMessageForClient:1a2b:3c:1:9:1:"); // a repeat while queued
    EXPECT_EQ(c.GetNextMessageForClient(0x1a2b, 0x3c), nullptr) << "1 waits for 0";
    c.OnCurlDataReceived("NextMessageForClient:1a2b:3c:0:1:42:");
    c.OnCurlDataReceived("NextMessageForClient:1a2b:4d:0:1:43:");
    // The three are numbers 1 and 0 for client 3c and number 0 for client 4d; the repeated 1 was
    // not queued.
    EXPECT_EQ(c.GetMessageForClientCount(), 3);

    KaGameMessage* pFirst = c.GetNextMessageForClient(0x1a2b, 0x3c);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->MsgNumber, 0);
    c.RemoveAndDeleteMessageForClient(pFirst);
    // Number 0 is no longer in the queue, so finding this repeat takes a memory of how far the
    // stream has been consumed. The count of 2 below covers number 1 for 3c and the message for
    // 4d.
    c.OnCurlDataReceived("NextMessageForClient:1a2b:3c:0:1:42:"); // a repeat of one taken
    KaGameMessage* pSecond = c.GetNextMessageForClient(0x1a2b, 0x3c);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->MsgNumber, 1);
    EXPECT_EQ(c.GetMessageForClientCount(), 2);
    ASSERT_NE(c.GetNextMessageForClient(0x1a2b, 0x4d), nullptr) << "another client's queue is apart";

    // Arrival order is 4, 3, 0. Only 0 can be handed out; the other two stay queued behind the
    // gap.
    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:4:16:1:");
    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:3:16:1:");
    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:0:0:");
    KaGameMessage* pServer = c.GetNextMessageForServer(0x1a2b);
    ASSERT_NE(pServer, nullptr);
    EXPECT_EQ(pServer->MsgNumber, 0);
    c.RemoveAndDeleteMessageForServer(pServer);
    EXPECT_EQ(c.GetNextMessageForServer(0x1a2b), nullptr) << "3 and 4 wait for 1 and 2";

    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:zz:16:1:");
    EXPECT_EQ(c.GetMessageForServerCount(), 2) << "a damaged reply is refused";
    // With 0 taken, the stream expects number 1. The furthest number accepted is 1 + kMaxAhead, so
    // this one lies one past the limit and the next call sits exactly on it.
    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:" + std::to_string(1 + KaNetworkCommsOnline::kMaxAhead + 1) + ":16:1:");
    EXPECT_EQ(c.GetMessageForServerCount(), 2) << "a number far past the stream is refused";
    c.OnCurlDataReceived("NextMessageForServer:1a2b:3c:" + std::to_string(1 + KaNetworkCommsOnline::kMaxAhead) + ":16:1:");
    EXPECT_EQ(c.GetMessageForServerCount(), 3);
    EXPECT_FALSE(sink.console.empty());
}

TEST_F(KaNetworkCommsOnlineTest, KeepAliveAndConnectReplies)
{
    TestOnline& c = Comms();
    c.OnCurlDataReceived("KeepAliveStatus:Ok");
    // The status must match as a whole: a single extra letter keeps the line off the HUD.
    c.OnCurlDataReceived("KeepAliveStatus:PlayerHasDroppedX");
    c.OnCurlDataReceived("IsServerNameTaken=true");
    EXPECT_TRUE(sink.hud.empty());
    c.OnCurlDataReceived("KeepAliveStatus:PlayerHasDropped");
    c.OnCurlDataReceived("KeepAliveStatus:PlayerHasDropped");
    // Two identical replies give two lines, so dropping repeats applies to numbered messages and
    // not to this status.
    ASSERT_EQ(sink.hud.size(), 2u);
    EXPECT_EQ(sink.hud[1].text, "A player has disconnected.  The game cannot continue.");
    EXPECT_EQ(sink.hud[1].r * 65536 + sink.hud[1].g * 256 + sink.hud[1].b, 0xFF0000);
    EXPECT_EQ(c.GetMessageForClientCount() + c.GetMessageForServerCount(), 0);

    // Only the first colon ends the key. The second belongs to the chat text and must survive.
    c.OnCurlDataReceived("ChatTextForClient:hello: there");
    ASSERT_NE(c.GetNextChatText(), nullptr);
    EXPECT_EQ(c.GetNextChatText()->sText, "hello: there");
    c.RemoveAndDeleteChatText(c.GetNextChatText());
    EXPECT_EQ(c.GetNextChatText(), nullptr);
}

} // namespace
