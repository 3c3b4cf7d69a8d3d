// Headless all-computer games for the computer-player benchmark and the match runner: one
// offline server, one client holding every seat, stepped a frame at a time.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoCsvOut.h"
#include "KaAiPlayers.h"
#include "KaGameBit.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerAi.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace aibench
{
enum class Level
{
    Easy,
    Medium,
    Level2,
    // AiMedium whose search copy waits on no seat for repair and design picks, as it once did.
    MediumOldCopy,
};

inline const char* LevelName(Level l)
{
    switch (l)
    {
    case Level::Easy:
        return "AiEasy";
    case Level::Medium:
        return "AiMedium";
    case Level::MediumOldCopy:
        return "AiMediumOldCopy";
    default:
        return "AiMediumLevel2";
    }
}

// The game's tables: $VORSTAL_RESOURCES, else the source tree's Resources beside this folder.
inline std::string ResourcesRoot()
{
    if (const char* env = std::getenv("VORSTAL_RESOURCES"))
        if (*env)
            return env;
    const std::string here = __FILE__;
    const std::size_t slash = here.rfind('/');
    return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) + "/../Resources";
}

// CPU time of the calling thread: unlike the wall clock it leaves out time the scheduler gave to
// other processes, so a worst case measured on a busy machine stays meaningful.
inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Far beyond any finished game (the longest seen take some 30000 frames); a game that reaches
// it stalled.
constexpr int kMaxFrames = 600000;

// One game on the process-wide globals; only one may run at a time.
class HeadlessGame
{
public:
    HeadlessGame(const std::vector<Level>& seats, std::uint32_t seed) : m_Seats(seats)
    {
        static const std::string root = ResourcesRoot();
        KaUtils::SetDataRoot(root.c_str());
        KaAiPlayers::Register();
        KaGameGlobals::CreateNetworkCommsOffline();
        m_pServer = KaGameGlobals::CreateServerForLoadGame(0x5EA7, seed);
        m_pClient = KaGameGlobals::CreateClient();
        m_pClient->ConnectToServer("");
        for (Level l : seats)
        {
            if (l == Level::Easy)
                m_pClient->RequestSeatAiEasy();
            else if (l == Level::Medium || l == Level::MediumOldCopy)
                m_pClient->RequestSeatAiMedium();
            else
                m_pClient->RequestSeatAiMediumLevel2();
        }
        KaGameMessage start(m_pServer->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame()
    {
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
    }

    bool Won() const { return Server().m_iWinner > 0; }
    // One frame; false once the game is won or stalled.
    bool Step()
    {
        if (Won() || m_iFrames >= kMaxFrames)
            return false;
        KaGameGlobals::Update(1.0f / 60.0f);
        ++m_iFrames;
        MarkOldCopySeats();
        return true;
    }
    void PlayToEnd()
    {
        while (Step())
        {
        }
    }

    int Frames() const { return m_iFrames; }
    const KaGameState& Server() const { return *m_pServer->GetGameState(); }
    // The client's state: the one the computer seats live in and search from.
    KaGameState& Client() const { return *m_pClient->GetGameState(); }

    // The level of the computer player in a seat, read from the client's player; false when the
    // seat holds none.
    bool LevelOfSeat(int seat, Level& out) const
    {
        const KaGameBitPlayer* p = Client().GetPlayer(seat);
        if (!p)
            return false;
        if (p->GetType() == KaGameBit::TYPE_PLAYER_MCTS_RANDOM)
            out = Level::Easy;
        else if (p->GetType() == KaGameBit::TYPE_PLAYER_AI && !static_cast<const KaGameBitPlayerAi*>(p)->bSearchCopyWaitsOnDecider)
            out = Level::MediumOldCopy;
        else if (p->GetType() == KaGameBit::TYPE_PLAYER_AI)
            out = p->iPlayoutMode == 1 ? Level::Level2 : Level::Medium;
        else
            return false;
        return true;
    }

    // Player moves the server accepted (every message kind a seat sends).
    int Moves() const
    {
        int moves = 0;
        const RyList& rows = m_pServer->GetMessageLog().GetRows();
        bool header = true;
        for (RyList::Node* r = rows.First(); r != rows.End(); r = r->pNext)
        {
            if (header)
            {
                header = false;
                continue;
            }
            const RyList& cells = *static_cast<RyList*>(r->pItem);
            int col = 0;
            for (RyList::Node* c = cells.First(); c != cells.End(); c = c->pNext, ++col)
                if (col == 2)
                {
                    const int type = static_cast<BoCsvOut::Cell*>(c->pItem)->iValue;
                    if (type >= KaGameMessage::PlyrMoveBonusWorkerPick && type <= KaGameMessage::PlyrMoveEndTurn)
                        ++moves;
                    break;
                }
        }
        return moves;
    }

private:
    // The seats are made as the seat messages arrive: each frame the old-copy seats that stand
    // are marked (seat k holds the k-th level asked for).
    void MarkOldCopySeats()
    {
        for (std::size_t i = 0; i < m_Seats.size(); ++i)
            if (m_Seats[i] == Level::MediumOldCopy)
                if (KaGameBitPlayer* p = Client().GetPlayer(static_cast<int>(i) + 1))
                    if (p->GetType() == KaGameBit::TYPE_PLAYER_AI)
                        static_cast<KaGameBitPlayerAi*>(p)->bSearchCopyWaitsOnDecider = false;
    }

    std::vector<Level> m_Seats;
    KaGameServer* m_pServer = nullptr;
    KaGameClient* m_pClient = nullptr;
    int m_iFrames = 0;
};
} // namespace aibench
