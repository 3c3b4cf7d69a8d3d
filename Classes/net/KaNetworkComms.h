// The one transport of a game: the server and the clients hand it messages and poll it for theirs.
#pragma once

#include <cstdint>
#include <string>

#include "RyList.h"

class KaGameMessage;
class KaNetworkCommsOffline;
class KaNetworkCommsOnline;

// One line of chat text (kept in the interface; nothing sends or reads chat).
class KaNetworkChatText
{
public:
    explicit KaNetworkChatText(std::string text) : sText(std::move(text)) {}
    virtual ~KaNetworkChatText() = default;
    std::string sText;
};

// The base transport does nothing; KaNetworkCommsOffline keeps in-process queues and
// KaNetworkCommsOnline moves the same messages through the HTTP relay.
class KaNetworkComms
{
public:
    KaNetworkComms() = default;
    KaNetworkComms(const KaNetworkComms&) = delete;
    KaNetworkComms& operator=(const KaNetworkComms&) = delete;
    virtual ~KaNetworkComms();

    virtual void Init() {}
    // Deletes every queued message and chat item.
    virtual void Deinit();
    virtual void Update(float dt) { (void)dt; }
    virtual KaNetworkCommsOffline* AsOffline() { return nullptr; }
    virtual KaNetworkCommsOnline* AsOnline() { return nullptr; }
    // A fresh id (the global fast generator's next value), used for client ids.
    virtual std::uint32_t GenerateId();
    // The id of the server this process hosts, 0 when it hosts none.
    virtual std::uint32_t GetServerId() { return 0; }

    // The transport queues its own deep copy: the caller keeps and destroys its message.
    virtual void SendMessageToServer(const KaGameMessage& msg) { (void)msg; }
    virtual void SendMessageToClient(const KaGameMessage& msg) { (void)msg; }
    // The first queued message for the server (or for the server and client), or null. It stays
    // queued, and is returned again, until the caller hands it to the matching remove call.
    virtual KaGameMessage* GetNextMessageForServer(std::uint32_t serverId);
    virtual void RemoveAndDeleteMessageForServer(KaGameMessage* pMsg) { (void)pMsg; }
    virtual KaGameMessage* GetNextMessageForClient(std::uint32_t serverId, std::uint32_t clientId);
    virtual void RemoveAndDeleteMessageForClient(KaGameMessage* pMsg) { (void)pMsg; }

    // Queues the text, escaped, on the chat-to-send list.
    virtual void SendChatText(const std::string& text);
    virtual KaNetworkChatText* GetNextChatText();
    virtual void RemoveAndDeleteChatText(KaNetworkChatText* pItem);
    // Tells the relay that the hosted game has started (online only).
    virtual void PostGameStartedStatus() {}

    // A backslash before every apostrophe and every backslash.
    static std::string EscapeChatText(const std::string& text);

    // Read access for tests and tools.
    int GetMessageForServerCount() const { return m_MessagesForServers.GetCount(); }
    int GetMessageForClientCount() const { return m_MessagesForClients.GetCount(); }

protected:
    // The local game ends, looked up in the game globals; tests override them.
    virtual std::uint32_t LocalServerId() const;
    // The first local client's server id and client id; false when there is no client.
    virtual bool LocalClient(std::uint32_t& serverId, std::uint32_t& clientId) const;

    // Deep copy of the message at the end of the list.
    static void AppendCopy(RyList& list, const KaGameMessage& msg);
    // Unlinks the first node holding the message (when one does) and deletes the message.
    static void RemoveAndDelete(RyList& list, KaGameMessage* pMsg);
    static void DeleteMessages(RyList& list);

    RyList m_MessagesForServers;
    RyList m_MessagesForClients;
    RyList m_ChatReceived;
    RyList m_ChatToSend;
};
