// The game server and client through the offline transport: lobby numbering, seats, refusals,
// duplicates and waiting messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>

#include "BoCsvOut.h"
#include "KaCodec.h"
#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetworkCommsOffline.h"
#include "KaNetworkCommsOnline.h"
#include "KaUtils.h"

namespace
{
// Runs a real server and client in one process over a shared transport. Sending only queues a
// message; Frames drives the updates in which both sides take their messages and answer. A test
// therefore sends, runs some frames, and then compares the two game states, the message numbers
// and what is still queued.
class ServerClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
        // The transport comes first, because the server and the client exchange their messages
        // through it.
        KaGameGlobals::CreateNetworkCommsOffline();
        server = KaGameGlobals::CreateServer("");
        client = KaGameGlobals::CreateClient();
    }
    void TearDown() override
    {
        // The fixture never deletes the server or client itself; its pointers must not be used
        // after this call.
        KaGameGlobals::Deinit();
        // The data root is global, so it is set back lest a path chosen here, such as a temporary
        // folder, carry over into the next test.
        KaUtils::SetDataRoot("");
    }

    // Rows of the server's message log with this kind and client id.
    int LoggedRows(int kind, std::uint32_t clientId) const
    {
        int count = 0;
        const RyList& rows = server->GetMessageLog().GetRows();
        for (RyList::Node* r = rows.First(); r != rows.End(); r = r->pNext)
        {
            // A row is itself a list of cells. Only the first three are read: the second holds the
            // client id and the third the message kind.
            const RyList& cells = *static_cast<RyList*>(r->pItem);
            std::uint32_t values[3] = {};
            int col = 0;
            for (RyList::Node* c = cells.First(); c != cells.End() && col < 3; c = c->pNext, ++col)
                values[col] = static_cast<BoCsvOut::Cell*>(c->pItem)->uValue;
            // Rows with fewer than three cells are skipped. Without the check on col, a row of two
            // cells would leave values[2] at 0 and could pass for a message of kind 0.
            if (col == 3 && values[1] == clientId && static_cast<int>(values[2]) == kind)
                ++count;
        }
        return count;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            KaGameGlobals::Update(1.0f / 60.0f);
    }

    // A message the client did not stamp, as a misbehaving peer could send it.
    void SendRaw(std::uint32_t clientId, int kind, int number, std::initializer_list<int> ints = {})
    {
        KaGameMessage msg(server->GetServerId(), clientId, kind);
        // Set by hand, past the client's own counter, so a test can repeat a number or leave a
        // gap.
        msg.MsgNumber = number;
        for (int v : ints)
            msg.AddInt(v);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(msg);
    }

    void SendStart()
    {
        // Sent under kAllClients rather than a client's id and without a number, so it uses up
        // none of the client's numbers. The same kind of message from an unknown id is refused, as
        // the StartFromStranger case shows.
        KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
    }

    // Zero means the server has taken everything, refused messages included; anything above zero
    // is a message still waiting.
    int PendingForServer() { return KaGameGlobals::GetNetworkComms()->GetMessageForServerCount(); }

    KaGameServer* server = nullptr;
    KaGameClient* client = nullptr;
};

TEST_F(ServerClientTest, LobbyNumbersEveryReplyPerClient)
{
    client->ConnectToServer("");
    client->RequestSeatHuman();
    client->RequestSeatAiEasy();
    Frames(8);

    EXPECT_EQ(client->GetConnectionState(), KaGameClient::StateLobby);
    // Add-client reply 0, then one assignment per request, 1 and 2.
    EXPECT_EQ(client->GetLastReceivedNumber(), 2);
    EXPECT_EQ(server->GetClientLastMsgNumber(client->GetClientId()), 2);
    ASSERT_EQ(client->GetGameState()->GetNumPlayers(), 2);
    EXPECT_EQ(client->GetHumanSeatCount(), 1);
    EXPECT_EQ(server->GetGameState()->GetNumPlayers(), 2);
    std::uint32_t holder = 0;
    ASSERT_TRUE(server->GetSeatHolder(2, holder));
    // A computer player's seat also belongs to the client that asked for it.
    EXPECT_EQ(holder, client->GetClientId());
    EXPECT_EQ(client->GetGameState()->m_uMasterSeed, server->GetGameState()->m_uMasterSeed);
    EXPECT_EQ(PendingForServer(), 0);
}

TEST_F(ServerClientTest, LateClientLearnsEarlierSeats)
{
    client->ConnectToServer("");
    client->RequestSeatAiEasy();
    Frames(6);
    KaGameClient* late = KaGameGlobals::CreateClient();
    late->ConnectToServer("");
    Frames(6);
    // Numbers are counted per client: the late one gets its add-client reply as 0 and the seat
    // taken before it came as 1.
    EXPECT_EQ(late->GetLastReceivedNumber(), 1);
    ASSERT_EQ(late->GetGameState()->GetNumPlayers(), 1);
    EXPECT_NE(late->GetGameState()->GetPlayer(1)->AsPlayerDumb(), nullptr);
    EXPECT_EQ(late->GetGameState()->GetPlayer(1)->iSeat, 1);
}

TEST_F(ServerClientTest, MessageAheadOfItsTurnWaits)
{
    client->ConnectToServer(""); // number 0
    Frames(3);
    const std::uint32_t id = client->GetClientId();
    // The server has taken number 0 and is due number 1. Number 2 is neither handled nor dropped
    // but stays queued, and since 1 never comes it is still there after the frames.
    SendRaw(id, KaGameMessage::CliRequestsSeat, 2, {KaGameBit::TYPE_PLAYER_MCTS_RANDOM, 2});
    Frames(3);
    EXPECT_EQ(server->GetGameState()->GetNumPlayers(), 0);
    EXPECT_EQ(PendingForServer(), 1);
    EXPECT_EQ(server->GetClientLastMsgNumber(id), 0);
}

TEST_F(ServerClientTest, DamagedTablesStartNoGameAndSayWhy)
{
    char dir[] = "/tmp/vorstal-damaged-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string root = dir;
    ASSERT_EQ(std::system(("cp -r " VORSTAL_SOURCE_DIR "/Resources/Csv " + root + "/").c_str()), 0);
    // The header lacks the InScientist column. The temporary stream is closed at the end of this
    // statement, so the file is complete before a start reads it.
    std::ofstream(root + "/Csv/BombCards.csv") << "ID,Type,Name\n0,Uranium,Quiet Comet\n";
    // The server and client already exist at this point. Tables are read again when a start is
    // handled, which is why mending the file later is enough.
    KaUtils::SetDataRoot(root.c_str());
    client->ConnectToServer("");
    client->RequestSeatAiEasy();
    Frames(6);
    testing::internal::CaptureStderr();
    SendStart();
    Frames(3);
    const std::string err = testing::internal::GetCapturedStderr();
    // A refused start leaves the server in the lobby with its client and seat, so the second start
    // needs no new connection.
    EXPECT_EQ(server->GetState(), KaGameServer::StateLobby);
    EXPECT_EQ(KaGameGlobals::GetGameStartRefusal(), "BombCards.csv, row 0, column InScientist: the column is missing");
    EXPECT_NE(err.find("Cannot start a game: BombCards.csv, row 0, column InScientist"), std::string::npos) << err;

    // Mended tables: the next start goes ahead.
    std::system(("cp " VORSTAL_SOURCE_DIR "/Resources/Csv/BombCards.csv " + root + "/Csv/").c_str());
    SendStart();
    Frames(3);
    EXPECT_EQ(server->GetState(), KaGameServer::StateGame);
    // A start that succeeds also clears the earlier refusal text.
    EXPECT_EQ(KaGameGlobals::GetGameStartRefusal(), "");
    std::system(("rm -rf " + root).c_str());
}

// One message that the server must turn down. afterStart sends it into a running game instead of
// the lobby, fromStranger sends it under an id that never connected, and online runs the case
// under the online transport's rules.
struct Refusal
{
    const char* name;
    bool afterStart;
    bool fromStranger;
    int kind;
    std::vector<int> ints;
    bool online = false;
};

// The online transport's rules over in-process queues: nothing goes to a relay.
class LoopbackOnline : public KaNetworkCommsOnline
{
public:
    // Left empty so that the online transport's own update does not run; messages move only
    // through the queues.
    void Update(float) override {}
    void SendMessageToServer(const KaGameMessage& msg) override { AppendCopy(m_MessagesForServers, msg); }
    void SendMessageToClient(const KaGameMessage& msg) override { AppendCopy(m_MessagesForClients, msg); }
    KaGameMessage* GetNextMessageForServer(std::uint32_t serverId) override
    {
        // The qualified call skips KaNetworkCommsOnline's version and reads the queue that the
        // base class keeps.
        return KaNetworkComms::GetNextMessageForServer(serverId);
    }
    KaGameMessage* GetNextMessageForClient(std::uint32_t serverId, std::uint32_t clientId) override
    {
        return KaNetworkComms::GetNextMessageForClient(serverId, clientId);
    }
    void RemoveAndDeleteMessageForServer(KaGameMessage* pMsg) override { RemoveAndDelete(m_MessagesForServers, pMsg); }
    void RemoveAndDeleteMessageForClient(KaGameMessage* pMsg) override { RemoveAndDelete(m_MessagesForClients, pMsg); }
};

// Test names carry the case; the listing need not print its bytes.
void PrintTo(const Refusal&, std::ostream* os) { *os << "case"; }


class ServerRefusals : public ServerClientTest, public ::testing::WithParamInterface<Refusal>
{
protected:
    void SetUp() override
    {
        // Has to happen before the server and client are created. The base SetUp also asks for the
        // offline transport, so this case relies on that call keeping a transport that is already
        // set.
        if (GetParam().online)
            KaGameGlobals::SetNetworkComms(new LoopbackOnline);
        ServerClientTest::SetUp();
    }

    // The server's and the client's states, sequencer phase included.
    std::string States() const
    {
        // The phase is compared on the server's side only; the client's state is described without
        // it.
        KaGameStateDigest::Options phase;
        phase.bIncludePhase = true;
        return KaGameStateDigest::Describe(*server->GetGameState(), phase) + "--- client\n" +
               KaGameStateDigest::Describe(*client->GetGameState());
    }
};

// Each refused message is consumed (nothing waits behind it) and changes nothing, and the next
// good message is still taken.
TEST_P(ServerRefusals, RefusedMessageIsConsumedAndTheGameGoesOn)
{
    const Refusal& r = GetParam();
    client->ConnectToServer("");
    // A person's seat: the started game waits for its move.
    client->RequestSeatHuman();
    Frames(6);
    if (r.afterStart)
    {
        SendStart();
        Frames(30);
        ASSERT_EQ(server->GetState(), KaGameServer::StateGame);
        // The game must have come to rest on the person's move before the states are recorded. If
        // it were still advancing by itself, the later comparison would fail for reasons unrelated
        // to the refused message.
        ASSERT_TRUE(server->IsWaitingForMove());
    }
    const std::string states = States();
    const int players = server->GetGameState()->GetNumPlayers();
    const int before = server->GetClientLastMsgNumber(client->GetClientId());
    const std::uint32_t sender = r.fromStranger ? 0x1234u : client->GetClientId();
    // Counted beforehand because a message of the same kind and sender may already be in the log,
    // such as the client's first connect in ConnectWhenConnected.
    const int logged = LoggedRows(r.kind, sender);
    KaGameMessage bad(server->GetServerId(), sender, r.kind);
    for (int v : r.ints)
        bad.AddInt(v);
    // A stranger's message goes straight to the transport without a number. The client's own goes
    // through the client, which stamps it with the next number in its sequence.
    if (r.fromStranger)
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(bad);
    else
        client->SendMessageToServer(bad);
    Frames(3);
    EXPECT_EQ(PendingForServer(), 0);
    EXPECT_EQ(States(), states) << "a refused message changes no state";
    EXPECT_EQ(server->GetGameState()->GetNumPlayers(), players);
    EXPECT_EQ(LoggedRows(r.kind, sender), logged) << "a refused message stays out of the log";
    if (!r.fromStranger)
    {
        // A refused message still uses up its number. In the lobby the connect was 0 and the seat
        // request 1, so the refused one is 2 and the next request, 3, is in turn; if 2 were not
        // counted, 3 would wait forever.
        EXPECT_EQ(server->GetClientLastMsgNumber(client->GetClientId()), before + 1);
    }
    // Only the lobby takes further seats; once the game has started, a seat request is itself one
    // of the refused cases.
    if (!r.afterStart)
    {
        client->RequestSeatAiEasy();
        Frames(3);
        EXPECT_EQ(server->GetGameState()->GetNumPlayers(), players + 1);
    }
}

// Seat 1 is the only one taken in these games. MoveForSeatNotHeld therefore names seat 3, while
// MoveFromStranger names the seat that is held but comes from the wrong sender. The lambda turns
// each case name into the test's name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerRefusals,
    ::testing::Values(
        Refusal{"ServerCommandFromClient", false, false, KaGameMessage::SvrCommandNewGame, {}},
        Refusal{"GameOverFromClient", true, false, KaGameMessage::SvrCommandGameOver, {1}},
        Refusal{"SeatRequestFromStranger", false, true, KaGameMessage::CliRequestsSeat, {9, 2}},
        Refusal{"StartFromStranger", false, true, KaGameMessage::CliStartGame, {}},
        Refusal{"ConnectAfterStart", true, true, KaGameMessage::CliConnect, {}},
        Refusal{"SeatRequestAfterStart", true, false, KaGameMessage::CliRequestsSeat, {11, 2}},
        Refusal{"UnknownPlayoutMode", false, false, KaGameMessage::CliRequestsSeat, {7, 5}},
        Refusal{"UnknownPlayerKind", false, false, KaGameMessage::CliRequestsSeat, {14, 2}},
        Refusal{"MoveBeforeStart", false, false, KaGameMessage::PlyrMoveEndTurn, {1}},
        Refusal{"MoveForSeatNotHeld", true, false, KaGameMessage::PlyrMoveEndTurn, {3}},
        Refusal{"MoveFromStranger", true, true, KaGameMessage::PlyrMoveEndTurn, {1}},
        Refusal{"ConnectWhenConnected", false, false, KaGameMessage::CliConnect, {}},
        Refusal{"DebugCommandOnline", true, false, KaGameMessage::DebugCommand, {KaGameState::DebugGivePoints, 1}, true}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(ServerClientTest, SixthSeatRequestIsRefused)
{
    client->ConnectToServer("");
    for (int i = 0; i < 6; ++i)
        client->RequestSeatAiEasy();
    Frames(12);
    EXPECT_EQ(server->GetGameState()->GetNumPlayers(), 5);
    EXPECT_EQ(client->GetGameState()->GetNumPlayers(), 5);
    EXPECT_EQ(PendingForServer(), 0);
    // The connect was 0 and the six requests 1 to 6, so the last number is 6 although only five
    // seats were given.
    EXPECT_EQ(server->GetClientLastMsgNumber(client->GetClientId()), 6);
}

TEST_F(ServerClientTest, DuplicateDeliveriesAreDropped)
{
    client->ConnectToServer("");
    Frames(3);
    // The server sees number 0 again: dropped, not waiting forever.
    SendRaw(client->GetClientId(), KaGameMessage::CliConnect, 0);
    Frames(2);
    EXPECT_EQ(PendingForServer(), 0);
    // The client sees the add-client reply again.
    KaGameMessage again(server->GetServerId(), client->GetClientId(), KaGameMessage::SvrCommandAddCli);
    again.MsgNumber = 0;
    again.AddInt(1);
    KaGameGlobals::GetNetworkComms()->SendMessageToClient(again);
    Frames(2);
    // The repeated reply is taken off the client's queue too; left there, it could hold up the
    // assignment that follows.
    EXPECT_EQ(KaGameGlobals::GetNetworkComms()->GetMessageForClientCount(), 0);
    // Neither duplicate may disturb the counters: this request and its answer still have to be in
    // turn.
    client->RequestSeatHuman();
    Frames(3);
    EXPECT_EQ(client->GetGameState()->GetNumPlayers(), 1);
}

TEST_F(ServerClientTest, NewGameWhileConnectingWaitsAndBlocksWhatFollows)
{
    KaGameMessage newGame(server->GetServerId(), client->GetClientId(), KaGameMessage::SvrCommandNewGame);
    // Number 0 is the one the client is due, so it is the client's state that holds the message
    // back, not its number. The client has not been added yet, so the message stays queued and the
    // last received number stays at -1.
    newGame.MsgNumber = 0;
    KaGameGlobals::GetNetworkComms()->SendMessageToClient(newGame);
    Frames(3);
    EXPECT_EQ(client->GetConnectionState(), KaGameClient::StateConnecting);
    EXPECT_EQ(client->GetLastReceivedNumber(), -1);
    EXPECT_EQ(KaGameGlobals::GetNetworkComms()->GetMessageForClientCount(), 1);
}

TEST(KaGameServer, IdFromNameFoldsCaseAndEmptyNameIsRandom)
{
    EXPECT_EQ(KaGameServer::IdFromName("Alpha"), KaGameServer::IdFromName("alpha"));
    EXPECT_EQ(KaGameServer::IdFromName(""), 0u);
    KaGameGlobals::CreateNetworkCommsOffline();
    KaGameServer* s = KaGameGlobals::CreateServer("");
    // The empty name maps to 0, yet a server created without a name must still have an id other
    // than 0.
    EXPECT_NE(s->GetServerId(), 0u);
    // Numbering starts at 0, so -1 means that nothing has been taken from this client; an unknown
    // id gives the same answer.
    EXPECT_EQ(s->GetClientLastMsgNumber(0x42), -1);
    KaGameGlobals::Deinit();
}

TEST(KaGameClient, ConnectWithoutServerSendsNothing)
{
    KaGameGlobals::CreateNetworkCommsOffline();
    KaGameClient* c = KaGameGlobals::CreateClient();
    c->ConnectToServer("");
    EXPECT_EQ(KaGameGlobals::GetNetworkComms()->GetMessageForServerCount(), 0);
    // The failed attempt uses up no number, so a later connect can still be number 0.
    EXPECT_EQ(c->GetLastSentNumber(), -1);
    KaGameGlobals::Deinit();
}
} // namespace
