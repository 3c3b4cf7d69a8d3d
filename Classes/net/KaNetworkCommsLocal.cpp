// What the transports know of this process's own game: the local server and the first client.
#include "KaNetworkComms.h"

#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "RyRandomFast.h"

std::uint32_t KaNetworkComms::GenerateId() { return RyRandomFast::GetGlobal().Next(); }

std::uint32_t KaNetworkComms::LocalServerId() const
{
    const KaGameServer* pServer = KaGameGlobals::GetServer();
    return pServer ? pServer->GetServerId() : 0;
}

bool KaNetworkComms::LocalClient(std::uint32_t& serverId, std::uint32_t& clientId) const
{
    const KaGameClient* pClient = KaGameGlobals::GetFirstClient();
    serverId = pClient ? pClient->GetServerId() : 0;
    clientId = pClient ? pClient->GetClientId() : 0;
    return pClient != nullptr;
}
