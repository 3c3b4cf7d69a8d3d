// The relay script under PHP's built-in server: every operation's answer, its refusals, its clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RelayProcess.h"
#include "RelayRequests.h"

namespace
{

using nettest::Answer;

// Runs the relay in a process of its own, sends it real HTTP requests and compares status and body
// with what the game relies on. A test starts the relay first, because the request helpers go
// through the relay pointer, which is null until then. A host poll makes a game, Connect queues a
// client's first message, and HostAnswers turns that client into a player. On the manual clock,
// time moves only when a test sets or advances it, so timeouts are checked to the hundredth of a
// second. Requests without a named address come from the host's machine; a named loopback address
// plays somebody else. googletest builds a new fixture for each test, so no game carries over.
class RelayTest : public ::testing::Test
{
protected:
    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves this
    // method only, not the test that called it.
    void StartRelay(const std::map<std::string, std::string>& settings = {}, bool bManualClock = false)
    {
        relay = std::make_unique<nettest::RelayProcess>(settings, bManualClock);
        ASSERT_TRUE(relay->Running()) << "php -S did not start";
    }
    // The relay's time moves only when the test says.
    void StartRelayOnClock(const std::map<std::string, std::string>& settings = {}) { StartRelay(settings, true); }
    // Takes an absolute time, not a step. The tests count from 1000, so At(1030) means thirty
    // seconds after the relay started.
    void At(double seconds) { relay->SetClock(seconds); }
    Answer Get(const std::string& query, const char* pFrom = nullptr)
    {
        return nettest::Call(relay->Url() + "?" + query, nullptr, pFrom);
    }
    Answer Post(const std::string& body, const char* pFrom = nullptr)
    {
        return nettest::Call(relay->Url(), body.c_str(), pFrom);
    }
    // The host's server poll, which is what makes a game exist.
    Answer HostPoll(const std::string& server, const char* pFrom = nullptr)
    {
        return Get("Operation=GetNextMessageForServer&ServerId=" + server, pFrom);
    }
    // The data goes into the form body unescaped, so callers must keep to characters that need no
    // escaping, such as digits, colons and minus signs. It is a POST because the relay refuses a
    // send made as a GET.
    Answer Send(const char* op, const std::string& server, const std::string& client, const std::string& data,
                const char* pFrom = nullptr)
    {
        return Post(std::string("Operation=") + op + "&ServerId=" + server + "&ClientId=" + client + "&Data=" + data, pFrom);
    }
    Answer ClientPoll(const std::string& server, const std::string& client, const char* pFrom = nullptr)
    {
        return Get("Operation=GetNextMessageForClient&ServerId=" + server + "&ClientId=" + client, pFrom);
    }
    Answer KeepAlive(const std::string& server, const std::string& client, const char* pFrom = nullptr)
    {
        return Get("Operation=GetKeepAliveStatus&ServerId=" + server + "&ClientId=" + client, pFrom);
    }
    // A client's connect (number 0) to game 9 and, when the host answers it, the host's reply
    // taken by the client: after that the client is a player of the game.
    Answer Connect(const std::string& client, const char* pFrom = nullptr)
    {
        return Send("SendMessageToServer", "9", client, "9:" + client + ":0:0:", pFrom);
    }
    // The host's send goes out from the default address; pFrom applies to the client's poll alone,
    // since the client's id belongs to the address that connected. The poll must return exactly
    // this reply, so no other message may be waiting for the client. For client "a" the data is
    // 9:a:0:1:7:.
    void HostAnswers(const std::string& client, const char* pFrom = nullptr)
    {
        ASSERT_EQ(Send("SendMessageToClient", "9", client, "9:" + client + ":0:1:7:").status, 200);
        ASSERT_EQ(ClientPoll("9", client, pFrom).body, "NextMessageForClient:9:" + client + ":0:1:7:");
    }

    std::unique_ptr<nettest::RelayProcess> relay;
};

// The look-ups before the host's poll show that asking about a game does not make it. The
// neighbouring id 1a2c stays without a server after 1a2b has started.
TEST_F(RelayTest, LobbyStatusAndNames)
{
    StartRelay();
    EXPECT_EQ(Get("Operation=GetIsServerNameTaken&ServerId=1a2b"), (Answer{200, "IsServerNameTaken=false"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=noserver"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""}));
    EXPECT_EQ(Get("Operation=GetIsServerNameTaken&ServerId=1a2b"), (Answer{200, "IsServerNameTaken=true"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=lobby"}));
    EXPECT_EQ(Post("Operation=PostNewServerStatus&ServerId=1a2b&Data=game_started"), (Answer{200, ""}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b"), (Answer{200, "ServerStatus=game_started"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2c"), (Answer{200, "ServerStatus=noserver"}));
    const Answer connect = Get("Operation=GetWebServersOnConnectMessage");
    EXPECT_EQ(connect.status, 200);
    // A search that may only start at position 0 finds the text there or nowhere, so a result of 0
    // means the body begins with it.
    EXPECT_EQ(connect.body.rfind("WebServersOnConnectMessage:", 0), 0u);
    EXPECT_LT(connect.body.size(), 100u);
    EXPECT_NE(connect.body.back(), '\n');
}

// Three messages are queued for the server, one of them a copy, and one for client 3c. The polls
// then show who gets what and in which order.
TEST_F(RelayTest, MessagesGoToTheirReceiverOneAtATime)
{
    StartRelay();
    HostPoll("1a2b");
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:"), (Answer{200, ""}));
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:"), (Answer{200, ""})) << "a resend";
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "4d", "1a2b:4d:0:0:"), (Answer{200, ""}));
    // Values after the kind may be negative, unlike the message number, which the relay refuses
    // below zero.
    EXPECT_EQ(Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:-7:"), (Answer{200, ""}));

    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:3c:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:4d:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "the resend was stored once";
    // 4d asks first while a message for 3c is waiting, so an empty answer shows that the queue is
    // chosen by client and not just by game.
    EXPECT_EQ(ClientPoll("1a2b", "4d"), (Answer{200, ""}));
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, "NextMessageForClient:1a2b:3c:0:1:-7:"}));
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, ""}));
    // A missing game looks like an empty queue to a poll, but a send to it fails with 404.
    EXPECT_EQ(ClientPoll("77", "3c"), (Answer{200, ""})) << "no such game";
    EXPECT_EQ(Send("SendMessageToServer", "77", "3c", "77:3c:0:0:").status, 404) << "no such game";
}

// Message 0 is handed out at 1000, repeated after 2 s at 1002 and again after 4 s at 1006. Message
// 1 is handed out at 1002, so its repeats fall at 1004 and 1008. The checks just before a due time
// catch a repeat that comes early.
TEST_F(RelayTest, AHandedOutMessageIsRepeatedEverMoreRarely)
{
    StartRelayOnClock({{"REDELIVER_AFTER", "2"}});
    HostPoll("5");
    Send("SendMessageToClient", "5", "6", "5:6:0:1:9:");
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:");
    At(1001.99);
    EXPECT_EQ(ClientPoll("5", "6").body, "") << "not yet due";
    // The clock moves before message 1 is sent, so at the next poll both a due repeat and a new
    // message are waiting and the relay has to choose.
    At(1002);
    Send("SendMessageToClient", "5", "6", "5:6:1:1:10:");
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:1:1:10:") << "new messages first";
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:") << "then the repeat";
    EXPECT_EQ(ClientPoll("5", "6").body, "");
    At(1004);
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:1:1:10:") << "its first repeat";
    EXPECT_EQ(ClientPoll("5", "6").body, "") << "the second repeat waits twice as long";
    At(1005.99);
    EXPECT_EQ(ClientPoll("5", "6").body, "");
    At(1006);
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:0:1:9:");
    // Message 1 was last repeated at 1004, and its doubled wait of 4 s ends now.
    At(1008);
    EXPECT_EQ(ClientPoll("5", "6").body, "NextMessageForClient:5:6:1:1:10:");
}

// Malformed requests must get 400 and leave no trace in the queue. The well-formed sends at the
// end show that the checks do not refuse too much.
TEST_F(RelayTest, RefusesWhatTheGameWouldNotSend)
{
    StartRelay();
    HostPoll("1a2b");
    std::string tooMany = "1a2b:3c:0:9:";
    // 65 values are one more than the 64 that the full-relay test sends and has accepted.
    for (int i = 0; i < 65; ++i)
        tooMany += "1:";
    // The first string of each pair is only the label printed when the check fails; the second is
    // the query.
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
    // The entries break the form server:client:number:kind: followed by values, each closed by a
    // colon. 2147483648 is one more than a signed 32-bit integer can hold.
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
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "nothing refused was stored";
    // A connect and the host's answer have to come first, because a client the host has not
    // answered may hold nothing but its connect.
    ASSERT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:").status, 200);
    ASSERT_EQ(Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:5:").status, 200);
    // The lowest signed 32-bit value is still accepted. The client has not polled for the host's
    // answer, so being answered is enough to let it send.
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:1:9:-2147483648:").status, 200);
}

// Both clients take the host's answer and so become players, whose silence counts. The host's
// silence is reported in the same words.
TEST_F(RelayTest, KeepAliveReportsASilentPlayer)
{
    StartRelayOnClock(); // a player is dropped after more than 30 s without a request
    HostPoll("9");
    for (const char* client : {"a", "b"})
    {
        ASSERT_EQ(Connect(client).status, 200);
        HostAnswers(client);
    }
    EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:Ok");
    // The host and a are heard again at 1029 while b is not, so b alone can cross the limit in the
    // next checks.
    At(1029);
    HostPoll("9");
    ClientPoll("9", "a");
    At(1030);
    EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:Ok") << "b has been silent 30 s, not more";
    At(1030.5);
    EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:PlayerHasDropped") << "b stopped polling";
    // A single poll brings b back; the drop reported before was not final.
    ClientPoll("9", "b");
    EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:Ok") << "b is back";
    // The host last polled at 1029 and has been silent for 31 s. Both clients poll first, so the
    // host is the only possible cause.
    At(1060);
    ClientPoll("9", "a");
    ClientPoll("9", "b");
    EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:PlayerHasDropped") << "the host stopped polling";
    // Game 8 was never made; a keep-alive for a game the relay does not know is answered like a
    // drop.
    EXPECT_EQ(KeepAlive("8", "a").body, "KeepAliveStatus:PlayerHasDropped") << "the game is gone";
}

// A second loopback address stands for a stranger on another machine.
constexpr const char* kStranger = "127.0.0.2";

// The host makes the game and 3c connects, both from the default address, which ties the server's
// queue and the client id to it. Requests under either from another address must get 403 and
// change nothing.
TEST_F(RelayTest, IdsBelongToTheAddressThatFirstUsedThem)
{
    StartRelay();
    HostPoll("1a2b");
    ASSERT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:0:0:").status, 200);
    ASSERT_EQ(Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:5:").status, 200);
    // The requests are sent while this list is built, in the order written, so all of them have
    // reached the relay before the first status is checked.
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
    // The connect is still waiting, so the stranger's poll of the server's queue did not use it
    // up.
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, "NextMessageForServer:1a2b:3c:0:0:"}));
    EXPECT_EQ(HostPoll("1a2b"), (Answer{200, ""})) << "nothing of the stranger's was stored";
    EXPECT_EQ(ClientPoll("1a2b", "3c"), (Answer{200, "NextMessageForClient:1a2b:3c:0:1:5:"}))
        << "the holder's queue was not read";
    EXPECT_EQ(Send("SendMessageToServer", "1a2b", "3c", "1a2b:3c:1:27:1:").status, 200)
        << "the holder's next move is new, not a duplicate";
    // A newcomer joins from any address under an id of its own.
    EXPECT_EQ(Post("Operation=SendMessageToServer&ServerId=1a2b&ClientId=77&Data=1a2b:77:0:0:", kStranger).status, 200);
    // The id 77 was first used from the stranger's address, so the rule that shut it out above now
    // lets it poll.
    EXPECT_EQ(Get("Operation=GetNextMessageForClient&ServerId=1a2b&ClientId=77", kStranger).status, 200);
}

// A made-up id that sends a connect and goes quiet, one that only polls, one the host answers but
// that never takes the answer: none of them is a player, so nobody is reported as gone.
TEST_F(RelayTest, StrangersWhoGoQuietDropNobody)
{
    // Time has to pass the 30 s limit several times over, which only the manual clock makes quick.
    StartRelayOnClock();
    HostPoll("9");
    ASSERT_EQ(Connect("a").status, 200);
    HostAnswers("a");
    ASSERT_EQ(Connect("dead", kStranger).status, 200);
    ASSERT_EQ(Connect("deaf", kStranger).status, 200);
    // deaf is answered but does not poll, so the reply stays in its queue. Taking the reply is
    // what makes a player, not being sent one.
    ASSERT_EQ(Send("SendMessageToClient", "9", "deaf", "9:deaf:0:1:7:").status, 200) << "the lobby answers anyone";
    EXPECT_EQ(KeepAlive("9", "d1ce", kStranger).body, "KeepAliveStatus:Ok");
    ClientPoll("9", "b0b", kStranger);
    // Steps of 20 s keep the host and a below the 30 s limit, while the strangers' silence grows
    // to 200 s. If one of them counted as a player, the check at 1040 would already report a drop.
    for (double t = 1020; t <= 1200; t += 20)
    {
        At(t);
        HostPoll("9");
        ClientPoll("9", "a");
        EXPECT_EQ(KeepAlive("9", "a").body, "KeepAliveStatus:Ok") << "at " << t;
    }
}

// Game 1a2b stays a lobby and 5e is started, both last used by their players at 1000. The checks
// lie on either side of each limit.
TEST_F(RelayTest, IdleGamesExpireAndLobbiesSooner)
{
    // Lobbies go after 120 s without a request, started games after 600 s; old games are looked
    // for at most every 5 s.
    StartRelayOnClock();
    HostPoll("1a2b");
    Send("SendMessageToClient", "1a2b", "3c", "1a2b:3c:0:1:5:");
    HostPoll("5e");
    Post("Operation=PostNewServerStatus&ServerId=5e&Data=game_started");
    At(1119);
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b").body, "ServerStatus=lobby");
    // 124 s after its last poll the lobby is gone, although its status was read at 1119: a look-up
    // does not keep a game alive. The 5 s since that look-up also leave room for the next search
    // for old games.
    At(1124);
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=1a2b").body, "ServerStatus=noserver");
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=5e").body, "ServerStatus=game_started");
    // The poll makes a new game under the old id, so a message left over from the first one would
    // show up for 3c.
    HostPoll("1a2b");
    EXPECT_EQ(ClientPoll("1a2b", "3c").body, "") << "the old game's messages went with it";
    At(1599);
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=5e").body, "ServerStatus=game_started");
    // 604 s after its start the game is past the 600 s limit, and 5 s have gone by since the
    // previous look-up.
    At(1604);
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=5e").body, "ServerStatus=noserver");
}

// The host's start carries the unconnected id ffffffff: only the address that made the game may
// use it, and a stranger who tries first locks nobody out.
TEST_F(RelayTest, OnlyTheHostStartsItsLobbyGame)
{
    // The stranger's client 78 is answered and takes the reply, so it is a full player when it
    // tries to start the game.
    StartRelayOnClock(); // no repeats come between the polls below
    HostPoll("9");
    ASSERT_EQ(Connect("a").status, 200);
    ASSERT_EQ(Connect("78", kStranger).status, 200);
    HostAnswers("78", kStranger);
    // These are sent while the list is built, ahead of the host's own start, so a relay that gave
    // ffffffff to its first user would refuse the host below.
    const std::vector<std::pair<std::string, Answer>> attacks = {
        {"the host's start", Send("SendMessageToServer", "9", "ffffffff", "9:ffffffff:0:4:", kStranger)},
        {"a poll under the unconnected id", ClientPoll("9", "ffffffff", kStranger)},
        {"a keep-alive under it", KeepAlive("9", "ffffffff", kStranger)},
        {"a start under a made-up id", Send("SendMessageToServer", "9", "77", "9:77:0:4:", kStranger)},
        {"a start from a client the host answered", Send("SendMessageToServer", "9", "78", "9:78:1:4:", kStranger)},
    };
    for (const auto& a : attacks)
        EXPECT_EQ(a.second.status, 403) << a.first;
    EXPECT_EQ(Send("SendMessageToServer", "9", "ffffffff", "9:ffffffff:0:4:"), (Answer{200, ""})) << "the host's own start";
    // A multiset leaves the order between clients open but would still show a message delivered
    // twice.
    std::multiset<std::string> taken;
    // Empties the server's queue. It ends because the clock stands still, so a message handed out
    // does not fall due again.
    for (Answer a = HostPoll("9"); !a.body.empty(); a = HostPoll("9"))
        taken.insert(a.body);
    EXPECT_EQ(taken, (std::multiset<std::string>{"NextMessageForServer:9:a:0:0:", "NextMessageForServer:9:78:0:0:",
                                                 "NextMessageForServer:9:ffffffff:0:4:"}));
}

// Made-up ids from other machines queue at most a few connects; a client the host has not answered
// holds nothing else; and the server takes its clients' messages in turn, so a real move waits a
// few polls behind any flood.
TEST_F(RelayTest, AFloodWaitsItsTurn)
{
    // Strangers at three addresses try to fill the queue before the host has answered anyone, and
    // one of them tries again afterwards.
    StartRelayOnClock(); // no repeats: each poll below takes a new message
    HostPoll("9");
    EXPECT_EQ(Connect("a1", "127.0.0.2").status, 200);
    EXPECT_EQ(Connect("a2", "127.0.0.2").status, 200);
    EXPECT_EQ(Connect("a3", "127.0.0.2").status, 429) << "two unanswered connects per address";
    EXPECT_EQ(Connect("b1", "127.0.0.3").status, 200);
    EXPECT_EQ(Send("SendMessageToServer", "9", "b1", "9:b1:1:27:1:", "127.0.0.3").status, 429)
        << "a client the host has not answered holds only its connect";
    EXPECT_EQ(Connect("b2", "127.0.0.3").status, 200);
    // This address has no connect waiting, so only the limit for the whole game can refuse it: a1,
    // a2, b1 and b2 already hold the four places.
    EXPECT_EQ(Connect("c1", "127.0.0.4").status, 429) << "four unanswered connects per game";
    EXPECT_EQ(Connect("e").status, 200) << "the host's own machine is not held back by strangers";
    int connects = 0;
    // Counts what the host takes: a1, a2, b1, b2 and e make five, so no refused message was
    // stored. The clock moves 10 ms between polls, so each has a time of its own.
    for (; !HostPoll("9").body.empty(); relay->Advance(0.01))
        ++connects;
    EXPECT_EQ(connects, 5);
    // The lobby answers anyone: once answered, a stranger is a client and may send, and its slot
    // is free again.
    ASSERT_EQ(Send("SendMessageToClient", "9", "a1", "9:a1:0:1:7:").status, 200);
    // Answering a1 leaves three unanswered strangers, so the same connect that was refused above
    // now fits.
    EXPECT_EQ(Connect("c1", "127.0.0.4").status, 200);
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(Send("SendMessageToServer", "9", "a1", "9:a1:" + std::to_string(i) + ":27:1:", "127.0.0.2").status, 200);
    HostAnswers("e");
    ASSERT_EQ(Send("SendMessageToServer", "9", "e", "9:e:1:27:2:").status, 200);
    // Starts at 1 so that the poll which finds e's move is counted too. In order of arrival that
    // move would be the 32nd, behind c1's connect and thirty moves of a1; taking turns brings it
    // by the third. The limit of 40 ends the loop if it does not come.
    int polls = 1;
    for (; polls < 40 && HostPoll("9").body != "NextMessageForServer:9:e:1:27:2:"; relay->Advance(0.01))
        ++polls;
    EXPECT_LE(polls, 3) << "behind c1's connect and one of a1's thirty moves";
}

// The host polls only to make the game, so every message sent to it stays stored and counts. The
// quotas are set low to be reached within a few sends.
TEST_F(RelayTest, QuotasKeepAStrangerFromFillingAGame)
{
    StartRelay({{"CLIENT_QUOTA", "10"}, {"ADDRESS_QUOTA", "15"}});
    HostPoll("9");
    ASSERT_EQ(Connect("e").status, 200);
    HostAnswers("e");
    for (const char* junk : {"a1", "a2"})
    {
        ASSERT_EQ(Connect(junk, kStranger).status, 200);
        HostAnswers(junk, kStranger);
    }
    // Sends one numbered move and returns only the status. The number tells a new move from a
    // resend.
    auto move = [&](const std::string& client, int number, const char* pFrom) {
        return Send("SendMessageToServer", "9", client, "9:" + client + ":" + std::to_string(number) + ":27:1:", pFrom)
            .status;
    };
    // The connect already counts as one message, so nine moves bring a1 to its quota of ten.
    for (int i = 1; i <= 9; ++i)
        ASSERT_EQ(move("a1", i, kStranger), 200);
    EXPECT_EQ(move("a1", 10, kStranger), 507) << "ten messages per client";
    EXPECT_EQ(move("a1", 3, kStranger), 200) << "a resend of a message held";
    // a2 holds its connect and four moves, five in all. With a1's ten that makes the fifteen
    // allowed for their shared address, though a2 is far from its own quota.
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(move("a2", i, kStranger), 200);
    EXPECT_EQ(move("a2", 5, kStranger), 507) << "fifteen per address";
    // Together with its connect, e reaches exactly ten from the host's address, which the
    // stranger's fifteen do not touch.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(move("e", i, nullptr), 200) << "the host's own client's move " << i;
}

// Limits how fast one address can make games, not how many requests it sends: polls of a game it
// already has go on.
TEST_F(RelayTest, NewGamesFromOneAddressArePaced)
{
    StartRelayOnClock(); // twenty a minute
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(HostPoll("a" + std::to_string(i), kStranger).status, 200) << i;
    EXPECT_EQ(HostPoll("b0", kStranger), (Answer{429, "too many new games from this address"}));
    // The refused poll must not have left a game behind.
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=b0").body, "ServerStatus=noserver");
    EXPECT_EQ(HostPoll("a3", kStranger).status, 200) << "a game it made goes on";
    EXPECT_EQ(HostPoll("c0").status, 200) << "other addresses make games";
    // All twenty games were made at 1000, so at 59.9 s they still count, and at 60 s they no
    // longer do.
    At(1059.9);
    EXPECT_EQ(HostPoll("b0", kStranger).status, 429);
    At(1060);
    EXPECT_EQ(HostPoll("b0", kStranger).status, 200) << "a minute later";
}

// A small size limit is filled by one game's messages. After that new games are refused, while the
// running game can still store and fetch.
TEST_F(RelayTest, AFullRelayRefusesNewGamesAndRunningGamesGoOn)
{
    StartRelay({{"MAX_DB_MB", "0.25"}});
    HostPoll("9");
    std::string ints;
    // Each value takes 12 characters, so 64 of them make 768 bytes, and 300 messages hold about
    // 230,000 bytes of values alone.
    for (int i = 0; i < 64; ++i)
        ints += "-2000000000:";
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Send("SendMessageToClient", "9", "a", "9:a:" + std::to_string(i) + ":9:" + ints).status, 200) << i;
    EXPECT_EQ(HostPoll("77"), (Answer{507, "the relay is full: no new games for now"}));
    // Refusing the game must not reserve its name.
    EXPECT_EQ(Get("Operation=GetIsServerNameTaken&ServerId=77").body, "IsServerNameTaken=false");
    EXPECT_EQ(Send("SendMessageToClient", "9", "a", "9:a:300:9:1:").status, 200);
    // The oldest message comes first and complete, so nothing was dropped to make room.
    EXPECT_EQ(ClientPoll("9", "a").body, "NextMessageForClient:9:a:0:9:" + ints);
    EXPECT_EQ(HostPoll("9").status, 200);
}

// Requests that change nothing only read: they answer while another holds the write lock.
TEST_F(RelayTest, PollsThatFindNothingNeverWaitForTheWriteLock)
{
    // The queues are emptied and the players marked alive beforehand, so that the polls under the
    // lock have nothing to write.
    StartRelayOnClock();
    HostPoll("9");
    ASSERT_EQ(Connect("a").status, 200);
    // The host has to take the connect now; otherwise its poll under the lock would have a message
    // to hand out.
    ASSERT_EQ(HostPoll("9").body, "NextMessageForServer:9:a:0:0:");
    HostAnswers("a");
    At(1000.5); // within the second in which a poll marks its sender alive once
    const std::string marker = relay->Dir() + "/locked";
    // Every database file of the relay, the game's own among them.
    const std::string cmd = "php -r '$dbs = []; foreach (glob(\"" + relay->Dir() +
                            "/relay.sqlite*\") as $f) { if (!preg_match(\"/-(wal|shm)$|[.]lock$/\", $f)) {"
                            " $db = new PDO(\"sqlite:$f\"); $db->exec(\"BEGIN IMMEDIATE\"); $dbs[] = $db; } }"
                            " touch(\"" + marker + "\"); fgets(STDIN);'";
    FILE* pLock = ::popen(cmd.c_str(), "w");
    ASSERT_NE(pLock, nullptr);
    // Waits up to 10 s, in 500 steps of 20 ms, for the marker, since the other process takes its
    // locks at its own pace.
    for (int i = 0; i < 500 && ::access(marker.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(::access(marker.c_str(), F_OK), 0) << "the lock was not taken";
    EXPECT_EQ(HostPoll("9"), (Answer{200, ""}));
    EXPECT_EQ(ClientPoll("9", "a"), (Answer{200, ""}));
    EXPECT_EQ(KeepAlive("9", "a"), (Answer{200, "KeepAliveStatus:Ok"}));
    EXPECT_EQ(Get("Operation=GetServerStatus&ServerId=9"), (Answer{200, "ServerStatus=lobby"}));
    ::pclose(pLock);
    // Closing the pipe ended the other process and its transactions, so a request that has to
    // write goes through again.
    EXPECT_EQ(Send("SendMessageToServer", "9", "a", "9:a:1:2:9:2:"), (Answer{200, ""}));
}

} // namespace
