// The in-process transport: sends append deep copies, gets scan from the head.
#include "KaNetworkCommsOffline.h"

#include "KaGameMessage.h"

// Sends copy a message onto the list of its direction, the inherited getters find it there, and
// the remove calls unlink and delete it. The destructor deletes whatever is left before the base
// destructor clears the lists.
KaNetworkCommsOffline::~KaNetworkCommsOffline() { KaNetworkComms::Deinit(); }

void KaNetworkCommsOffline::SendMessageToServer(const KaGameMessage& msg) { AppendCopy(m_MessagesForServers, msg); }

void KaNetworkCommsOffline::SendMessageToClient(const KaGameMessage& msg) { AppendCopy(m_MessagesForClients, msg); }

void KaNetworkCommsOffline::RemoveAndDeleteMessageForServer(KaGameMessage* pMsg)
{
    RemoveAndDelete(m_MessagesForServers, pMsg);
}

void KaNetworkCommsOffline::RemoveAndDeleteMessageForClient(KaGameMessage* pMsg)
{
    RemoveAndDelete(m_MessagesForClients, pMsg);
}
