// One process's side of a game: the connection to a server, the seat requests, and the replica
// game state that applies every server message in strict number order.
#pragma once

namespace KaSavedGameFiles
{
struct Set;
}

#include <cstdint>
#include <string>

class KaGameMessage;
class KaGameState;

class KaGameClient
{
public:
    enum ConnectionState
    {
        StateConnecting = 0,
        StateLobby = 1,
        StateGame = 2,
        StateConstructed = 3,
    };

    KaGameClient() = default;
    KaGameClient(const KaGameClient&) = delete;
    KaGameClient& operator=(const KaGameClient&) = delete;
    // Releases nothing: the replica is deleted by the game globals.
    virtual ~KaGameClient() = default;

    // A fresh client id, connecting, the replica and the status box.
    void Init();
    // "" connects to the local server; otherwise to the game of that name.
    void ConnectToServer(const std::string& gameName);
    void RequestSeatHuman();
    void RequestSeatAiEasy();
    void RequestSeatAiMedium();
    void RequestSeatAiMediumLevel2();

    // Stamps ids and the next number on the message and hands it to the transport.
    void SendMessageToServer(KaGameMessage& msg);
    void Update(float dt);
    void UpdateStatusBox(float dt);

    // Puts the client file (or its cleared form) into the set.
    void SaveGame(KaSavedGameFiles::Set& set) const;
    void ClearSavedGame(KaSavedGameFiles::Set& set) const;

    std::uint32_t GetServerId() const { return m_uServerId; }
    std::uint32_t GetClientId() const { return m_uClientId; }
    int GetConnectionState() const { return m_iConnectionState; }
    KaGameState* GetGameState() const { return m_pGameState; }
    int GetHumanSeatCount() const { return m_iHumanSeats; }
    int GetLastReceivedNumber() const { return m_iLastReceived; }
    int GetLastSentNumber() const { return m_iLastSent; }
    int GetStatusStep() const { return m_iStatusStep; }

    // The saved-game replay sets these directly.
    void SetIds(std::uint32_t serverId, std::uint32_t clientId);
    void SetLastSentNumber(int number) { m_iLastSent = number; }
    // Deletes the replica (the game globals' teardown).
    void DeleteGameState();

    // Set by the scene build: the board's piece managers of this client.
    void* m_apPieceManagers[4] = {};

private:
    void RequestSeat(int kind, int param);
    // Applies one in-sequence message; false when the current state does not take it.
    bool Take(KaGameMessage* pMsg);
    void TakeSeatAssignment(const KaGameMessage& msg);

    std::uint32_t m_uServerId = 0;
    std::uint32_t m_uClientId = 0;
    int m_iConnectionState = StateConstructed;
    KaGameState* m_pGameState = nullptr;
    int m_iHumanSeats = 0;
    unsigned m_uStatusBoxId = 0;
    int m_iStatusStep = 0;
    float m_fStatusTimer = 0.0f;
    float m_fShownSeat = -1.0f;
    int m_iLastReceived = -1;
    int m_iLastSent = -1;
    // The replica's generator words as they were when the last message was taken.
    std::uint32_t m_uRngA = 0x8EE80243u;
    std::uint32_t m_uRngB = 0xC7896C01u;
};
