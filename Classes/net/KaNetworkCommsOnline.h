// The transport of an online game: every message goes through the HTTP relay, polled each frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "KaCurl.h"
#include "KaNetworkComms.h"

class KaNetworkCommsOnline : public KaNetworkComms
{
public:
    KaNetworkCommsOnline();
    ~KaNetworkCommsOnline() override;

    void Init() override;
    void Deinit() override;
    // One step of the ten-call poll cycle, unless a transfer is in flight.
    void Update(float dt) override;
    KaNetworkCommsOnline* AsOnline() override { return this; }
    std::uint32_t GetServerId() override { return LocalServerId(); }

    // Queue a deep copy for the relay; nothing is sent at once. A queued message leaves its queue
    // only once the relay has accepted it, and is sent again on a later cycle otherwise.
    void SendMessageToServer(const KaGameMessage& msg) override;
    void SendMessageToClient(const KaGameMessage& msg) override;
    // As offline, but a message is held back until the one numbered before it (from the same
    // sender to the same receiver) has been taken, so a late or repeated reply never jumps ahead.
    KaGameMessage* GetNextMessageForServer(std::uint32_t serverId) override;
    KaGameMessage* GetNextMessageForClient(std::uint32_t serverId, std::uint32_t clientId) override;
    void RemoveAndDeleteMessageForServer(KaGameMessage* pMsg) override;
    void RemoveAndDeleteMessageForClient(KaGameMessage* pMsg) override;
    void PostGameStartedStatus() override { m_bGameStarted = true; }

    // One reply of the shared HTTP client.
    void OnCurlDataReceived(const std::string& reply);

    // The relay's message text: S:C:MsgNumber:MsgType:int:...: with the ids in lower-case hex.
    static std::string SerializeMessage(const KaGameMessage& msg);
    // Reads a NextMessageForServer / NextMessageForClient reply into the message. Text between
    // asterisks is a comment. False when the reply is not a whole, valid message (the message
    // then holds whatever was read and must not be used).
    static bool ParseMessage(KaGameMessage& msg, const std::string& reply);

    int GetPollStep() const { return m_iPollStep; }
    float GetKeepAliveSeconds() const { return m_fKeepAliveSeconds; }
    bool IsGameStartedPending() const { return m_bGameStarted; }
    int GetOutgoingToServerCount() const { return m_OutgoingToServer.GetCount(); }
    int GetOutgoingToClientCount() const { return m_OutgoingToClient.GetCount(); }

    static constexpr int kPollSteps = 10;
    static constexpr float kKeepAliveInterval = 5.0f;
    // A reply may carry no more ints than this.
    static constexpr int kMaxInts = 64;
    // Messages from the relay beyond this many waiting in one list are refused, and so is one
    // numbered this far past the next number its receiver takes: an honest stream never runs so
    // far ahead, and a stray one must not fill the queue.
    static constexpr int kMaxQueued = 4096;
    static constexpr int kMaxAhead = 512;
    static constexpr const char* kDroppedLine = "A player has disconnected.  The game cannot continue.";

private:
    // What the request in flight, if it is ours, was for.
    enum class Pending { None, ToServer, ToClient, Status };

    void RunStep(int step);
    void SendFirst(RyList& queue, const char* pOperation, Pending kind);
    void ResolvePending();
    void ReceiveMessage(const std::string& reply, RyList& list, std::map<std::pair<std::uint32_t, std::uint32_t>, int>& taken);
    KaGameMessage* FirstReady(const RyList& list, std::uint32_t serverId, bool bMatchClient, std::uint32_t clientId,
                              const std::map<std::pair<std::uint32_t, std::uint32_t>, int>& taken) const;
    static void RecordTaken(std::map<std::pair<std::uint32_t, std::uint32_t>, int>& taken, const KaGameMessage& msg);

    KaCurlListener<KaNetworkCommsOnline> m_Listener;
    RyList m_OutgoingToServer;
    RyList m_OutgoingToClient;
    int m_iPollStep = 0;
    bool m_bPrintNetworkMessages = false;
    bool m_bGameStarted = false;
    bool m_bConnectMessageRequested = false;
    float m_fKeepAliveSeconds = 0.0f;

    // Our request in flight (or just finished) and what it carried.
    Pending m_ePending = Pending::None;
    std::uint32_t m_uPendingTicket = 0;
    KaGameMessage* m_pPendingMsg = nullptr;
    // Per (server id, client id): the number the receiver takes next, in each direction.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> m_NextForServer;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> m_NextForClient;
};
