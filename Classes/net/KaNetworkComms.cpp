// The transport base: the shared queues, their scans, and the chat lists.
#include "KaNetworkComms.h"

#include "KaGameMessage.h"

// Keeps the queues that the transports build on: messages wait as heap copies in one list per
// direction, the getters scan from the head without unlinking, and a remove call ends a message's
// life. Chat has its own pair of lists with the same ownership. Deinit is what deletes queued
// items; this destructor only clears the lists, and the derived destructors run Deinit before it.
KaNetworkComms::~KaNetworkComms()
{
    m_MessagesForServers.Clear();
    m_MessagesForClients.Clear();
    m_ChatReceived.Clear();
    m_ChatToSend.Clear();
}

void KaNetworkComms::DeleteMessages(RyList& list)
{
    // Only the item is deleted here, not its node, so reading pNext afterwards is still valid;
    // Clear then drops the nodes.
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
        delete static_cast<KaGameMessage*>(n->pItem);
    list.Clear();
}

void KaNetworkComms::Deinit()
{
    DeleteMessages(m_MessagesForServers);
    DeleteMessages(m_MessagesForClients);
    for (RyList* chat : {&m_ChatReceived, &m_ChatToSend})
    {
        // Chat items need their own loop because the cast must name the type that was queued.
        for (RyList::Node* n = chat->First(); n != chat->End(); n = n->pNext)
            delete static_cast<KaNetworkChatText*>(n->pItem);
        chat->Clear();
    }
}

KaGameMessage* KaNetworkComms::GetNextMessageForServer(std::uint32_t serverId)
{
    for (RyList::Node* n = m_MessagesForServers.First(); n != m_MessagesForServers.End(); n = n->pNext)
    {
        KaGameMessage* pMsg = static_cast<KaGameMessage*>(n->pItem);
        // The client id is not compared, so one server receives the messages of all its clients in
        // queue order.
        if (pMsg->ServerId == serverId)
            return pMsg;
    }
    return nullptr;
}

KaGameMessage* KaNetworkComms::GetNextMessageForClient(std::uint32_t serverId, std::uint32_t clientId)
{
    for (RyList::Node* n = m_MessagesForClients.First(); n != m_MessagesForClients.End(); n = n->pNext)
    {
        KaGameMessage* pMsg = static_cast<KaGameMessage*>(n->pItem);
        if (pMsg->ServerId == serverId && pMsg->ClientId == clientId)
            return pMsg;
    }
    return nullptr;
}

std::string KaNetworkComms::EscapeChatText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        // For example it's becomes it\'s, and a\b becomes a\\b.
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

void KaNetworkComms::SendChatText(const std::string& text)
{
    m_ChatToSend.PushBack(new KaNetworkChatText(EscapeChatText(text)));
}

KaNetworkChatText* KaNetworkComms::GetNextChatText()
{
    return static_cast<KaNetworkChatText*>(m_ChatReceived.FrontItem());
}

void KaNetworkComms::RemoveAndDeleteChatText(KaNetworkChatText* pItem)
{
    // Unlinked before the delete, so the list does not keep a node that points at freed memory.
    // The caller's pointer is dead afterwards.
    m_ChatReceived.Remove(pItem);
    delete pItem;
}

void KaNetworkComms::AppendCopy(RyList& list, const KaGameMessage& msg)
{
    list.PushBack(new KaGameMessage(msg));
}

void KaNetworkComms::RemoveAndDelete(RyList& list, KaGameMessage* pMsg)
{
    list.Remove(pMsg);
    delete pMsg;
}
