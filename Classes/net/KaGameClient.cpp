// One process's side of a game.
#include "KaGameClient.h"

#include <cstdio>

#include "KaCodec.h"
#include "KaGameBitPlayer.h"
#include "KaGameClientView.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetLogSink.h"
#include "KaNetworkComms.h"
#include "KaSavedGameFiles.h"

namespace
{
constexpr std::uint8_t kWhite = 255;
// Seconds step 60 of UpdateStatusBox waits after hiding the box before it looks for another
// picker.
constexpr float kStatusPause = 1.0f;
// Handed to AdvanceHudLog in one go, so the lobby's lines have settled by the time the board is
// built.
constexpr float kHudSettleSeconds = 100.0f;

void HudWhite(const char* pText) { KaNetLogSink::Hud(pText, kWhite, kWhite, kWhite); }

// Take uses this range test once the game runs. It relies on the order of the enumerators: a kind
// declared outside the two ends is not taken and stays at the head of the queue.
bool IsGameMessage(int kind)
{
    return kind >= KaGameMessage::SvrCommandGiveMoneyBonus && kind <= KaGameMessage::DebugCommand;
}
} // namespace

// Leaves the client in StateConnecting with an empty replica. The pointer is overwritten without
// deleting an earlier replica, so call it once per client, as CreateClient does.
void KaGameClient::Init()
{
    KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms();
    m_uClientId = pComms ? pComms->GenerateId() : 0;
    m_iConnectionState = StateConnecting;
    m_pGameState = new KaGameState();
    m_pGameState->m_iPhase = KaGameState::PhaseIdle;
    m_pGameState->m_uClientId = m_uClientId;
    m_pGameState->m_pOwningClient = this;
    m_pGameState->m_uServerId = 0;
    // Numbering starts at 0 in both directions: -1 makes Update expect message 0 first, and the
    // pre-increment in SendMessageToServer sends 0 first.
    m_iLastReceived = -1;
    m_iLastSent = -1;
    if (KaGameClientView* pView = KaGameClientView::Get())
        m_uStatusBoxId = pView->CreateStatusBox(*this);
}

// Replaces the id that Init generated with the saved one, so that this client fetches the messages
// meant for the saved client. The replica's copy has to follow.
void KaGameClient::SetIds(std::uint32_t serverId, std::uint32_t clientId)
{
    m_uServerId = serverId;
    m_uClientId = clientId;
    if (m_pGameState)
        m_pGameState->m_uClientId = clientId;
}

void KaGameClient::DeleteGameState()
{
    delete m_pGameState;
    m_pGameState = nullptr;
}

// Only sends the request. The state stays StateConnecting until the server's SvrCommandAddCli
// reaches Take.
void KaGameClient::ConnectToServer(const std::string& gameName)
{
    KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms();
    m_uServerId = gameName.empty() ? (pComms ? pComms->GetServerId() : 0) : KaGameServer::IdFromName(gameName);
    if (m_uServerId == 0)
    {
        ConsolePrintf("No server exists.  Call \\CreateServer first.");
        return;
    }
    KaGameMessage msg(m_uServerId, m_uClientId, KaGameMessage::CliConnect);
    SendMessageToServer(msg);
}

// No player is created here. The seat comes into being when TakeSeatAssignment handles the
// server's answer and reads the kind and parameter from it.
void KaGameClient::RequestSeat(int kind, int param)
{
    KaGameMessage msg;
    KaCodecCliRequestsSeat codec;
    codec.iPlayerKind = kind;
    codec.iParam = param;
    codec.Encode(msg, m_uServerId, m_uClientId);
    SendMessageToServer(msg);
}

void KaGameClient::RequestSeatHuman() { RequestSeat(KaGameBit::TYPE_PLAYER_HUMAN, 2); }
void KaGameClient::RequestSeatAiEasy() { RequestSeat(KaGameBit::TYPE_PLAYER_MCTS_RANDOM, 2); }
// For this kind the parameter becomes the player's iPlayoutMode; TakeSeatAssignment accepts 0 and
// 1 only.
void KaGameClient::RequestSeatAiMedium() { RequestSeat(KaGameBit::TYPE_PLAYER_AI, 0); }
void KaGameClient::RequestSeatAiMediumLevel2() { RequestSeat(KaGameBit::TYPE_PLAYER_AI, 1); }

void KaGameClient::SendMessageToServer(KaGameMessage& msg)
{
    msg.ServerId = m_uServerId;
    msg.ClientId = m_uClientId;
    msg.MsgNumber = ++m_iLastSent;
    if (KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms())
        pComms->SendMessageToServer(msg);
}

// Handles at most one message per call, so a backlog drains over several frames. The players are
// updated before the message is applied.
void KaGameClient::Update(float dt)
{
    KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms();
    KaGameMessage* pMsg = pComms ? pComms->GetNextMessageForClient(m_uServerId, m_uClientId) : nullptr;

    // A replay runs many updates in a row, so the status box and its timer stand still meanwhile.
    if (!KaGameGlobals::IsReplaying())
        UpdateStatusBox(dt);

    if (m_pGameState)
        m_pGameState->m_Players.ForEach<KaGameBitPlayer>([dt](KaGameBitPlayer* p) { p->Update(dt); });

    if (!pMsg)
        return;
    // A number already taken is a duplicate delivery: drop it, or it would block the queue.
    if (pMsg->MsgNumber <= m_iLastReceived)
    {
        pComms->RemoveAndDeleteMessageForClient(pMsg);
        return;
    }
    // With 7 received last, another 7 is dropped above, 8 goes on to Take, and 9 is left with the
    // transport until 8 has been applied.
    if (pMsg->MsgNumber != m_iLastReceived + 1)
        return;

    // Taken before the message can change the generator. SaveGame writes these words, and
    // LoadSavedGame restores them just before replaying the last row, so that message starts from
    // the same generator state as it did in play.
    const std::uint32_t rngA = m_pGameState->m_Rng.a;
    const std::uint32_t rngB = m_pGameState->m_Rng.b;
    // Copied now because Take deletes the message when it accepts it.
    const int number = pMsg->MsgNumber;
    // The number counts as taken only when the message is applied; one the state does not take
    // waits at the head, in sequence, as the protocol expects.
    if (Take(pMsg))
    {
        m_iLastReceived = number;
        m_uRngA = rngA;
        m_uRngB = rngB;
    }
}

// True means the message has been removed from the transport and deleted, so the caller must not
// touch it again; false leaves it queued. The state moves from connecting to lobby to game and
// never back.
bool KaGameClient::Take(KaGameMessage* pMsg)
{
    KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms();
    const int kind = pMsg->MsgType;
    switch (m_iConnectionState)
    {
    case StateConnecting:
        if (kind != KaGameMessage::SvrCommandAddCli)
            return false;
        {
            KaCodecSvrCommandAddCli codec;
            codec.Decode(*pMsg);
            ConsolePrintf("Client %x has connected to Server %x", m_uClientId, m_uServerId);
            // SaveGame later writes the replica's master seed, and a load refuses files whose
            // client and server seeds differ.
            m_pGameState->SetMasterSeed(codec.uMasterSeed);
            ConsolePrintf("Master Rng Seed is: %x", codec.uMasterSeed);
        }
        pComms->RemoveAndDeleteMessageForClient(pMsg);
        if (pComms->AsOnline())
            HudWhite("Waiting for all clients to connect...");
        m_iConnectionState = StateLobby;
        return true;
    case StateLobby:
        if (kind == KaGameMessage::SvrCommandSeatAssignment)
        {
            TakeSeatAssignment(*pMsg);
            pComms->RemoveAndDeleteMessageForClient(pMsg);
            return true;
        }
        if (kind == KaGameMessage::SvrCommandNewGame)
        {
            HudWhite("Preparing new game...");
            // The replica must handle the message before CreateVisibleActors builds the board over
            // it.
            m_pGameState->HandleMessage(pMsg);
            pComms->RemoveAndDeleteMessageForClient(pMsg);
            if (KaGameClientView* pView = KaGameClientView::Get())
            {
                pView->AdvanceHudLog(kHudSettleSeconds);
                pView->CreateVisibleActors(*this);
            }
            m_iConnectionState = StateGame;
            return true;
        }
        return false;
    case StateGame:
        if (!IsGameMessage(kind))
            return false;
        m_pGameState->HandleMessage(pMsg);
        pComms->RemoveAndDeleteMessageForClient(pMsg);
        return true;
    // Covers StateConstructed: before Init nothing is taken.
    default:
        return false;
    }
}

void KaGameClient::TakeSeatAssignment(const KaGameMessage& msg)
{
    KaCodecSvrCommandSeatAssignment codec;
    codec.Decode(msg);
    // Seats count from 1. An assignment out of range adds no player, yet Take still counts the
    // message as received, so the numbering goes on.
    if (codec.iSeat < 1 || codec.iSeat > KaGameState::kMaxPlayers)
    {
        ConsolePrintf("Client %x ignored a seat assignment for seat %i", m_uClientId, codec.iSeat);
        return;
    }
    KaGameBitPlayer* pPlayer = nullptr;
    const bool mine = codec.uClientId == m_uClientId;
    if (mine && codec.iPlayerKind == KaGameBit::TYPE_PLAYER_AI && (codec.iParam == 0 || codec.iParam == 1))
    {
        pPlayer = m_pGameState->AddPlayerAi();
        if (pPlayer)
            pPlayer->iPlayoutMode = codec.iParam;
        ConsolePrintf("Client %x has added an Ai Player", m_uClientId);
    }
    else if (mine && codec.iPlayerKind == KaGameBit::TYPE_PLAYER_MCTS_RANDOM)
    {
        pPlayer = m_pGameState->AddPlayerMctsRandom();
        ConsolePrintf("Client %x has added an Mcts Random Player", m_uClientId);
    }
    else if (mine && codec.iPlayerKind == KaGameBit::TYPE_PLAYER_HUMAN)
    {
        pPlayer = m_pGameState->AddPlayerHuman();
        // Counts the seats granted, even where AddPlayerHuman makes nothing and a passive player
        // stands in below.
        ++m_iHumanSeats;
        ConsolePrintf("Client %x has added a Human Player", m_uClientId);
    }
    else
    {
        // Another client's seat, a seat taken before we came, or one we cannot play here: a
        // passive player keeps this replica's seats in step with the server's.
        pPlayer = m_pGameState->AddPlayerDumb();
        ConsolePrintf("Client %x has added a Dumb Player", m_uClientId);
    }
    // Where this process has no maker for the kind (headless tools and tests), a passive player
    // stands in, so the seat still exists.
    if (!pPlayer)
        pPlayer = m_pGameState->AddPlayerDumb();
    // The seat has to be set before the sort, which orders the players by it.
    if (pPlayer)
        pPlayer->iSeat = codec.iSeat;
    m_pGameState->SortPlayersBySeat();
    char line[64];
    std::snprintf(line, sizeof line, "Player %i joined the game", codec.iSeat);
    HudWhite(line);
}

// A small state machine, one step per call: 0 looks for a picker, 10 (repairs) or 30 (bomb) shows
// the box, 20 or 40 waits while that seat picks, 50 hides it, and 60 pauses before returning to 0.
void KaGameClient::UpdateStatusBox(float dt)
{
    m_fStatusTimer += dt;
    if (!m_pGameState)
        return;
    KaGameClientView* pView = KaGameClientView::Get();
    // True for a filled seat whose player in this replica is not a human one. The cast is there
    // because GetPlayer's result is held as const.
    auto computerSeat = [this](int seat) {
        const KaGameBitPlayer* p = m_pGameState->GetPlayer(seat);
        return p && const_cast<KaGameBitPlayer*>(p)->AsPlayerHuman() == nullptr;
    };
    const int repair = m_pGameState->m_iRepairPicker;
    const int bomb = m_pGameState->m_iBombPicker;
    char text[64];
    switch (m_iStatusStep)
    {
    // Repairs win when both pickers are computer seats.
    case 0:
        if (repair > 0 && computerSeat(repair))
            m_iStatusStep = 10;
        else if (bomb > 0 && computerSeat(bomb))
            m_iStatusStep = 30;
        break;
    case 10:
    case 30:
    {
        const bool repairs = m_iStatusStep == 10;
        const int seat = repairs ? repair : bomb;
        std::snprintf(text, sizeof text, repairs ? "Player %i is selecting repairs." : "Player %i is selecting a bomb card.",
                      seat);
        if (pView)
            pView->ShowStatusBox(m_uStatusBoxId, text);
        // Seat numbers are small integers, which a float holds exactly, so the equality test in
        // steps 20 and 40 is reliable.
        m_fShownSeat = static_cast<float>(seat);
        m_iStatusStep = repairs ? 20 : 40;
        break;
    }
    case 20:
    case 40:
    {
        const int seat = m_iStatusStep == 20 ? repair : bomb;
        // Ends the display when the picker is cleared or changes. If it goes from seat 3 to seat
        // 4, the box is hidden, the pause runs, and only then is seat 4 announced.
        if (!(seat > 0 && computerSeat(seat) && static_cast<float>(seat) == m_fShownSeat))
            m_iStatusStep = 50;
        break;
    }
    case 50:
        if (pView)
            pView->HideStatusBox(m_uStatusBoxId);
        m_fShownSeat = -1.0f;
        // Restarts the clock so that the pause is measured from the hiding.
        m_fStatusTimer = 0.0f;
        m_iStatusStep = 60;
        break;
    case 60:
        // Strictly more than the pause: with dt = 0.25 the fourth call reaches 1.0 and still
        // waits, and the fifth, at 1.25, goes back to step 0.
        if (m_fStatusTimer > kStatusPause)
            m_iStatusStep = 0;
        break;
    default:
        m_iStatusStep = 0;
        break;
    }
}

// Only fills in the text; KaGameGlobals::SaveGame commits it together with the server's part.
// Without a replica the seed is written as 0, which a load refuses because the server's seed must
// be non-zero and equal.
void KaGameClient::SaveGame(KaSavedGameFiles::Set& set) const
{
    set.client = KaSavedGameFiles::IdsText("_hClientId", m_uClientId, m_pGameState ? m_pGameState->m_uMasterSeed : 0,
                                           m_uRngA, m_uRngB);
}

void KaGameClient::ClearSavedGame(KaSavedGameFiles::Set& set) const
{
    set.client = KaSavedGameFiles::ClearedIdsText("_hClientId");
}
