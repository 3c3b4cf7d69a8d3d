// The lockstep game server.
#include "KaGameServer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "KaCodec.h"
#include "KaConfigManager.h"
#include "KaGameBitPlayer.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameState.h"
#include "KaNetLogSink.h"
#include "KaNetworkComms.h"
#include "KaSavedGameFiles.h"
#include "RyRandomFast.h"
#include "RyRandomStrong.h"
#include "RyString.h"

namespace
{
// Stands for no client record. The host's start request may come in with it, and seat assignments
// for seats taken earlier go out with it.
constexpr std::uint32_t kUnconnectedClient = 0xFFFFFFFFu;

// Relies on the enum order: every move kind must lie between these two. One placed outside the
// range would skip the seat holder check in UpdateGame.
bool IsPlayerMove(int kind)
{
    return kind >= KaGameMessage::PlyrMoveBonusWorkerPick && kind <= KaGameMessage::PlyrMoveEndTurn;
}

// Kinds only the server sends; a client never may.
bool IsServerCommand(int kind)
{
    // The first two kinds lie outside the range and are tested singly. A new server command must
    // fall in the range or be added here, or UpdateGame would hand it to the sequencer when a
    // client sends it.
    return kind == KaGameMessage::SvrCommandAddCli || kind == KaGameMessage::SvrCommandSeatAssignment ||
           (kind >= KaGameMessage::SvrCommandNewGame && kind <= KaGameMessage::SvrCommandPlyrPickBombDesign);
}

// MsgTypeNone is the exclusive upper bound, so a kind added after it would be refused as unknown.
bool IsKnownKind(int kind) { return kind >= 0 && kind < KaGameMessage::MsgTypeNone; }

// What a seat request lacks reads as kind 14 (no player) and param 2.
constexpr int kDefaultSeatKind = 14;
constexpr int kDefaultSeatParam = 2;

// An empty request gives 14 and 2; a request with one field keeps its kind and gets param 2. An AI
// request without its param is therefore refused, as only 0 and 1 pass for that kind.
void ReadSeatRequest(const KaGameMessage& msg, int& kind, int& param)
{
    kind = msg.GetMsgLength() >= 1 ? msg.GetInt(0) : kDefaultSeatKind;
    param = msg.GetMsgLength() >= 2 ? msg.GetInt(1) : kDefaultSeatParam;
}

// Only the kinds a client makes a seat player for: any other would leave the requesting client
// one player short of the server and every other client.
bool IsValidSeatRequest(int kind, int param)
{
    switch (kind)
    {
    case KaGameBit::TYPE_PLAYER_AI:
        // The param is restricted for this kind alone. For the other accepted kinds any value
        // passes and is still stored as the playout mode and sent to the clients.
        return param == 0 || param == 1;
    case KaGameBit::TYPE_PLAYER_HUMAN:
    case KaGameBit::TYPE_PLAYER_MCTS_RANDOM:
        return true;
    default:
        return false;
    }
}

// The master seed of a new game: a debug name, a debug hash, else the strong generator.
std::uint32_t ChooseMasterSeed()
{
    // The name wins over the hash, and a hash that does not parse falls through to the strong
    // generator. Without a config manager both read as "".
    const KaConfigManager* pConfig = KaConfigManager::GetInstance();
    const char* pName = pConfig ? pConfig->GetString("DebugWorldName", "") : "";
    if (pName && pName[0])
    {
        // The same name gives the same seed on every run, whatever its letter case, so a world can
        // be repeated.
        std::uint32_t seed = RyHashString(pName);
        KaGameServer::Log("Master Rng seeded with DebugWorldName read from .ini: %s", pName);
        return seed;
    }
    const char* pHash = pConfig ? pConfig->GetString("DebugWorldHash", "") : "";
    if (pHash && pHash[0])
    {
        unsigned int seed = 0;
        // The text is read as hexadecimal: "1F" gives 31.
        if (std::sscanf(pHash, "%x", &seed) == 1)
        {
            KaGameServer::Log("Master Rng seeded with DebugWorldHash read from .ini: %x", seed);
            return seed;
        }
        KaGameServer::Log("DebugWorldHash is not hexadecimal: %.64s", pHash);
    }
    std::uint32_t seed = RyRandomStrong::Next();
    KaGameServer::Log("Master Rng seeded with RyRandomStrong: %x", seed);
    return seed;
}
} // namespace

// Harmless after an explicit Deinit, which leaves the client list empty and the state pointer
// null.
KaGameServer::~KaGameServer() { Deinit(); }

// Copies m_uServerId into the state, so the id must be set first. An earlier state is not freed
// here: run it once between two Deinit calls.
void KaGameServer::CreateGameState(std::uint32_t masterSeed)
{
    m_pGameState = new KaGameState();
    m_pGameState->m_iPhase = KaGameState::PhaseIdle;
    m_pGameState->m_uClientId = 0;
    m_pGameState->m_uServerId = m_uServerId;
    // The state points back to the server that owns it, so it must not be used once the server is
    // gone.
    m_pGameState->m_pOwningServer = this;
    m_pGameState->SetMasterSeed(masterSeed);
}

void KaGameServer::Init(const std::string& gameName)
{
    // IdFromName gives 0 for "", while a saved game needs a non-zero id, so an unnamed game draws
    // its id instead.
    m_uServerId = gameName.empty() ? RyRandomFast::GetGlobal().Next() : IdFromName(gameName);
    m_iState = StateLobby;
    Log("Game server created. Server Id: %x", m_uServerId);
    CreateGameState(ChooseMasterSeed());
    Log("Server is in LOBBY state.");
}

void KaGameServer::InitForLoadGame(std::uint32_t serverId, std::uint32_t masterSeed)
{
    m_uServerId = serverId;
    m_iState = StateLobby;
    // The given seed bypasses ChooseMasterSeed, so debug settings cannot change the world that the
    // logged moves are replayed in.
    CreateGameState(masterSeed);
    Log("Game server created. Server Id: %x", m_uServerId);
    Log("Master Rng seeded from load game: %x", masterSeed);
    Log("Server is in LOBBY state.");
}

void KaGameServer::Deinit()
{
    // The list holds plain pointers and the server owns the records, so they are deleted before
    // the list is cleared. The message log and the seat holders are kept.
    m_Clients.ForEach<ClientInfo>([](ClientInfo* p) { delete p; });
    m_Clients.Clear();
    delete m_pGameState;
    m_pGameState = nullptr;
}

std::uint32_t KaGameServer::IdFromName(const std::string& gameName)
{
    return gameName.empty() ? 0 : RyHashString(gameName.c_str());
}

// Null is an ordinary answer, for a client that has not connected yet or for the host's start
// request, so callers must test it.
KaGameServer::ClientInfo* KaGameServer::FindClient(std::uint32_t clientId) const
{
    for (RyList::Node* n = m_Clients.First(); n != m_Clients.End(); n = n->pNext)
    {
        ClientInfo* p = static_cast<ClientInfo*>(n->pItem);
        if (p->uClientId == clientId)
            return p;
    }
    return nullptr;
}

void KaGameServer::SendStamped(ClientInfo& info, KaGameMessage& msg)
{
    msg.ClientId = info.uClientId;
    // Counting starts at -1, so the first message to a client is number 0. The number is used up
    // even when there is no transport.
    msg.MsgNumber = ++info.iLastSent;
    if (KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms())
        pComms->SendMessageToClient(msg);
}

void KaGameServer::SendToAllClients(KaGameMessage& msg)
{
    // The same message object is stamped anew for each record: clients whose last numbers are 4
    // and 7 get it as 5 and 8.
    for (RyList::Node* n = m_Clients.First(); n != m_Clients.End(); n = n->pNext)
        SendStamped(*static_cast<ClientInfo*>(n->pItem), msg);
}

void KaGameServer::SendToClient(std::uint32_t clientId, KaGameMessage& msg)
{
    if (ClientInfo* p = FindClient(clientId))
        SendStamped(*p, msg);
}

int KaGameServer::GetClientLastMsgNumber(std::uint32_t clientId) const
{
    const ClientInfo* p = FindClient(clientId);
    return p ? p->iLastReceived : -1;
}

bool KaGameServer::GetSeatHolder(int seat, std::uint32_t& clientId) const
{
    // UpdateGame passes a seat number straight from a client's message, so the range is tested
    // before it indexes the arrays. On false, clientId is left unchanged.
    if (seat < 1 || seat > 5 || !m_abSeatHeld[seat])
        return false;
    clientId = m_auSeatHolders[seat];
    return true;
}

void KaGameServer::Log(const char* pFormat, ...)
{
    char text[2048];
    va_list args;
    va_start(args, pFormat);
    const bool ok = RyFormatLine(text, sizeof text, pFormat, args);
    va_end(args);
    // A line that does not fit is dropped whole, not cut.
    if (ok)
        KaNetLogSink::ServerConsole(text);
}

void KaGameServer::Commit(const KaGameMessage& msg)
{
    // Takes the message's own number instead of adding one, because a replayed log has gaps: after
    // 3, a message numbered 6 sets 6. A sender without a record is still logged.
    if (ClientInfo* p = FindClient(msg.ClientId))
        p->iLastReceived = msg.MsgNumber;
    msg.WriteCsv(m_MessageLog);
}

void KaGameServer::Refuse(KaGameMessage* pMsg, const char* pReason)
{
    Log("Server refused message type %d number %d from client %x: %s", pMsg->MsgType, pMsg->MsgNumber,
        pMsg->ClientId, pReason);
    // A refused message takes its number (the sender's next one follows it) but stays out of the
    // log: junk must not grow the log, and a replay never needs it.
    if (ClientInfo* p = FindClient(pMsg->ClientId))
        p->iLastReceived = pMsg->MsgNumber;
    // Deletes the message, so callers must not touch it after a refusal.
    KaGameGlobals::GetNetworkComms()->RemoveAndDeleteMessageForServer(pMsg);
}

void KaGameServer::Update(float dt)
{
    KaNetworkComms* pComms = KaGameGlobals::GetNetworkComms();
    // At most one message is handled per update. It stays queued until it is removed explicitly,
    // so ignoring it means it is offered again.
    KaGameMessage* pMsg = pComms ? pComms->GetNextMessageForServer(m_uServerId) : nullptr;

    if (m_pGameState)
        m_pGameState->m_Players.ForEach<KaGameBitPlayer>([dt](KaGameBitPlayer* p) { p->Update(dt); });

    // A message waits until its number is the record's next one; one already taken (a duplicate
    // delivery) is dropped so it can never block the queue.
    if (pMsg)
    {
        const ClientInfo* pInfo = FindClient(pMsg->ClientId);
        // With 4 as the last number, 0 to 4 are dropped, 5 passes and 7 waits; during a replay 7
        // passes too. A sender without a record skips both tests, or no client could ever connect.
        if (pInfo && pMsg->MsgNumber <= pInfo->iLastReceived)
        {
            pComms->RemoveAndDeleteMessageForServer(pMsg);
            pMsg = nullptr;
        }
        else if (pInfo && pMsg->MsgNumber != pInfo->iLastReceived + 1 && !m_bReplayingLog)
        {
            pMsg = nullptr;
        }
    }

    switch (m_iState)
    {
    case StateLobby:
        if (pMsg)
            UpdateLobby(pMsg);
        break;
    case StateGame:
        // Called even without a message, because the sequencer also has steps that need no move.
        UpdateGame(pMsg);
        break;
    default:
        break;
    }
}

// Every branch consumes the message, so nothing stays waiting in the lobby.
void KaGameServer::UpdateLobby(KaGameMessage* pMsg)
{
    const bool connected = FindClient(pMsg->ClientId) != nullptr;
    switch (pMsg->MsgType)
    {
    case KaGameMessage::CliConnect:
        if (connected)
            Refuse(pMsg, "the client is already connected");
        else
            HandleConnect(pMsg);
        return;
    case KaGameMessage::CliRequestsSeat:
        if (!connected)
            Refuse(pMsg, "seat request from a client that never connected");
        else
            HandleSeatRequest(pMsg);
        return;
    case KaGameMessage::CliStartGame:
        // The host's own start message carries no client id of a record.
        if (!connected && pMsg->ClientId != kUnconnectedClient)
        {
            Refuse(pMsg, "start request from a client that never connected");
            return;
        }
        // Damaged tables would start a game nobody can win: no game starts.
        if (!KaGameGlobals::CheckGameTables())
        {
            // The server stays in the lobby, so a later start request runs the check again.
            Refuse(pMsg, KaGameGlobals::GetGameStartRefusal().c_str());
            return;
        }
        Commit(*pMsg);
        // Leaves PhaseIdle, which counts as waiting for a move. The sequencer takes its first step
        // on the next update.
        m_pGameState->m_iPhase = KaGameState::PhaseNewGame;
        KaGameGlobals::GetNetworkComms()->RemoveAndDeleteMessageForServer(pMsg);
        KaGameGlobals::GetNetworkComms()->PostGameStartedStatus();
        m_iState = StateGame;
        return;
    default:
        Refuse(pMsg, IsServerCommand(pMsg->MsgType) ? "a server command from a client"
                                                    : "the game has not started");
        return;
    }
}

void KaGameServer::HandleConnect(KaGameMessage* pMsg)
{
    ClientInfo* pInfo = new ClientInfo();
    pInfo->uClientId = pMsg->ClientId;
    pInfo->iLastReceived = -1;
    pInfo->iLastSent = -1;
    // The record must be in the list before Commit and SendToClient, which both look it up by id.
    m_Clients.PushBack(pInfo);
    // The connect message is always number 0.
    Commit(*pMsg);
    // Commit took whatever number the message carried; 0 makes 1 the next number expected.
    pInfo->iLastReceived = 0;

    KaGameMessage addCli;
    KaCodecSvrCommandAddCli codec;
    codec.uMasterSeed = m_pGameState->m_uMasterSeed;
    codec.Encode(addCli, m_uServerId, pInfo->uClientId);
    // Sent before the seat assignments, so the client has the master seed first, as its message 0.
    SendToClient(pInfo->uClientId, addCli);
    KaGameGlobals::GetNetworkComms()->RemoveAndDeleteMessageForServer(pMsg);

    // Seats taken before this client came.
    for (RyList::Node* n = m_pGameState->m_Players.First(); n != m_pGameState->m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer* pPlayer = static_cast<const KaGameBitPlayer*>(n->pItem);
        KaGameMessage seat;
        KaCodecSvrCommandSeatAssignment assign;
        // The newcomer learns that the seat is filled and its playout mode, but neither the holder
        // nor the real player kind.
        assign.uClientId = kUnconnectedClient;
        assign.iPlayerKind = KaGameBit::TYPE_PLAYER_DUMB;
        assign.iSeat = pPlayer->iSeat;
        assign.iParam = pPlayer->iPlayoutMode;
        assign.Encode(seat, m_uServerId, kUnconnectedClient);
        SendToClient(pInfo->uClientId, seat);
    }
}

void KaGameServer::HandleSeatRequest(KaGameMessage* pMsg)
{
    int kind = 0;
    int param = 0;
    ReadSeatRequest(*pMsg, kind, param);
    if (!IsValidSeatRequest(kind, param))
    {
        Refuse(pMsg, "a seat request with an unknown player kind or playout mode");
        return;
    }
    // Runs after the kind check, so a refused request leaves no player behind. The server's own
    // player is a dumb one whatever was asked for; the requested kind goes only to the clients.
    KaGameBitPlayer* pPlayer = m_pGameState->AddPlayerDumb();
    if (!pPlayer)
    {
        Refuse(pMsg, "every seat is taken");
        return;
    }
    Commit(*pMsg);
    Log("Server %x has added a Dumb Player", m_uServerId);
    pPlayer->iPlayoutMode = param;
    // UpdateGame later accepts moves for this seat from this client alone.
    m_auSeatHolders[pPlayer->iSeat] = pMsg->ClientId;
    m_abSeatHeld[pPlayer->iSeat] = true;

    KaGameMessage seat;
    KaCodecSvrCommandSeatAssignment assign;
    assign.uClientId = pMsg->ClientId;
    assign.iPlayerKind = kind;
    assign.iSeat = pPlayer->iSeat;
    assign.iParam = param;
    assign.Encode(seat, m_uServerId, kUnconnectedClient);
    // The requester gets the assignment like everyone else and can tell its own seat by the client
    // id in it.
    SendToAllClients(seat);
    KaGameGlobals::GetNetworkComms()->RemoveAndDeleteMessageForServer(pMsg);
}

// Each path calls ServerUpdate exactly once, with null after a refusal, so a refused message does
// not cost the sequencer its step.
void KaGameServer::UpdateGame(KaGameMessage* pMsg)
{
    if (!pMsg)
    {
        m_pGameState->ServerUpdate(nullptr);
        return;
    }
    const int kind = pMsg->MsgType;
    if (kind == KaGameMessage::CliConnect || kind == KaGameMessage::CliRequestsSeat ||
        kind == KaGameMessage::CliStartGame)
    {
        Refuse(pMsg, "the game has already begun");
        m_pGameState->ServerUpdate(nullptr);
        return;
    }
    if (!IsKnownKind(kind) || IsServerCommand(kind))
    {
        Refuse(pMsg, "a server command from a client");
        m_pGameState->ServerUpdate(nullptr);
        return;
    }
    if (kind == KaGameMessage::DebugCommand && KaGameGlobals::GetNetworkComms()->AsOnline())
    {
        Refuse(pMsg, "debug commands are off in an online game");
        m_pGameState->ServerUpdate(nullptr);
        return;
    }
    if (IsPlayerMove(kind))
    {
        std::uint32_t holder = 0;
        // Field 0 of a move is its seat. If client A holds seat 3, a move for seat 3 from client B
        // is refused, as is one for seat 0 or 6.
        if (!GetSeatHolder(pMsg->GetInt(0), holder) || holder != pMsg->ClientId)
        {
            Refuse(pMsg, "a move for a seat the client does not hold");
            m_pGameState->ServerUpdate(nullptr);
            return;
        }
    }
    // A move the sequencer does not take yet waits, its number not taken, for a later frame.
    if (m_pGameState->ServerUpdate(pMsg))
    {
        // Commit reads the message, so it comes before the removal.
        Commit(*pMsg);
        KaGameGlobals::GetNetworkComms()->RemoveAndDeleteMessageForServer(pMsg);
    }
}

void KaGameServer::SaveGame(KaSavedGameFiles::Set& set) const
{
    set.messages = m_MessageLog.ToText();
    // Without a game state the seed is written as 0, which SavedGameExists does not accept as a
    // saved game.
    const std::uint32_t seed = m_pGameState ? m_pGameState->m_uMasterSeed : 0;
    const std::uint32_t a = m_pGameState ? m_pGameState->m_Rng.a : 0;
    const std::uint32_t b = m_pGameState ? m_pGameState->m_Rng.b : 0;
    set.server = KaSavedGameFiles::IdsText("_hServerId", m_uServerId, seed, a, b);
}

void KaGameServer::ClearSavedGame(KaSavedGameFiles::Set& set) const
{
    set.messages = KaSavedGameFiles::ClearedMessagesText();
    set.server = KaSavedGameFiles::ClearedIdsText("_hServerId");
}

bool KaGameServer::IsWaitingForMove() const
{
    if (m_iState != StateGame || m_pGameState == nullptr)
        return false;
    switch (m_pGameState->m_iPhase)
    {
    case KaGameState::PhaseWaitBonusWorkerSeat4:
    case KaGameState::PhaseWaitBonusWorkerSeat5:
    case KaGameState::PhaseWaitTurnMove:
    case KaGameState::PhaseWaitAirstrike:
    case KaGameState::PhaseWaitRepair:
    case KaGameState::PhaseWaitBombDesign:
    // The game-over and idle phases expect no move, but are listed so that SettleSequencer stops
    // there.
    case KaGameState::PhaseGameOver:
    case KaGameState::PhaseIdle:
        return true;
    // A new phase that waits for a move must be added above, or SettleSequencer would step it
    // until its bound runs out.
    default:
        return false;
    }
}

void KaGameServer::SettleSequencer()
{
    // A turn's hand-over takes a few steps; the bound only guards against a sequencer that loops.
    constexpr int kMaxSteps = 64;
    // The test comes before each step, so a state that already waits is left untouched. If the
    // bound is reached, the method returns without a sign of it.
    for (int i = 0; i < kMaxSteps && m_iState == StateGame && m_pGameState != nullptr && !IsWaitingForMove(); ++i)
        m_pGameState->ServerUpdate(nullptr);
}
