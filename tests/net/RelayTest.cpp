// The relay script under PHP's built-in server: every operation's answer, its refusals, its clock.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "RelayProcess.h"

namespace
{

// Sends real HTTP requests to a freshly started relay and compares status and body with the exact
// answer expected. Call performs one blocking request and returns an Answer; the fixture's helpers
// build the queries and posts on top of it. Each test starts its own relay with its own database,
// so messages and games do not carry over. A game has to be created by HostPoll before messages
// can be sent to it. Tests about time shorten the relay's limits through settings and then sleep
// past them.
struct Answer
{
    long status = 0;
    std::string body;
    bool operator==(const Answer& o) const { return status == o.status && body == o.body; }
};

// Lets a failed comparison print the status and body in readable form.
std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << a.status << " '" << a.body << "'"; }

// libcurl may deliver one body in several calls, so the data is appended. Returning any other
// count than the one received would abort the transfer.
std::size_t Gather(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One blocking request (test code only; the game never blocks), from the given loopback
// address when one is named.
Answer Call(const std::string& url, const char* postBody = nullptr, const char* pFrom = nullptr)
{
    // The status stays 0 when the transfer fails, so a relay that cannot be reached does not pass
    // for one that answered.
    Answer a;
    CURL* h = curl_easy_init();
    // Sets the address the request comes from, which is what the relay sees as the sender.
    if (pFrom)
        curl_easy_setopt(h, CURLOPT_INTERFACE, pFrom);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Gather);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 10000L);
    // Setting the fields also turns the request into a POST. libcurl keeps only the pointer, so
    // the text has to live until the request is done; the callers hold it for the whole call.
    if (postBody)
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody);
    if (curl_easy_perform(h) == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
    curl_easy_cleanup(h);
    return a;
}

class RelayTest : public ::testing::Test
{
protected:
    void StartRelay(const std::map<std::string, std::string>& settings = {})
    {
        relay = std::make_unique<nettest::RelayProcess>(settings);
        ASSERT_TRUE(relay->Running()) << "php -S did not start";
    }
    Answer Get(const std::string& query, const char* pFrom = nullptr)
    {
        return Call(relay->Url() + "?" + query, nullptr, pFrom);
    }
    Answer Post(const std::string& body, const char* pFrom = nullptr) { return Call(relay->Url(), body.c_str(), pFrom); }
    // The host's server poll, which is what makes a game exist.
    Answer HostPoll(const std::string& server) { return Get("Operation=GetNextMessageForServer&ServerId=" + server); }
    // Data repeats the ids and adds number, kind and ints, each closed by a colon:
    // "1a2b:3c:0:1:-7:" is message 0 of kind 1 with the single int -7.
    Answer Send(const char* op, const std::string& server, const std::string& client, const std::string& data)
    {
        return Post(std::string("Operation=") + op + "&ServerId=" + server + "&ClientId=" + client + "&Data=" + data);
    }
    Answer ClientPoll(const std::string& server, const std::string& client)
    {
        return Get("Operation=GetNextMessageForClient&ServerId=" + server + "&ClientId=" + client);
    }

    std::unique_ptr<nettest::RelayProcess> relay;
};

TEST_F(RelayTest, LobbyStatusAndNames)
{
    StartRelay();
    // Look-ups must not create a game: the name is still free and the status still noserver until
    // the host's first poll.
    EXPECT_EQ(Get("Operation=GetIsServerNameTaken&ServerId=1a2b"), (Answer{200, "IsServerNameTaken=false"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=noserver"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""}));
    EXPECT_EQ(Get("Operation=GetIsServerNameTaken&ServerId=1a2b"), (Answer{200, "IsServerNameTaken=true"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=lobby"}));
    EXPECT_EQ(Post("Operation=PostNewServerStatus&ServerId=1a2b&Data=game_started"), (Answer{200, ""}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=game_started"}));
    // A neighbouring id shows that the status belongs to one game and not to the relay as a whole.
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2c"), (Answer{200, "ServerStatus=noserver"}));
    const Answer connect = Get("Operation=GetWebServersOnConnectMessage");
    EXPECT_EQ(connect.status, 200);
    EXPECT_EQ(connect.body.rfind("WebServersOnConnectMessage:", 0), 0u);
    EXPECT_LT(connect.body.size(), 100u);
    // A stray line break after the script's output would become part of the answer.
    EXPECT_NE(connect.body.back(), '\n');
}

TEST_F(RelayTest, MessagesGoToTheirReceiverOneAtATime)
{
    StartRelay();
    HostPoll("1a2b");
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:"), (Answer{200, ""}));
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:"), (Answer{200, ""})) << "a resend";
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "4d", "1a2b:4d:0:0:"), (Answer{200, ""}));
    // Same ids and number 0 as the client's message above, but in the other direction, so it must
    // not count as a resend.
    EXPECT_EQ(Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:-7:"), (Answer{200, ""}));

    // The server has one queue for its clients, read in order of arrival; a client sees only what
    // is addressed to it.
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:3c:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:4d:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "the resend was stored once";
    EXPECT_EQ(ClientPoll("1a2b", "4d"), (Answer{200, ""}));
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, "NextMessageForClient:1a2b:3c:0:1:-7:"}));
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, ""}));
    // For an unknown game a poll just finds nothing, while a send is refused with 404.
    EXPECT_EQ(ClientPoll("77", "3c"), (Answer{200, ""})) << "no such game";
    EXPECT_EQ(Send("SendMessageToServer", "77", "3c", "77:3c:0:0:").status, 404) << "no such game";
}

TEST_F(RelayTest, AHandedOutMessageIsRepeatedEverMoreRarely)
{
    // With 0.4 s as the first wait, message 0 goes out at 0 s and is repeated at about 0.5 s; its
    // next wait is 0.8 s, so it is due at about 1.3 s. Message 1 goes out at 0.5 s and is due at
    // 0.9 s. The poll near 1.0 s therefore finds only message 1, and the one near 1.4 s finds
    // message 0 again.
    StartRelay({{"REDELIVER_AFTER", "0.4"}});
    HostPoll("5");
    Send("SendMessageToClient", "5", "6", "5:6:0:1:9:");
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:");
    EXPECT_EQ(ClientPoll("5", "6").body, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Send("SendMessageToClient", "5", "6", "5:6:1:1:10:");
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:1:1:10:") << "new messages first";
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:") << "then the repeat";
    EXPECT_EQ(ClientPoll("5", "6").body, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:1:1:10:") << "its first repeat";
    EXPECT_EQ(ClientPoll("5", "6").body, "") << "the second repeat waits twice as long";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:");
}

TEST_F(RelayTest, RefusesWhatTheGameWouldNotSend)
{
    StartRelay();
    HostPoll("1a2b");
    // Correct in form, but with 65 ints, which is more than the relay accepts in one message.
    std::string tooMany = "1a2b:3c:0:9:";
    for (int i = 0; i < 65; ++i)
        tooMany += "1:";
    // Malformed queries, plus a send that is well formed but arrives as a GET. Each has to be
    // turned down with 400, not answered with an empty result.
    const std::vector<std::pair<std::string, std::string>> gets = {
        {"unknown operation", "Operation=DropTables"},
        {"send as a GET", "Operation=SendMessageToServer&ServerId=1a2b&ClientId=3c&Data=1a2b:3c:0:0:"},
        {"upper-case hex", "Operation=GetServerStatus&ServerId=1A2B"},
        {"nine digits", "Operation=GetServerStatus&ServerId=123456789"},
        {"empty id", "Operation=GetServerStatus&ServerId="},
        {"missing id", "Operation=GetNextMessageForClient&ServerId=1a2b"},
        {"extra field", "Operation=GetServerStatus&ServerId=1a2b&Extra=1"},
        {"quote", "Operation=GetServerStatus&ServerId=1'--"},
        {"array field", "Operation=GetServerStatus&ServerId[]=1"},
    };
    for (const auto& g : gets)
        EXPECT_EQ(Get(g.second).status, 400) << g.first;
    // The id fields around these stay valid, so only the Data text can be the cause of the
    // refusal. 2147483648 is one more than the largest signed 32-bit value.
    const std::vector<std::pair<std::string, std::string>> datas = {
        {"ids differ from the fields", "1a2b:3d:0:0:"},
        {"no final colon", "1a2b:3c:0:0"},
        {"negative number", "1a2b:3c:-1:0:"},
        {"no such kind", "1a2b:3c:0:29:"},
        {"leading zero", "1a2b:3c:01:0:"},
        {"past 32 bits", "1a2b:3c:0:9:2147483648:"},
        {"not a number", "1a2b:3c:0:9:x:"},
        {"too many ints", tooMany},
    };
    for (const auto& d : datas)
        EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", d.second).status, 400) << d.first;
    EXPECT_EQ(Post("Operation=PostNewServerStatus&ServerId=1a2b&Data=won").status, 400);
    EXPECT_EQ(Post("Operation=GetServerStatus&ServerId=1a2b").status, 400) << "a look-up as a POST";
    // Has to come before the valid message below, which would otherwise be in the queue.
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "nothing refused was stored";
    // The lowest signed 32-bit value is still accepted, the counterpart to the refused 2147483648.
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:9:-2147483648:").status, 200);
}

TEST_F(RelayTest, KeepAliveReportsASilentPlayer)
{
    // A player counts as silent after one second here. The loop lasts about 1.5 s, during which
    // the host and a keep polling and b does not, so b is the one a is told about.
    StartRelay({{"DROP_AFTER", "1"}});
    HostPoll("9");
    Send("SendMessageToServer", "9", "a", "9:a:0:0:");
    Send("SendMessageToServer", "9", "b", "9:b:0:0:");
    EXPECT_EQ(Get("Operation=GetKeepAliveStatus&ServerId=9&ClientId=a").body, "KeepAliveStatus:Ok");
    for (int i = 0; i < 5; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HostPoll("9");
        ClientPoll("9", "a");
    }
    // The question comes from a, but the answer is about the game: one lost player is enough.
    EXPECT_EQ(Get("Operation=GetKeepAliveStatus&ServerId=9&ClientId=a").body, "KeepAliveStatus:PlayerHasDropped");
    EXPECT_EQ(Get("Operation=GetKeepAliveStatus&ServerId=8&ClientId=a").body, "KeepAliveStatus:PlayerHasDropped")
        << "the game is gone";
}

// A second loopback address stands for a stranger on another machine.
constexpr const char* kStranger = "127.0.0.2";

TEST_F(RelayTest, IdsBelongToTheAddressThatFirstUsedThem)
{
    StartRelay();
    HostPoll("1a2b");
    // This message and the next tie the client id to the usual address and leave one message
    // waiting in each queue, so that a wrongly allowed read would show.
    ASSERT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:").status, 200);
    ASSERT_EQ(Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:5:").status, 200);
    // The requests are sent while this list is being built, so every one of them has reached the
    // relay before the first status is checked.
    const std::vector<std::pair<std::string, Answer>> attacks = {
        {"a move in the seat holder's name",
         Post("Operation=SendMessageToServer&ServerId=1a2b&ClientId=3c&Data=1a2b:3c:1:27:1:", kStranger)},
        {"a read of the holder's queue", Get("Operation=GetNextMessageForClient&ServerId=1a2b&ClientId=3c", kStranger)},
        {"a keep-alive poll in the holder's name",
         Get("Operation=GetKeepAliveStatus&ServerId=1a2b&ClientId=3c", kStranger)},
        {"a read of the server's queue", Get("Operation=GetNextMessageForServer&ServerId=1a2b", kStranger)},
        {"a command in the server's name",
         Post("Operation=SendMessageToClient&ServerId=1a2b&ClientId=3c&Data=1a2b:3c:1:8:", kStranger)},
        {"a status in the server's name", Post("Operation=PostNewServerStatus&ServerId=1a2b&Data=lobby", kStranger)},
    };
    for (const auto& a : attacks)
        EXPECT_EQ(a.second.status, 403) << a.first;
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:3c:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "nothing of the stranger's was stored";
    // Had the stranger's read gone through, the message would count as handed out and this poll
    // would come back empty.
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, "NextMessageForClient:1a2b:3c:0:1:5:"}))
        << "the holder's queue was not read";
    // The stranger's refused move also carried number 1, so the relay must not have noted that
    // number as used.
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:1:27:1:").status, 200)
        << "the holder's next move is new, not a duplicate";
    // A newcomer joins from any address under an id of its own.
    EXPECT_EQ(Post("Operation=SendMessageToServer&ServerId=1a2b&ClientId=77&Data=1a2b:77:0:0:", kStranger).status, 200);
    EXPECT_EQ(Get("Operation=GetNextMessageForClient&ServerId=1a2b&ClientId=77", kStranger).status, 200);
}

TEST_F(RelayTest, AKeepAlivePollWithAMadeUpIdDropsNobody)
{
    // The loop runs about 4 s, past the 3 s limit. The host and a poll every half second, while
    // the made-up id and b each made one request and then fell silent, so an answer of Ok shows
    // that neither counts as a player.
    StartRelay({{"DROP_AFTER", "3"}});
    HostPoll("9");
    Send("SendMessageToServer", "9", "a", "9:a:0:0:");
    EXPECT_EQ(Get("Operation=GetKeepAliveStatus&ServerId=9&ClientId=dead", kStranger).body, "KeepAliveStatus:Ok");
    ClientPoll("9", "b"); // a client that only polls has not joined the game yet
    for (int i = 0; i < 8; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        HostPoll("9");
        ClientPoll("9", "a");
    }
    EXPECT_EQ(Get("Operation=GetKeepAliveStatus&ServerId=9&ClientId=a").body, "KeepAliveStatus:Ok");
}

TEST_F(RelayTest, IdleGamesExpire)
{
    // Sleeping 0.5 s outlasts the 0.3 s limit, with no request in between that could keep the game
    // alive.
    StartRelay({{"EXPIRE_AFTER", "0.3"}});
    HostPoll("1a2b");
    Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:5:");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b").body, "ServerStatus=noserver");
    // Creates a new game under the same id; a message left from the old one would turn up in the
    // poll below.
    HostPoll("1a2b");
    EXPECT_EQ(ClientPoll("1a2b", "3c").body, "") << "the old game's messages went with it";
}

} // namespace
