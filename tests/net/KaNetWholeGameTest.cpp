// Whole games through the game server, the game clients and the offline transport: every state
// agrees whenever the queues are empty, and a game saved at any point and loaded by replay is
// rebuilt equal and plays on to the same end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetworkComms.h"
#include "RulesTestKit.h"

namespace
{
// While set, movers keep their requests unanswered (a load is compared before anyone moves).
bool g_bMoversPaused = false;

// A seat player that answers every request with a legal random move. Its choices are seeded from
// the state it sees, so the same state always gets the same answer (also after a load).
class MoverPlayer : public KaGameBitPlayer
{
public:
    void RequestBonusWorkerPick() override { m_iCommand = KaGameMessage::SvrCommandPlyrPickBonusWorker; }
    void RequestTakeTurn() override { m_iCommand = KaGameMessage::SvrCommandPlyrTakeTurn; }
    void RequestRepairs() override { m_iCommand = KaGameMessage::SvrCommandPlyrPickRepairs; }
    void RequestNextRepair() override { m_iCommand = KaGameMessage::SvrCommandPlyrPickNextRepair; }
    void RequestBombDesign() override { m_iCommand = KaGameMessage::SvrCommandPlyrPickBombDesign; }
    void RequestNextAirstrike() override { m_iCommand = KaGameMessage::SvrCommandPlyrPickNextAirstrike; }

    void Update(float) override
    {
        if (m_iCommand < 0 || !pGameState || g_bMoversPaused)
            return;
        const int command = m_iCommand;
        m_iCommand = -1;
        rulestest::RandomMover mover(static_cast<std::uint32_t>(KaGameStateDigest::Hash(*pGameState)) ^
                                     static_cast<std::uint32_t>(iSeat));
        mover.undoPercent = 0;
        mover.restartPercent = 0;
        KaGameMessage cmd = rulestest::SeatCommand(command, iSeat);
        KaGameMessage move;
        if (mover.Answer(*pGameState, cmd, move))
            pGameState->SendMessageToServer(move);
    }

private:
    int m_iCommand = -1;
};

KaGameBitPlayer* MakeMover() { return new MoverPlayer(); }

class NetWholeGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rulestest::UseShippedTables();
        KaGameState::SetPlayerMakers(nullptr, nullptr, &MakeMover);
        char dir[] = "/tmp/vorstal-netgame-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        saveRoot = dir;
    }
    void TearDown() override
    {
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
        rulestest::UseShippedTables();
        std::system(("rm -rf " + saveRoot).c_str());
    }

    // A new offline game: the clients connect, take their seats in turn, and the host starts it.
    void StartGame(int clients, int seats, std::uint32_t seed = 0x5EED)
    {
        KaGameGlobals::CreateNetworkCommsOffline();
        KaGameGlobals::CreateServerForLoadGame(0xA11CE, seed);
        for (int c = 0; c < clients; ++c)
        {
            KaGameClient* pClient = KaGameGlobals::CreateClient();
            pClient->ConnectToServer("");
        }
        Frames(4);
        for (int s = 0; s < seats; ++s)
        {
            Client(s % clients)->RequestSeatHuman();
            Frames(4);
        }
        KaGameMessage start(Server()->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
    }

    KaGameServer* Server() { return KaGameGlobals::GetServer(); }
    KaGameClient* Client(int i)
    {
        RyList::Node* n = KaGameGlobals::GetClients().First();
        while (i-- > 0)
            n = n->pNext;
        return static_cast<KaGameClient*>(n->pItem);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            KaGameGlobals::Update(1.0f / 60.0f);
    }
    bool QueuesEmpty()
    {
        KaNetworkComms* c = KaGameGlobals::GetNetworkComms();
        return c->GetMessageForServerCount() == 0 && c->GetMessageForClientCount() == 0;
    }
    bool Over() { return Server()->GetGameState()->m_iWinner > 0; }
    // The sequencer moves its own fields (the current seat) a frame before it sends the command
    // that carries them, so the states are compared only while it waits for a move.
    bool Settled()
    {
        KaGameServer* server = Server();
        return server->IsWaitingForMove() && server->GetGameState()->m_iPhase != KaGameState::PhaseIdle &&
               QueuesEmpty();
    }

    // Plays until the game is won or the frame limit; every settled frame compares the states.
    ::testing::AssertionResult PlayFrames(int maxFrames, int clients)
    {
        for (int f = 0; f < maxFrames && !Over(); ++f)
        {
            Frames(1);
            if (!Settled())
                continue;
            for (int c = 0; c < clients; ++c)
            {
                const std::string diff =
                    KaGameStateDigest::FirstDifference(*Server()->GetGameState(), *Client(c)->GetGameState());
                if (!diff.empty())
                    return ::testing::AssertionFailure() << "frame " << f << ", client " << c << ": " << diff;
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::string saveRoot;
};

constexpr int kMaxFrames = 400000;

TEST_F(NetWholeGame, OneClientPlaysAWholeGameInStep)
{
    StartGame(1, 3);
    ASSERT_TRUE(PlayFrames(kMaxFrames, 1));
    ASSERT_TRUE(Over());
    Frames(10);
    EXPECT_EQ(Client(0)->GetGameState()->m_iWinner, Server()->GetGameState()->m_iWinner);
    EXPECT_EQ(KaGameStateDigest::FirstDifference(*Server()->GetGameState(), *Client(0)->GetGameState()), "");
}

TEST_F(NetWholeGame, TwoClientsSharingTheSeatsStayInStep)
{
    StartGame(2, 4);
    EXPECT_EQ(Client(0)->GetHumanSeatCount(), 2);
    EXPECT_EQ(Client(1)->GetHumanSeatCount(), 2);
    ASSERT_TRUE(PlayFrames(kMaxFrames, 2));
    ASSERT_TRUE(Over());
}

// Saves at a few points, reloads each into a fresh server and client, checks the rebuilt states,
// and plays the reloaded game on: it ends exactly as the original did.
TEST_F(NetWholeGame, SavedAtAnyPointReloadsEqualAndEndsTheSame)
{
    KaUtils::SetDataRoot(saveRoot.c_str());
    // Tables come from the shipped folder; saves go to the private root.
    const std::string tables = std::string(VORSTAL_SOURCE_DIR) + "/Resources/Csv";
    ASSERT_EQ(std::system(("mkdir -p " + saveRoot + " && ln -s " + tables + " " + saveRoot + "/Csv").c_str()), 0);

    StartGame(1, 3);
    int length = 0;
    while (!Over() && length < kMaxFrames)
    {
        Frames(1);
        ++length;
    }
    ASSERT_TRUE(Over());
    const std::string finalState = KaGameStateDigest::Describe(*Server()->GetGameState());
    KaGameGlobals::Deinit();

    // Early, in the middle, near the end, and after the end.
    for (int saveAfter : {length / 10, length / 2, length * 9 / 10, length + 1})
    {
        StartGame(1, 3);
        int played = 0;
        while (!(Settled() && (played >= saveAfter || Over())) && played < kMaxFrames)
        {
            Frames(1);
            ++played;
        }
        ASSERT_TRUE(KaGameGlobals::SaveGame());
        const std::string atSave = KaGameStateDigest::Describe(*Client(0)->GetGameState());
        KaGameGlobals::Deinit();

        ASSERT_TRUE(KaGameGlobals::SavedGameExists());
        g_bMoversPaused = true;
        ASSERT_TRUE(KaGameGlobals::LoadSavedGame(1.0f / 60.0f));
        g_bMoversPaused = false;
        EXPECT_EQ(KaGameStateDigest::Describe(*Client(0)->GetGameState()), atSave) << "save after " << saveAfter;
        ASSERT_TRUE(PlayFrames(kMaxFrames, 1));
        ASSERT_TRUE(Over());
        EXPECT_EQ(KaGameStateDigest::Describe(*Server()->GetGameState()), finalState) << "save after " << saveAfter;
        KaGameGlobals::Deinit();
    }
}
} // namespace
