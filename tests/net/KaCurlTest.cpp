// The HTTP client against a scripted loopback server: requests, whole replies, failures, listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "KaConfigManager.h"
#include "KaCurl.h"
#include "LoopbackHttpServer.h"

using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::LoopbackHttpServer;

namespace
{

// Keeps the delivered replies in order, so a test can check how many arrived as well as what they
// held; an empty list means that nothing was delivered.
struct Recorder : KaCurl::Listener
{
    void OnCurlDataReceived(const std::string& reply) override { replies.push_back(reply); }
    std::vector<std::string> replies;
};

// Gives each test a new client with the recorder already listening. Serve starts a scripted server
// and points the client at it; Get and Post only begin a transfer, and WaitIdle then pumps Update
// until it has ended. Results are read after that, from the recorder and from the last finished
// ticket.
class KaCurlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaCurl::CreateInstance();
        g_pKaCurl->AddListener(&recorder);
    }
    // Runs before the fixture's members are destroyed, so the client goes before the recorder it
    // points to. One test has already deleted the instance by then, so this call must also work
    // with none left.
    void TearDown() override { KaCurl::DeleteInstance(); }

    // May be called again within one test: the new server is built before the old one is
    // destroyed, and the endpoint is set anew because the address comes from the new server.
    void Serve(LoopbackHttpServer::Responder responder)
    {
        server = std::make_unique<LoopbackHttpServer>(std::move(responder));
        g_pKaCurl->SetEndpoint(server->Url());
    }
    bool WaitIdle(int timeoutMs = 5000)
    {
        return nettest::PumpUntil([] { g_pKaCurl->Update(); }, [] { return !g_pKaCurl->IsTransferInFlight(); }, timeoutMs);
    }

    Recorder recorder;
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(KaCurlTest, GetAndPostReachTheEndpointAsWritten)
{
    Serve([](const HttpRequest&) { return HttpReply(200, "Pong"); });
    EXPECT_NE(g_pKaCurl->Get("Operation=GetServerStatus&ServerId=1a2b"), 0u);
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(g_pKaCurl->Post("Operation=PostNewServerStatus&ServerId=1a2b&Data=game_started"), 0u);
    ASSERT_TRUE(WaitIdle());
    // Takes no text of its own: the server sees the bare path with no query.
    EXPECT_NE(g_pKaCurl->Test(), 0u);
    ASSERT_TRUE(WaitIdle());

    const std::vector<HttpRequest> reqs = server->Requests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].target, "/Vorstal.php?Operation=GetServerStatus&ServerId=1a2b");
    EXPECT_EQ(reqs[1].method, "POST");
    EXPECT_EQ(reqs[1].target, "/Vorstal.php");
    EXPECT_EQ(reqs[1].body, "Operation=PostNewServerStatus&ServerId=1a2b&Data=game_started");
    EXPECT_EQ(reqs[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[2].target, "/Vorstal.php");
    EXPECT_EQ(recorder.replies, (std::vector<std::string>{"Pong", "Pong", "Pong"}));
    EXPECT_TRUE(g_pKaCurl->WasLastFinishedOk());
}

TEST_F(KaCurlTest, OneRequestAtATime)
{
    // The delay keeps the first transfer open while the next two requests are tried.
    Serve([](const HttpRequest&) { return HttpReply(200, "One").Delayed(50); });
    const std::uint32_t first = g_pKaCurl->Get("a=1");
    EXPECT_NE(first, 0u);
    // A ticket of 0 means refused. Refused requests are not queued for later either: the server
    // ends up with one request, and the last finished ticket is still the first one.
    EXPECT_EQ(g_pKaCurl->Get("a=2"), 0u);
    EXPECT_EQ(g_pKaCurl->Post("a=3"), 0u);
    EXPECT_TRUE(g_pKaCurl->IsTransferInFlight());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(g_pKaCurl->GetLastFinishedTicket(), first);
    EXPECT_EQ(recorder.replies, std::vector<std::string>{"One"});
}

TEST_F(KaCurlTest, AReplyInManyChunksArrivesOnceWhole)
{
    const std::string body = "NextMessageForClient:1a2b:3c:2:9:1:" + std::string(300, '*') + "*";
    // The responder holds its own copy of the body, because the server that stores it is a fixture
    // member and outlives this function.
    Serve([body](const HttpRequest&) { return HttpReply(200, body).Chunked(7); });
    g_pKaCurl->Get("q=1");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(recorder.replies, std::vector<std::string>{body});
}

TEST_F(KaCurlTest, FailedTransfersDeliverNothing)
{
    struct Case
    {
        const char* name;
        HttpReply reply;
    };
    // Two of the bodies look like real messages, so a client that passed on the body of an error
    // reply or a partial one would be caught. The last body is a single byte over the limit.
    const std::vector<Case> cases = {
        {"server error", HttpReply(500, "NextMessageForServer:1:2:0:0:")},
        {"not found", HttpReply(404, "nothing")},
        {"cut short", HttpReply(200, "NextMessageForServer:1:2:0:0:").CutShort()},
        {"too slow", HttpReply(200, "late").Delayed(900)},
        {"too long", HttpReply(200, std::string(KaCurl::kMaxReplyBytes + 1, 'x'))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        recorder.replies.clear();
        Serve([c](const HttpRequest&) { return c.reply; });
        // The second limit, 400, lies below the 900 delay of the "too slow" case, so that reply
        // comes too late.
        g_pKaCurl->SetTimeouts(1000, 400);
        const std::uint32_t ticket = g_pKaCurl->Get("q=1");
        ASSERT_NE(ticket, 0u);
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(recorder.replies.empty());
        // A failed transfer still counts as finished under its own ticket, so a caller can tell
        // which request failed.
        EXPECT_EQ(g_pKaCurl->GetLastFinishedTicket(), ticket);
        EXPECT_FALSE(g_pKaCurl->WasLastFinishedOk());
        server.reset();
    }
}

TEST_F(KaCurlTest, NothingListensOnThePort)
{
    const nettest::ClosedPort closed;
    g_pKaCurl->SetEndpoint(closed.Url());
    // The request is accepted and gets a ticket; the failed connection shows only once the
    // transfer has been pumped.
    ASSERT_NE(g_pKaCurl->Get("q=1"), 0u);
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(g_pKaCurl->WasLastFinishedOk());
    EXPECT_TRUE(recorder.replies.empty());
}

TEST_F(KaCurlTest, RedirectsKeepThePostAndAreLimited)
{
    // The first address redirects once, the second echoes the method and body it received, and any
    // other target redirects to /loop without end.
    Serve([](const HttpRequest& req) {
        if (req.target == "/Vorstal.php")
            return HttpReply(302).RedirectTo("/moved/Vorstal.php");
        if (req.target == "/moved/Vorstal.php")
            return HttpReply(200, "Moved:" + req.method + ":" + req.body);
        return HttpReply(302).RedirectTo("/loop");
    });
    // By default libcurl turns a POST into a GET when it follows a 302. The echo would then begin
    // with "Moved:GET:" and the message in the body would be lost.
    g_pKaCurl->Post("Operation=SendMessageToServer&ServerId=1&ClientId=2&Data=1:2:0:0:");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(recorder.replies,
              std::vector<std::string>{"Moved:POST:Operation=SendMessageToServer&ServerId=1&ClientId=2&Data=1:2:0:0:"});

    g_pKaCurl->SetEndpoint(server->Url("/loop"));
    g_pKaCurl->Get("q=1");
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(g_pKaCurl->WasLastFinishedOk());
    // Two requests came from the POST and its redirect, one is the first GET of /loop, and the
    // rest are at most kMaxRedirects followed redirects.
    EXPECT_LE(server->Requests().size(), 2u + 1u + static_cast<std::size_t>(KaCurl::kMaxRedirects));
}

// A listener that, while a reply is delivered, removes itself, removes a victim that comes after
// it, and adds a newcomer.
struct Juggler : KaCurl::Listener
{
    void OnCurlDataReceived(const std::string& reply) override
    {
        replies.push_back(reply);
        g_pKaCurl->RemoveListener(this);
        g_pKaCurl->RemoveListener(victim);
        g_pKaCurl->AddListener(newcomer);
        // The second add must not count: the newcomer is expected to hold R2 once, not twice.
        g_pKaCurl->AddListener(newcomer);
    }
    std::vector<std::string> replies;
    KaCurl::Listener* victim = nullptr;
    KaCurl::Listener* newcomer = nullptr;
};

// The recorder, the juggler and the victim are registered in that order. R1 reaches the juggler,
// which changes the list in mid-delivery; the newcomer must miss R1, and R2 must go to the
// recorder and the newcomer alone.
TEST_F(KaCurlTest, ListenersChangedDuringADeliveryTakeEffectAfterIt)
{
    int n = 0;
    Serve([&n](const HttpRequest&) { return HttpReply(200, "R" + std::to_string(++n)); });
    Juggler juggler;
    auto victim = std::make_unique<Recorder>();
    Recorder newcomer;
    juggler.victim = victim.get();
    juggler.newcomer = &newcomer;
    g_pKaCurl->AddListener(&juggler);
    g_pKaCurl->AddListener(victim.get());
    // Added twice, yet the juggler's single removal must be enough: an entry left over would point
    // to a destroyed object when R2 is delivered.
    g_pKaCurl->AddListener(victim.get());

    g_pKaCurl->Get("q=1");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(g_pKaCurl->HasListener(&newcomer));
    EXPECT_FALSE(g_pKaCurl->HasListener(&juggler));
    EXPECT_FALSE(g_pKaCurl->HasListener(victim.get()));
    victim.reset(); // a removed listener may be gone at once

    g_pKaCurl->Get("q=2");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(juggler.replies, std::vector<std::string>{"R1"});
    EXPECT_EQ(newcomer.replies, std::vector<std::string>{"R2"});
    EXPECT_EQ(recorder.replies, (std::vector<std::string>{"R1", "R2"}));
}

TEST_F(KaCurlTest, TeardownWithATransferInFlight)
{
    Serve([](const HttpRequest&) { return HttpReply(200, "late").Delayed(300); });
    g_pKaCurl->Get("q=1");
    // One update gets the transfer going, and the delayed reply leaves it unfinished when the
    // instance is deleted.
    g_pKaCurl->Update();
    EXPECT_TRUE(g_pKaCurl->IsTransferInFlight());
    KaCurl::DeleteInstance();
    EXPECT_EQ(g_pKaCurl, nullptr);
    EXPECT_TRUE(recorder.replies.empty());
}

TEST_F(KaCurlTest, HttpsIsSpokenAndOtherSchemesAreNot)
{
    struct Case
    {
        const char* scheme;
        int error;
    };
    // Nothing listens on the port: https gets as far as connecting, other schemes not at all.
    const nettest::ClosedPort closed;
    for (const Case& c : {Case{"https", CURLE_COULDNT_CONNECT}, Case{"http", CURLE_COULDNT_CONNECT},
                          Case{"ftp", CURLE_UNSUPPORTED_PROTOCOL}, Case{"gopher", CURLE_UNSUPPORTED_PROTOCOL}})
    {
        SCOPED_TRACE(c.scheme);
        g_pKaCurl->SetEndpoint(closed.Url(c.scheme));
        // Even a scheme that is not supported gets a ticket; the refusal arrives as the error of
        // the finished transfer.
        ASSERT_NE(g_pKaCurl->Get("q=1"), 0u);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(g_pKaCurl->GetLastFinishedError(), c.error);
    }
}

TEST(KaCurlAddress, RelayAddressFromTheSetting)
{
    // An empty setting gives the default, an address that names a .php file is kept as it is, and
    // an address that ends in a folder or a bare host gets Vorstal.php appended, with a slash
    // where one is needed.
    EXPECT_EQ(KaCurl::RelayAddressFromText(""), KA_CURL_DEFAULT_RELAY);
    EXPECT_EQ(KaCurl::RelayAddressFromText("https://relay.test/games/relay.php"), "https://relay.test/games/relay.php");
    EXPECT_EQ(KaCurl::RelayAddressFromText("https://relay.test/games/"), "https://relay.test/games/Vorstal.php");
    EXPECT_EQ(KaCurl::RelayAddressFromText("http://127.0.0.1:9000"), "http://127.0.0.1:9000/Vorstal.php");

    EXPECT_EQ(KaCurl::RelayAddressFromSettings(), KA_CURL_DEFAULT_RELAY) << "no settings";
    KaConfigManager::CreateInstance();
    BoConfig::Line* pLine = g_pKaConfigManager->PrepareUserLine("sRelayAddress");
    BoConfig::AppendStringToLine(pLine, "https://relay.test/vorstal");
    // The endpoint is checked straight after creation, so the setting has to be in place before
    // the instance is made.
    KaCurl::CreateInstance();
    EXPECT_EQ(g_pKaCurl->GetEndpoint(), "https://relay.test/vorstal/Vorstal.php");
    KaCurl::DeleteInstance();
    KaConfigManager::DeleteInstance();
}

} // namespace
