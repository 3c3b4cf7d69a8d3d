// Fuzzes the message decode-and-apply path: a three-seat game is started through the offline
// transport, then every message the input describes is applied to the client's replica and
// offered to the server's turn sequencer. Input: per message a kind byte, a count byte (at most
// 16 ints) and the ints as 4 little-endian bytes each.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaNetworkComms.h"
#include "KaGameState.h"
#include "KaUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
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

    std::size_t at = 0;
    while (at + 2 <= size)
    {
        KaGameMessage msg(pServer->GetServerId(), pClient->GetClientId(), data[at] % 32);
        int count = data[at + 1] % 17;
        at += 2;
        for (; count > 0 && at + 4 <= size; --count, at += 4)
        {
            std::int32_t v;
            std::memcpy(&v, data + at, 4);
            msg.AddInt(v);
        }
        pClient->GetGameState()->HandleMessage(&msg);
        pServer->GetGameState()->ServerUpdate(&msg);
        KaGameGlobals::Update(1.0f / 60.0f);
    }
    KaGameGlobals::Deinit();
    return 0;
}
