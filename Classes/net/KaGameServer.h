// The lockstep game server: client records and numbering, the lobby, seat holders, the message
// log that becomes the saved game, and the hand-off of moves to the turn sequencer.
#pragma once

namespace KaSavedGameFiles
{
struct Set;
}

#include <cstdint>
#include <string>

#include "BoCsvOut.h"
#include "RyList.h"

class KaGameMessage;
class KaGameState;

class KaGameServer
{
public:
    enum State
    {
        StateLobby = 0,
        StateGame = 1,
        StateNotStarted = 2,
    };

    // What the server knows of one connected client.
    class ClientInfo
    {
    public:
        virtual ~ClientInfo() = default;
        std::uint32_t uClientId = 0;
        int iLastReceived = -1;
        int iLastSent = -1;
    };

    KaGameServer() = default;
    KaGameServer(const KaGameServer&) = delete;
    KaGameServer& operator=(const KaGameServer&) = delete;
    virtual ~KaGameServer();

    // A new game: the id from the name (random for ""), LOBBY, the game state and its seed.
    void Init(const std::string& gameName);
    // A saved game: the given id and master seed.
    void InitForLoadGame(std::uint32_t serverId, std::uint32_t masterSeed);
    // Deletes the client records and the game state.
    void Deinit();
    void Update(float dt);

    // 0 for "", else the name hash (so letter case does not matter).
    static std::uint32_t IdFromName(const std::string& gameName);

    // One numbered copy per client record, in record order.
    void SendToAllClients(KaGameMessage& msg);
    // Numbered from that client's record; nothing when no record has the id.
    void SendToClient(std::uint32_t clientId, KaGameMessage& msg);
    // The record's last received number, -1 when no record has the id.
    int GetClientLastMsgNumber(std::uint32_t clientId) const;

    // A line on the developer console in magenta (formats of 2048 characters or more print nothing).
    static void Log(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

    // Puts the message log and the server file (or their cleared forms) into the set; the set
    // is written whole by KaGameGlobals::SaveGame or KaGameGlobals::ClearSavedGame.
    void SaveGame(KaSavedGameFiles::Set& set) const;
    void ClearSavedGame(KaSavedGameFiles::Set& set) const;

    std::uint32_t GetServerId() const { return m_uServerId; }
    int GetState() const { return m_iState; }
    KaGameState* GetGameState() const { return m_pGameState; }
    const BoCsvOut& GetMessageLog() const { return m_MessageLog; }
    // While a saved log is replayed, a message may skip numbers of its client (refused messages
    // are not logged); live, it waits for the next number.
    void SetReplayingLog(bool replaying) { m_bReplayingLog = replaying; }
    // True when the game's sequencer can go no further without a move (it waits for one, or the
    // game is over); false outside a game.
    bool IsWaitingForMove() const;
    // Runs the sequencer's steps that need no move (a bounded number), so that the state is the
    // one that the message log leads to. Nothing is logged; the commands go to the transport.
    void SettleSequencer();
    // Whether a client holds the seat 1..5, and which.
    bool GetSeatHolder(int seat, std::uint32_t& clientId) const;

private:
    void CreateGameState(std::uint32_t masterSeed);
    ClientInfo* FindClient(std::uint32_t clientId) const;
    // Consumes a message that the server will not use: a console line, never applied.
    void Refuse(KaGameMessage* pMsg, const char* pReason);
    // Takes the message's number on its record and appends it to the log (done once per message).
    void Commit(const KaGameMessage& msg);
    void SendStamped(ClientInfo& info, KaGameMessage& msg);

    // Lobby and game steps; each either consumes the message or leaves it waiting.
    void UpdateLobby(KaGameMessage* pMsg);
    void UpdateGame(KaGameMessage* pMsg);
    void HandleConnect(KaGameMessage* pMsg);
    void HandleSeatRequest(KaGameMessage* pMsg);

    std::uint32_t m_uServerId = 0;
    int m_iState = StateNotStarted;
    // ClientInfo* in connection order.
    RyList m_Clients;
    KaGameState* m_pGameState = nullptr;
    BoCsvOut m_MessageLog;
    // Index = seat 1..5: the client whose seat request took it.
    std::uint32_t m_auSeatHolders[6] = {};
    bool m_abSeatHeld[6] = {};
    bool m_bReplayingLog = false;
};
