// The process-wide game objects and the saved-game replay.
#include "KaGameGlobals.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BoCsvIn.h"
#include "KaGameClient.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaGameTables.h"
#include "KaNetworkCommsOffline.h"
#include "KaNetworkCommsOnline.h"
#include "KaSavedGameFiles.h"

#include <string>

namespace
{
KaNetworkComms* s_pComms = nullptr;
KaGameServer* s_pServer = nullptr;
RyList s_Clients;
bool s_bReplaying = false;
std::uint64_t s_uLoadedDigest = 0;
std::string s_GameStartRefusal;

void ServerSendToAll(KaGameServer* pServer, KaGameMessage& msg) { pServer->SendToAllClients(msg); }
void ClientSendToServer(KaGameClient* pClient, KaGameMessage& msg) { pClient->SendMessageToServer(msg); }

// The rules send through the server and the client objects of this library.
void BindNetLinks()
{
    KaGameState::NetLinks links;
    links.pfnServerSendToAllClients = &ServerSendToAll;
    links.pfnClientSendToServer = &ClientSendToServer;
    KaGameState::SetNetLinks(links);
}

void SetQuiet(bool quiet)
{
    s_bReplaying = quiet;
    if (s_pServer && s_pServer->GetGameState())
        s_pServer->GetGameState()->m_bQuiet = quiet;
    if (KaGameClient* pClient = KaGameGlobals::GetFirstClient())
        if (pClient->GetGameState())
            pClient->GetGameState()->m_bQuiet = quiet;
}

// Everything a replay reads, checked before anything is created.
struct SavedGame
{
    std::uint32_t uServerId = 0;
    std::uint32_t uServerSeed = 0;
    std::uint32_t uServerRngA = 0;
    std::uint32_t uServerRngB = 0;
    std::uint32_t uClientId = 0;
    std::uint32_t uClientRngA = 0;
    std::uint32_t uClientRngB = 0;
    BoCsvIn messages;
};

// Why the last read refused the saved game.
std::string s_sRefusal;

bool Fail(const char* pWhy)
{
    s_sRefusal = pWhy;
    ConsolePrintf("The saved game cannot be loaded: %s", pWhy);
    return false;
}

// A message cell: an integer in [lo, hi] and nothing else. The reader keeps only the first 89
// characters of a cell, so a longer run of digits fails here as out of range.
bool ReadCell(const BoCsvIn& table, int row, int column, long long lo, long long hi, long long& value)
{
    const char* pText = table.GetCellAt(row, column);
    if (pText == nullptr || pText[0] == 0)
        return false;
    char* pEnd = nullptr;
    errno = 0;
    value = std::strtoll(pText, &pEnd, 10);
    return pEnd != pText && *pEnd == 0 && errno == 0 && value >= lo && value <= hi;
}

// A row's cells up to its last non-empty one.
int RowCellCount(const BoCsvIn& table, int row)
{
    int cells = table.GetColumnCount();
    while (cells > 0 && table.GetCellAt(row, cells - 1) == nullptr)
        --cells;
    return cells;
}

// Every cell of every message row is checked here, so that a log cut inside its last row (whose
// missing cells a lenient reader takes as 0) or holding a cell that is no number is refused
// instead of replaying an older position; the rows must also belong to the saved ids.
bool CheckMessageRows(const SavedGame& saved, bool& started)
{
    constexpr long long kU32Lo = INT32_MIN;
    constexpr long long kU32Hi = UINT32_MAX;
    constexpr int kFirstInt = 5;
    const BoCsvIn& log = saved.messages;
    bool clientSeen = false;
    started = false;
    for (int row = 1; row < log.GetRowCount(); ++row)
    {
        long long serverId = 0, clientId = 0, type = 0, number = 0, length = 0;
        if (!ReadCell(log, row, 0, kU32Lo, kU32Hi, serverId) || !ReadCell(log, row, 1, kU32Lo, kU32Hi, clientId) ||
            !ReadCell(log, row, 2, 0, KaGameMessage::MsgTypeNone - 1, type) ||
            !ReadCell(log, row, 3, INT32_MIN, INT32_MAX, number) ||
            !ReadCell(log, row, 4, 0, log.GetColumnCount() - kFirstInt, length))
            return Fail("a message row is damaged (a cell is missing or is not a number in its range)");
        if (RowCellCount(log, row) != kFirstInt + length)
            return Fail("a message row is damaged (it holds fewer or more values than its length says)");
        for (int i = 0; i < length; ++i)
        {
            long long v = 0;
            if (!ReadCell(log, row, kFirstInt + i, INT32_MIN, INT32_MAX, v))
                return Fail("a message row is damaged (a value is not a number in its range)");
        }
        if (static_cast<std::uint32_t>(serverId) != saved.uServerId)
            return Fail("the message file and the server file belong to different games");
        clientSeen = clientSeen || static_cast<std::uint32_t>(clientId) == saved.uClientId;
        started = started || type == KaGameMessage::CliStartGame;
    }
    if (log.GetRowCount() > 1 && !clientSeen)
        return Fail("the message file and the client file belong to different games");
    return true;
}

bool ReadSavedGame(SavedGame& saved)
{
    s_sRefusal.clear();
    using namespace KaSavedGameFiles;
    BoCsvIn server;
    BoCsvIn client;
    std::uint32_t clientSeed = 0;
    if (!Load(kServerFile, server, true))
        return Fail("the server file is missing, unreadable or too large");
    if (!ReadValue(server, "_hServerId", saved.uServerId) || !ReadValue(server, "MasterRngSeed", saved.uServerSeed) ||
        !ReadValue(server, "MasterRngSeedHigh", saved.uServerRngA) ||
        !ReadValue(server, "MasterRngSeedLow", saved.uServerRngB))
        return Fail("the server file lacks a key or holds a value that is no number");
    if (saved.uServerId == 0 || saved.uServerSeed == 0)
        return Fail("the server file holds no saved game");
    if (!Load(kClientFile, client, true))
        return Fail("the client file is missing, unreadable or too large");
    if (!ReadValue(client, "_hClientId", saved.uClientId) || !ReadValue(client, "MasterRngSeed", clientSeed) ||
        !ReadValue(client, "MasterRngSeedHigh", saved.uClientRngA) ||
        !ReadValue(client, "MasterRngSeedLow", saved.uClientRngB))
        return Fail("the client file lacks a key or holds a value that is no number");
    if (clientSeed != saved.uServerSeed)
        return Fail("the server and client files belong to different games");
    if (!Load(kMessagesFile, saved.messages, false))
        return Fail("the message file is missing, unreadable or too large");
    if (saved.messages.GetRowCount() < 2)
        return Fail("the message file holds no messages");
    bool started = false;
    if (!CheckMessageRows(saved, started))
        return false;
    // A log cut before the start would replay a lobby that never becomes a game.
    if (!started)
        return Fail("the message log ends before the game started");
    return true;
}

// Five updates of the transport, the server and the client. With a log row count, the loaded
// digest is taken at the first of them after which the server has committed exactly that many
// rows, waits for a move and the client holds what the server holds: the computer seats may
// answer within these updates, and their new moves are no part of the saved game.
// The client's numbering follows the replayed log (its rows reach the server with their own
// numbers), but never goes back over a number that a computer seat has already given a move still
// on its way: the server would drop the next move as a duplicate and wait for ever.
void FollowLoggedNumbers(KaGameClient& client)
{
    const int logged = s_pServer->GetClientLastMsgNumber(client.GetClientId());
    if (logged > client.GetLastSentNumber())
        client.SetLastSentNumber(logged);
}

void StepReplay(KaGameClient& client, float dt, int loggedRows = -1)
{
    for (int i = 0; i < 5; ++i)
    {
        FollowLoggedNumbers(client);
        KaGameGlobals::Update(dt);
        if (loggedRows < 0 || s_uLoadedDigest != 0 || s_pServer->GetMessageLog().GetRowCount() != loggedRows ||
            !s_pServer->IsWaitingForMove() || client.GetGameState() == nullptr)
            continue;
        const std::uint64_t server = KaGameGlobals::RulesDigest(*s_pServer->GetGameState());
        if (KaGameGlobals::RulesDigest(*client.GetGameState()) == server)
            s_uLoadedDigest = server;
    }
}
} // namespace

namespace KaGameGlobals
{
KaNetworkComms* GetNetworkComms() { return s_pComms; }
KaGameServer* GetServer() { return s_pServer; }
RyList& GetClients() { return s_Clients; }

KaGameClient* GetFirstClient()
{
    return s_Clients.IsEmpty() ? nullptr : static_cast<KaGameClient*>(s_Clients.FrontItem());
}

void CreateNetworkCommsOffline()
{
    if (!s_pComms)
    {
        s_pComms = new KaNetworkCommsOffline();
        s_pComms->Init();
    }
}

void CreateNetworkCommsOnline()
{
    if (!s_pComms)
    {
        s_pComms = new KaNetworkCommsOnline();
        s_pComms->Init();
    }
}

void SetNetworkComms(KaNetworkComms* pComms)
{
    if (s_pComms)
    {
        delete pComms;
        return;
    }
    s_pComms = pComms;
}

KaGameServer* CreateServer(const std::string& gameName)
{
    BindNetLinks();
    s_pServer = new KaGameServer();
    s_pServer->Init(gameName);
    return s_pServer;
}

KaGameServer* CreateServerForLoadGame(std::uint32_t serverId, std::uint32_t masterSeed)
{
    BindNetLinks();
    s_pServer = new KaGameServer();
    s_pServer->InitForLoadGame(serverId, masterSeed);
    return s_pServer;
}

KaGameClient* CreateClient()
{
    BindNetLinks();
    KaGameClient* pClient = new KaGameClient();
    pClient->Init();
    s_Clients.PushBack(pClient);
    return pClient;
}

void AddClient(KaGameClient* pClient) { s_Clients.PushBack(pClient); }
void ClearClientList() { s_Clients.Clear(); }

void Update(float dt)
{
    if (s_pComms)
        s_pComms->Update(dt);
    if (s_pServer)
        s_pServer->Update(dt);
    s_Clients.ForEach<KaGameClient>([dt](KaGameClient* p) { p->Update(dt); });
}

void Deinit()
{
    if (s_pServer)
    {
        s_pServer->Deinit();
        delete s_pServer;
        s_pServer = nullptr;
    }
    s_Clients.ForEach<KaGameClient>([](KaGameClient* p) {
        p->DeleteGameState();
        delete p;
    });
    s_Clients.Clear();
    if (s_pComms)
    {
        delete s_pComms;
        s_pComms = nullptr;
    }
}

bool SavedGameExists()
{
    BoCsvIn server;
    if (!KaSavedGameFiles::Load(KaSavedGameFiles::kServerFile, server, true))
        return false;
    const char* pId = server.GetValueByKey(RyHashString("_hServerId"));
    const char* pSeed = server.GetValueByKey(RyHashString("MasterRngSeed"));
    return server.GetIntByKey(RyHashString("_hServerId"), 0) != 0 && pId &&
           server.GetIntByKey(RyHashString("MasterRngSeed"), 0) != 0 && pSeed;
}

bool SavedGameOffered()
{
    if (SavedGameExists())
        return true;
    if (!KaSavedGameFiles::AnyFilePresent())
        return false;
    // Only the cleared set (a finished game) is no saved game; anything else present is one,
    // damaged perhaps, and Continue says why it cannot be loaded.
    BoCsvIn server;
    std::uint32_t id = 1, seed = 1;
    return !(KaSavedGameFiles::Load(KaSavedGameFiles::kServerFile, server, true) &&
             KaSavedGameFiles::ReadValue(server, "_hServerId", id) &&
             KaSavedGameFiles::ReadValue(server, "MasterRngSeed", seed) && id == 0 && seed == 0);
}

bool SaveGame(std::string* pWhy)
{
    KaGameClient* pClient = GetFirstClient();
    if (s_pServer == nullptr || pClient == nullptr)
    {
        if (pWhy)
            *pWhy = "there is no game to save";
        return false;
    }
    KaSavedGameFiles::Set set;
    s_pServer->SaveGame(set);
    pClient->SaveGame(set);
    return KaSavedGameFiles::Commit(set, pWhy);
}

bool ClearSavedGame(std::string* pWhy)
{
    KaSavedGameFiles::Set set;
    if (s_pServer == nullptr || GetFirstClient() == nullptr)
    {
        if (pWhy)
            *pWhy = "there is no game";
        return false;
    }
    s_pServer->ClearSavedGame(set);
    GetFirstClient()->ClearSavedGame(set);
    return KaSavedGameFiles::Commit(set, pWhy);
}

bool CheckGameTables()
{
    s_GameStartRefusal.clear();
    std::string reason;
    if (KaGameTables::Check(&reason))
        return true;
    s_GameStartRefusal = reason;
    std::fprintf(stderr, "Cannot start a game: %s\n", reason.c_str());
    ConsolePrintf("Cannot start a game: %s", reason.c_str());
    return false;
}

const std::string& GetGameStartRefusal() { return s_GameStartRefusal; }

bool CheckSavedGame(std::string& reason)
{
    SavedGame saved;
    const bool ok = ReadSavedGame(saved);
    reason = s_sRefusal;
    return ok;
}

bool LoadSavedGame(float dt, std::string* pReason)
{
    if (!CheckGameTables())
    {
        if (pReason)
            *pReason = s_GameStartRefusal;
        return false;
    }
    SavedGame saved;
    if (!ReadSavedGame(saved))
    {
        if (pReason)
            *pReason = s_sRefusal;
        return false;
    }

    CreateNetworkCommsOffline();
    CreateServerForLoadGame(saved.uServerId, saved.uServerSeed);
    // The log leaves out refused messages, so a client's numbers may skip.
    s_pServer->SetReplayingLog(true);
    KaGameClient* pClient = CreateClient();
    pClient->SetIds(saved.uServerId, saved.uClientId);

    s_uLoadedDigest = 0;
    const int rows = saved.messages.GetRowCount();
    // The server's log gets its header row with its first message, as the file has it.
    const int loggedRows = rows;
    for (int row = 1; row < rows; ++row)
    {
        KaGameMessage msg(saved.uServerId, KaGameMessage::kAllClients, KaGameMessage::MsgTypeNone);
        msg.ReadCsv(saved.messages, row);
        const bool last = row == rows - 1;
        SetQuiet(!last);
        if (last)
        {
            s_pServer->GetGameState()->m_Rng.a = saved.uServerRngA;
            s_pServer->GetGameState()->m_Rng.b = saved.uServerRngB;
            pClient->GetGameState()->m_Rng.a = saved.uClientRngA;
            pClient->GetGameState()->m_Rng.b = saved.uClientRngB;
        }
        s_pComms->SendMessageToServer(msg);
        StepReplay(*pClient, dt, last ? loggedRows : -1);
    }
    // Not caught up within the last row's updates: the client's state as the load leaves it.
    if (s_uLoadedDigest == 0 && pClient->GetGameState() != nullptr)
        s_uLoadedDigest = RulesDigest(*pClient->GetGameState());
    SetQuiet(false);
    s_pServer->SetReplayingLog(false);
    FollowLoggedNumbers(*pClient);
    return true;
}

std::uint64_t RulesDigest(const KaGameState& state)
{
    KaGameStateDigest::Options rules;
    rules.bIncludeGenerator = false;
    return KaGameStateDigest::Hash(state, rules);
}

std::uint64_t GetLoadedDigest() { return s_uLoadedDigest; }

bool IsReplaying() { return s_bReplaying; }
void SetReplaying(bool replaying) { s_bReplaying = replaying; }
} // namespace KaGameGlobals
