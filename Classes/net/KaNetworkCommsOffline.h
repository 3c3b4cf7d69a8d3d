// The transport of a game whose seats all live in this process: in-process first-in first-out queues.
#pragma once

#include "KaNetworkComms.h"

class KaNetworkCommsOffline : public KaNetworkComms
{
public:
    KaNetworkCommsOffline() = default;
    ~KaNetworkCommsOffline() override;

    KaNetworkCommsOffline* AsOffline() override { return this; }
    std::uint32_t GetServerId() override { return LocalServerId(); }
    void SendMessageToServer(const KaGameMessage& msg) override;
    void SendMessageToClient(const KaGameMessage& msg) override;
    void RemoveAndDeleteMessageForServer(KaGameMessage* pMsg) override;
    void RemoveAndDeleteMessageForClient(KaGameMessage* pMsg) override;
};
