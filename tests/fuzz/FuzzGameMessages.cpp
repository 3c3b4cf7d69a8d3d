// Fuzzes the message decode-and-apply path: a three-seat game is started once per process
// through the offline transport; each input then plays on fresh copies of its server and client
// states, every message it describes applied to the client's replica and offered to the server's
// turn sequencer (whose forwarded messages reach the replica too). Input: per message a kind
// byte, a count byte (at most 16 ints) and the ints as 4 little-endian bytes each.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace
{
// The replica: applies what the server forwards; its own players send nothing.
class ReplicaState : public KaGameState
{
public:
    void SendMessageToServer(KaGameMessage& msg) override { (void)msg; }
};

// The server's state: what it forwards goes straight to the replica.
class SequencerState : public KaGameState
{
public:
    void SendMessageToAllClients(KaGameMessage& msg) override
    {
        if (pReplica)
            pReplica->HandleMessage(&msg);
    }
    KaGameState* pReplica = nullptr;
};

// The started game every input begins from, built on the first input.
struct BaseGame
{
    const KaGameState* pServer = nullptr;
    const KaGameState* pClient = nullptr;
    std::uint32_t uServerId = 0;
    std::uint32_t uClientId = 0;
};

const BaseGame& Base()
{
    static BaseGame base;
    if (base.pServer == nullptr)
    {
        KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
        KaGameGlobals::CreateNetworkCommsOffline();
        KaGameServer* pServer = KaGameGlobals::CreateServer("");
        KaGameClient* pClient = KaGameGlobals::CreateClient();
        pClient->ConnectToServer("");
        for (int i = 0; i < 3; ++i)
            pClient->RequestSeatAiEasy();
        KaGameMessage start(pServer->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        for (int i = 0; i < 40; ++i)
            KaGameGlobals::Update(1.0f / 60.0f);
        base.pServer = pServer->GetGameState();
        base.pClient = pClient->GetGameState();
        base.uServerId = pServer->GetServerId();
        base.uClientId = pClient->GetClientId();
    }
    return base;
}

// The rules state of the base with passive players in its seats.
void CopyInto(KaGameState& to, const KaGameState& from)
{
    to.CopyCoreFrom(from);
    for (int seat = 1; seat <= from.GetNumPlayers(); ++seat)
        if (KaGameBitPlayer* p = to.AddPlayerDumb())
            if (const KaGameBitPlayer* f = from.GetPlayer(seat))
                p->CopyValuesFrom(*f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const BaseGame& base = Base();
    ReplicaState client;
    SequencerState server;
    CopyInto(client, *base.pClient);
    CopyInto(server, *base.pServer);
    client.m_uClientId = base.uClientId;
    client.m_bQuiet = true;
    server.m_uServerId = base.uServerId;
    server.pReplica = &client;

    std::size_t at = 0;
    while (at + 2 <= size)
    {
        KaGameMessage msg(base.uServerId, base.uClientId, data[at] % 32);
        int count = data[at + 1] % 17;
        at += 2;
        for (; count > 0 && at + 4 <= size; --count, at += 4)
        {
            std::int32_t v;
            std::memcpy(&v, data + at, 4);
            msg.AddInt(v);
        }
        client.HandleMessage(&msg);
        server.ServerUpdate(&msg);
        server.ServerUpdate(nullptr);
    }
    return 0;
}
