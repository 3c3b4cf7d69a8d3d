// What the transports know of this process's own game: the local server and the first client.
#include "KaNetworkComms.h"

std::uint32_t KaNetworkComms::GenerateId() { return 0; }

std::uint32_t KaNetworkComms::LocalServerId() const { return 0; }

bool KaNetworkComms::LocalClient(std::uint32_t& serverId, std::uint32_t& clientId) const
{
    serverId = 0;
    clientId = 0;
    return false;
}
