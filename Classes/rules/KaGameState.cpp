// The game state: structure, setup, logging, message handlers, rules queries, scoring, the
// server's turn sequencer and the undo snapshots' restore.
#include "KaGameState.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BoCsvIn.h"
#include "KaCodec.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerDumb.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"
#include "KaGameStateSink.h"
#include "KaGameStateUndo.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

namespace
{
// Formatted lines: a format of this many characters or more prints nothing; text is cut to one less.
constexpr int kLogBufferSize = 2048;

// Construction price by market slot 0..6.
constexpr int kConstructionPrice[KaGameBitCardBuilding::kMarketSlots] = {2, 3, 5, 7, 10, 14, 20};
// Price of another seat's 1st, 2nd and 3rd repair (later ones are free).
constexpr int kRepairPrice[3] = {2, 3, 5};
// Money bonus of seats 2..5 at the start (index = seat).
constexpr int kStartMoneyBonus[KaGameState::kMaxPlayers + 1] = {0, 0, 2, 4, 2, 4};
constexpr int kRepairLocationCost = 5;
constexpr int kEspionageCost = 3;
constexpr int kLoadPoints = 5;
constexpr int kLaborersPerUniversityClaim = 3;
constexpr int kBuildingLaborerHire = 4;
constexpr int kRandomBombCards = 3;
constexpr int kRandomBuildingCards = 10;

// Opening stock of every seat.
constexpr int kStartMoney = 10;
constexpr int kStartFighters = 1;
constexpr int kStartBombers = 1;
constexpr int kStartLaborers = 4;
constexpr int kWorkersPerKind = 4;

// Sound cues by effect-name hash.
namespace Sound
{
constexpr std::uint32_t Construction = 0x9C09C02D;
constexpr std::uint32_t Airstrike = 0x9FED4E6E;
constexpr std::uint32_t Repair = 0xA337CB45;
constexpr std::uint32_t FactoryAircraft = 0x305C9A1A;
constexpr std::uint32_t FactoryMoney = 0xFABEDC52;
constexpr std::uint32_t Mine = 0x3F5D4AEB;
constexpr std::uint32_t University = 0xDBAE1010;
constexpr std::uint32_t DesignBomb = 0xB610855A;
constexpr std::uint32_t Plant = 0xA5B119C2;
constexpr std::uint32_t Reactor = 0xF4B76686;
constexpr std::uint32_t Espionage = 0xC36F8DD5;
constexpr std::uint32_t GainPlutonium = 0x1E1EA218;
constexpr std::uint32_t GainUranium = 0x799FFC38;
constexpr std::uint32_t GainMoney = 0x280DBD29;
constexpr std::uint32_t GainCake = 0xA34BFF8B;
constexpr std::uint32_t GainFighter = 0x5D943368;
constexpr std::uint32_t GainBomber = 0x55226440;
constexpr std::uint32_t HireEngineers = 0x1CDFDD06;
constexpr std::uint32_t HireScientists = 0x6CC05D14;
constexpr std::uint32_t HireLaborers = 0xC454BD4C;
constexpr std::uint32_t BombTest = 0xA2788422;
constexpr std::uint32_t AirstrikeAircraft = 0x881192C3;
constexpr std::uint32_t AirstrikeBuilding = 0x9C879EE9;
constexpr std::uint32_t Retrieve = 0x6CE0AED5;
constexpr std::uint32_t Undo = 0x5534DED4;
constexpr std::uint32_t RestartTurn = 0x85EAF3E6;
} // namespace Sound

// Option words of a building placement, sent as their name hashes.
constexpr std::uint32_t kOptionUranium = RyHashString("PlayerSelectedOptionUranium");
constexpr std::uint32_t kOptionMoney2 = RyHashString("PlayerSelectedOptionMoney2");
constexpr std::uint32_t kOptionFighters1 = RyHashString("PlayerSelectedOptionFighters1");
constexpr std::uint32_t kOptionFighters2 = RyHashString("PlayerSelectedOptionFighters2");
constexpr std::uint32_t kOptionBombers1 = RyHashString("PlayerSelectedOptionBombers1");
constexpr std::uint32_t kOptionBombers2 = RyHashString("PlayerSelectedOptionBombers2");

// Seeds of the debug card draws, by seat 1..5.
const char* const kDebugSeatWords[KaGameState::kMaxPlayers + 1] = {nullptr, "alabama", "alaska", "arizona",
                                                                  "arkansas", "california"};

KaGameState::NetLinks s_NetLinks;
KaGameState::PlayerMaker s_pfnMakeAi = nullptr;
KaGameState::PlayerMaker s_pfnMakeMctsRandom = nullptr;
KaGameState::PlayerMaker s_pfnMakeHuman = nullptr;
void* s_pGameLayer = nullptr;

const char* MsgTypeName(int msgType)
{
    static const char* const kNames[] = {
        "CliConnect", "SvrCommandAddCli", "CliRequestsSeat", "SvrCommandSeatAssignment", "CliStartGame",
        "SvrCommandNewGame", "SvrCommandGiveMoneyBonus", "SvrCommandDealBombCards", "SvrCommandGameOver",
        "SvrCommandPlyrTakeTurn", "SvrCommandPlyrPickNextAirstrike", "SvrCommandPlyrPickRepairs",
        "SvrCommandPlyrPickNextRepair", "SvrCommandPlyrPickBonusWorker", "SvrCommandPlyrPickBombDesign",
        "PlyrMoveBonusWorkerPick", "PlyrMovePlaceOnMainBoard", "PlyrMovePlaceOnBuilding", "PlyrMovePlaceOnBomb",
        "PlyrMoveAirstrike", "PlyrMoveRepairPick", "PlyrMoveBombDesignPick", "PlyrMoveBombTestPick",
        "PlyrMoveBombLoadPick", "PlyrMoveRetrieveWorkers", "PlyrMoveUndo", "PlyrMoveRestartTurn",
        "PlyrMoveEndTurn", "DebugCommand", "MsgTypeNone"};
    if (msgType < 0 || msgType >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return "unknown kind";
    return kNames[msgType];
}

const char* SeatLabel(int seat)
{
    static const char* const kLabels[] = {"P1", "P2", "P3", "P4", "P5"};
    return (seat >= 1 && seat <= KaGameState::kMaxPlayers) ? kLabels[seat - 1] : "ERROR";
}

// Formats into buf unless the format itself is too long; false when nothing is to be printed.
bool FormatLine(char (&buf)[kLogBufferSize], const char* pFormat, va_list args)
{
    return RyFormatLine(buf, sizeof buf, pFormat, args);
}

int ClampAtZero(int value) { return value < 0 ? 0 : value; }

bool IsEngineer(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindEngineer; }
bool IsScientist(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindScientist; }
bool IsLaborer(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindLaborer; }

// The one laborer, engineer and scientist among a main-board placement's two workers (the second
// worker wins when both have the same kind).
struct WorkerKinds
{
    KaGameBitWorker* pLaborer = nullptr;
    KaGameBitWorker* pEngineer = nullptr;
    KaGameBitWorker* pScientist = nullptr;

    void Classify(KaGameBitWorker* w)
    {
        if (IsLaborer(w))
            pLaborer = w;
        else if (IsEngineer(w))
            pEngineer = w;
        else if (IsScientist(w))
            pScientist = w;
    }
};

// Player-line text built piece by piece, bounded like every formatted line.
class LineBuilder
{
public:
    explicit LineBuilder(const char* pStart) { Append("%s", pStart); }
    void Append(const char* pFormat, ...) __attribute__((format(printf, 2, 3)))
    {
        if (m_iLength >= kLogBufferSize - 1)
            return;
        va_list args;
        va_start(args, pFormat);
        const int n = std::vsnprintf(m_acText + m_iLength, sizeof m_acText - m_iLength, pFormat, args);
        va_end(args);
        if (n > 0)
            m_iLength = (m_iLength + n < kLogBufferSize - 1) ? m_iLength + n : kLogBufferSize - 1;
    }
    const char* Text() const { return m_acText; }

private:
    char m_acText[kLogBufferSize] = {};
    int m_iLength = 0;
};
} // namespace

// ------------------------------------------------------------------------------------------------
// Hooks bound by the executable

void KaGameState::SetNetLinks(const NetLinks& links) { s_NetLinks = links; }

void KaGameState::SetPlayerMakers(PlayerMaker makeAi, PlayerMaker makeMctsRandom, PlayerMaker makeHuman)
{
    s_pfnMakeAi = makeAi;
    s_pfnMakeMctsRandom = makeMctsRandom;
    s_pfnMakeHuman = makeHuman;
}

void KaGameState::SetGameLayer(void* pLayer) { s_pGameLayer = pLayer; }

void* KaGameState::GetGameLayer() { return s_pGameLayer; }

// ------------------------------------------------------------------------------------------------
// Construction and teardown

KaGameState::KaGameState() = default;

KaGameState::~KaGameState()
{
    Deinit();
}

void KaGameState::Deinit()
{
    m_BombDeck.DeleteCards();
    m_BuildingDeck.DeleteCards();
    m_WorkerPool.DeleteWorkers();
    m_BoardLocations.DeleteLocations();
    m_ImplosionTokens.DeleteTokens();
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        p->Deinit();
        RY_MEM_OWNER("KaGameState::Deinit");
        delete p;
    }
    m_Players.Clear();
    for (KaGameBitPlayer*& p : m_apSeatTable)
        p = nullptr;
    DeleteUndoStack();
}

// ------------------------------------------------------------------------------------------------
// Players

KaGameBitPlayer* KaGameState::AddPlayer(KaGameBitPlayer* pPlayer)
{
    if (pPlayer == nullptr)
        return nullptr;
    if (m_Players.GetCount() >= kMaxPlayers)
    {
        RY_MEM_OWNER("KaGameState::AddPlayer");
        delete pPlayer;
        return nullptr;
    }
    pPlayer->Init(s_pGameLayer);
    pPlayer->pGameState = this;
    pPlayer->iSeat = m_Players.GetCount() + 1;
    m_apSeatTable[pPlayer->iSeat] = pPlayer;
    m_Players.PushBack(pPlayer);
    return pPlayer;
}

KaGameBitPlayer* KaGameState::AddPlayerAi()
{
    if (m_Players.GetCount() >= kMaxPlayers || s_pfnMakeAi == nullptr)
        return nullptr;
    return AddPlayer(s_pfnMakeAi());
}

KaGameBitPlayer* KaGameState::AddPlayerMctsRandom()
{
    if (m_Players.GetCount() >= kMaxPlayers || s_pfnMakeMctsRandom == nullptr)
        return nullptr;
    return AddPlayer(s_pfnMakeMctsRandom());
}

KaGameBitPlayer* KaGameState::AddPlayerHuman()
{
    if (m_Players.GetCount() >= kMaxPlayers || s_pfnMakeHuman == nullptr)
        return nullptr;
    return AddPlayer(s_pfnMakeHuman());
}

KaGameBitPlayer* KaGameState::AddPlayerDumb()
{
    if (m_Players.GetCount() >= kMaxPlayers)
        return nullptr;
    RY_MEM_OWNER("KaGameState::AddPlayerDumb");
    return AddPlayer(new KaGameBitPlayerDumb);
}

void KaGameState::SortPlayersBySeat()
{
    KaGameBitPlayer* apSorted[kMaxPlayers] = {};
    int count = 0;
    for (RyList::Node* n = m_Players.First(); n != m_Players.End() && count < kMaxPlayers; n = n->pNext)
    {
        // Insertion sort keeps equal seats in their order.
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        int i = count++;
        while (i > 0 && apSorted[i - 1]->iSeat > p->iSeat)
        {
            apSorted[i] = apSorted[i - 1];
            --i;
        }
        apSorted[i] = p;
    }
    m_Players.Clear();
    for (KaGameBitPlayer*& p : m_apSeatTable)
        p = nullptr;
    for (int i = 0; i < count; ++i)
    {
        m_Players.PushBack(apSorted[i]);
        m_apSeatTable[i + 1] = apSorted[i];
    }
}

KaGameBitPlayer* KaGameState::GetPlayer(int seat) const
{
    return (seat >= 1 && seat <= kMaxPlayers) ? m_apSeatTable[seat] : nullptr;
}

bool KaGameState::IsSeatInGame(int seat) const
{
    return seat >= 1 && seat <= GetNumPlayers() && GetPlayer(seat) != nullptr;
}

void KaGameState::SetMasterSeed(std::uint32_t seed)
{
    m_uMasterSeed = seed;
    m_Rng.Seed(seed);
}

// ------------------------------------------------------------------------------------------------
// Sending

void KaGameState::SendMessageToAllClients(KaGameMessage& msg)
{
    if (m_pOwningServer && s_NetLinks.pfnServerSendToAllClients)
        s_NetLinks.pfnServerSendToAllClients(m_pOwningServer, msg);
}

void KaGameState::SendMessageToServer(KaGameMessage& msg)
{
    if (m_pOwningClient && s_NetLinks.pfnClientSendToServer)
        s_NetLinks.pfnClientSendToServer(m_pOwningClient, msg);
}

// ------------------------------------------------------------------------------------------------
// Logging and sound

void KaGameState::LogToConsole(const char* pText)
{
    KaGameStateSink* pSink = KaGameStateSink::Get();
    if (pSink == nullptr || !pSink->IsGameLoggedToConsole() || m_uServerId != 0 || pText == nullptr)
        return;
    if (m_uClientId != 0)
    {
        char line[kLogBufferSize + 4];
        std::snprintf(line, sizeof line, "C: %s", pText);
        pSink->ConsoleLine(line, true);
    }
    else
    {
        pSink->ConsoleLine(pText, false);
    }
}

void KaGameState::Log(const char* pFormat, ...)
{
    if (!IsClientState())
        return;
    char buf[kLogBufferSize];
    va_list args;
    va_start(args, pFormat);
    const bool ok = FormatLine(buf, pFormat, args);
    va_end(args);
    if (ok)
        LogToConsole(buf);
}

void KaGameState::LogPlayer(int seat, const char* pText)
{
    KaGameStateSink* pSink = KaGameStateSink::Get();
    if (pSink == nullptr || pText == nullptr)
        return;
    if (seat < 0)
    {
        pSink->HudLogLine(-1, pText);
        pSink->GameLogWindowLine(-1, pText);
        return;
    }
    char line[kLogBufferSize + 8];
    std::snprintf(line, sizeof line, "%s %s", SeatLabel(seat), pText);
    pSink->HudLogLine(seat, line);
    pSink->GameLogWindowLine(seat, line);
}

void KaGameState::LogPlayerF(int seat, const char* pFormat, ...)
{
    if (!IsClientState())
        return;
    char buf[kLogBufferSize];
    va_list args;
    va_start(args, pFormat);
    const bool ok = FormatLine(buf, pFormat, args);
    va_end(args);
    if (ok)
        LogPlayer(seat, buf);
}

void KaGameState::LogPlayerShort(int seat, const char* pText)
{
    KaGameStateSink* pSink = KaGameStateSink::Get();
    if (pSink == nullptr || pText == nullptr)
        return;
    if (seat < 0)
    {
        pSink->GameLogWindowLine(-1, pText);
        return;
    }
    char line[kLogBufferSize + 8];
    std::snprintf(line, sizeof line, "%s %s", SeatLabel(seat), pText);
    pSink->GameLogWindowLine(seat, line);
}

void KaGameState::LogPlayerShortF(int seat, const char* pFormat, ...)
{
    if (!IsClientState())
        return;
    char buf[kLogBufferSize];
    va_list args;
    va_start(args, pFormat);
    const bool ok = FormatLine(buf, pFormat, args);
    va_end(args);
    if (ok)
        LogPlayerShort(seat, buf);
}

void KaGameState::PlaySoundCue(std::uint32_t soundId)
{
    KaGameStateSink* pSink = KaGameStateSink::Get();
    if (pSink == nullptr || m_uClientId == 0 || m_pOwningClient == nullptr || m_bQuiet)
        return;
    pSink->PlaySoundEffect(soundId);
}

void ConsolePrintf(const char* pFormat, ...)
{
    KaGameStateSink* pSink = KaGameStateSink::Get();
    if (pSink == nullptr)
        return;
    char buf[kLogBufferSize];
    va_list args;
    va_start(args, pFormat);
    const bool ok = FormatLine(buf, pFormat, args);
    va_end(args);
    if (ok)
        pSink->ConsoleLine(buf, false);
}

// ------------------------------------------------------------------------------------------------
// Creating the pieces of a new game

void KaGameState::CreateWorkers()
{
    static const struct
    {
        int kind;
        char letter;
    } kKinds[] = {{KaGameBitWorker::KindLaborer, 'l'},
                  {KaGameBitWorker::KindScientist, 's'},
                  {KaGameBitWorker::KindEngineer, 'e'}};
    auto add = [this](int kind, const char* pName, int owner, bool contract) {
        RY_MEM_OWNER("KaGameState::CreateWorkers");
        KaGameBitWorker* w = new KaGameBitWorker;
        w->iKind = kind;
        w->SetName(pName);
        w->iOwner = owner;
        w->bContract = contract;
        w->bHired = false;
        w->Init(s_pGameLayer);
        if (!m_WorkerPool.AddWorker(w))
        {
            w->Deinit();
            RY_MEM_OWNER("KaGameState::CreateWorkers");
            delete w;
        }
    };
    char name[32];
    for (int seat = 1; seat <= GetNumPlayers(); ++seat)
        for (int n = 0; n < kWorkersPerKind; ++n)
            for (const auto& k : kKinds)
            {
                std::snprintf(name, sizeof name, "p%i%c%i", seat, k.letter, n);
                add(k.kind, name, seat, false);
            }
    for (int n = 0; n < kWorkersPerKind; ++n)
        for (const auto& k : kKinds)
        {
            std::snprintf(name, sizeof name, "con%c%i", k.letter, n);
            add(k.kind, name, -1, true);
        }
}

namespace
{
// Loads one data table from the Csv folder; a missing file is reported and leaves it empty.
bool LoadTable(BoCsvIn& table, const char* pFileName)
{
    char path[KaUtils::kPathBufferSize];
    std::snprintf(path, sizeof path, "%s", KaUtils::MakeCsvPath(pFileName));
    if (!table.Load(path))
    {
        ConsolePrintf("Cannot read %s: the game has none of its pieces.", path);
        return false;
    }
    table.IndexColumns();
    return true;
}

const KaLoadReport& ConsoleReport()
{
    static const KaLoadReport report = [](const char* pLine) { ConsolePrintf("%s", pLine); };
    return report;
}
} // namespace

void KaGameState::CreateBoardLocations()
{
    BoCsvIn table;
    if (LoadTable(table, "BoardLocations.csv"))
        m_BoardLocations.LoadFromCsv(table, "BoardLocations.csv", ConsoleReport());
}

void KaGameState::CreateImposionTokens()
{
    static const int kValues[] = {0, 2, 4, 6, 8};
    for (int value : kValues)
    {
        RY_MEM_OWNER("KaGameState::CreateImposionTokens");
        KaGameBitImplosionToken* t = new KaGameBitImplosionToken;
        t->iValue = value;
        t->iHolder = -1;
        t->bEnabled = false;
        t->Init(s_pGameLayer);
        m_ImplosionTokens.Add(t);
    }
    // Enabled token values by number of players.
    static const int kEnabled[kMaxPlayers + 1][5] = {
        {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {0, 6, -1, -1, -1},
        {0, 4, 8, -1, -1},    {0, 2, 4, 6, -1},     {0, 2, 4, 6, 8},
    };
    const int players = GetNumPlayers();
    if (players < 0 || players > kMaxPlayers)
        return;
    for (int value : kEnabled[players])
        if (value >= 0)
            if (KaGameBitImplosionToken* t = m_ImplosionTokens.FindByValue(value))
                t->bEnabled = true;
}

void KaGameState::CreateBombCards()
{
    BoCsvIn table;
    if (LoadTable(table, "BombCards.csv"))
        m_BombDeck.LoadFromCsv(table, "BombCards.csv", ConsoleReport());
    m_BombDeck.Shuffle(m_uMasterSeed ^ RyHashString("BombCardsRng"));
}

void KaGameState::CreateBuildingCards()
{
    BoCsvIn table;
    if (LoadTable(table, "BuildingCards.csv"))
        m_BuildingDeck.LoadFromCsv(table, "BuildingCards.csv", ConsoleReport());
    m_BuildingDeck.Shuffle(m_uMasterSeed ^ RyHashString("BuildingCardsRng"));
}

// ------------------------------------------------------------------------------------------------
// Applying messages: dispatch

void KaGameState::HandleMessage(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return;
    const KaGameMessage& msg = *pMsg;
    switch (msg.MsgType)
    {
    case KaGameMessage::SvrCommandNewGame:
        StartGame();
        break;
    case KaGameMessage::SvrCommandGiveMoneyBonus:
        HandleGiveMoneyBonus(msg);
        break;
    case KaGameMessage::SvrCommandDealBombCards:
        HandleDealBombCards();
        break;
    case KaGameMessage::SvrCommandGameOver:
    {
        KaCodecSvrCommandGameOver c;
        c.Decode(msg);
        m_iWinner = c.iWinnerSeat;
        break;
    }
    case KaGameMessage::SvrCommandPlyrTakeTurn:
        HandleTakeTurn(msg);
        break;
    case KaGameMessage::SvrCommandPlyrPickNextAirstrike:
    case KaGameMessage::SvrCommandPlyrPickRepairs:
    case KaGameMessage::SvrCommandPlyrPickNextRepair:
    case KaGameMessage::SvrCommandPlyrPickBonusWorker:
    case KaGameMessage::SvrCommandPlyrPickBombDesign:
    {
        KaCodecSvrCommandPlyrPickRepairs c; // every one-seat command has this layout
        c.Decode(msg);
        KaGameBitPlayer* p = GetPlayer(c.iSeat);
        if (p == nullptr)
            break;
        switch (msg.MsgType)
        {
        case KaGameMessage::SvrCommandPlyrPickNextAirstrike:
            if (!m_bQuiet)
                p->RequestNextAirstrike();
            break;
        case KaGameMessage::SvrCommandPlyrPickRepairs:
            if (!m_bQuiet)
                p->RequestRepairs();
            m_iRepairPicker = c.iSeat;
            break;
        case KaGameMessage::SvrCommandPlyrPickNextRepair:
            if (!m_bQuiet)
                p->RequestNextRepair();
            m_iRepairPicker = c.iSeat;
            break;
        case KaGameMessage::SvrCommandPlyrPickBonusWorker:
            if (!m_bQuiet)
                p->RequestBonusWorkerPick();
            break;
        default:
            if (!m_bQuiet)
                p->RequestBombDesign();
            m_iBombPicker = c.iSeat;
            break;
        }
        break;
    }
    case KaGameMessage::PlyrMoveBonusWorkerPick:
        HandleBonusWorkerPick(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
        HandlePlaceOnMainBoard(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMovePlaceOnBuilding:
        HandlePlaceOnBuilding(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMovePlaceOnBomb:
        HandlePlaceOnBomb(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveAirstrike:
        HandleAirstrike(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveRepairPick:
        HandleRepairPick(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveBombDesignPick:
        HandleBombDesignPick(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveBombTestPick:
        HandleBombTestPick(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveBombLoadPick:
        HandleBombLoadPick(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveRetrieveWorkers:
        HandleRetrieveWorkers(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::PlyrMoveUndo:
        HandleUndo();
        m_bNoCapture = true;
        break;
    case KaGameMessage::PlyrMoveRestartTurn:
        HandleRestartTurn();
        m_bNoCapture = true;
        break;
    case KaGameMessage::PlyrMoveEndTurn:
        HandleEndTurn(msg);
        m_bNoCapture = false;
        break;
    case KaGameMessage::DebugCommand:
        ApplyDebugCommand(msg);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------------------------------------
// Start of the game, bomb deal and building market

void KaGameState::StartGame()
{
    CreateWorkers();
    CreateBoardLocations();
    CreateImposionTokens();
    CreateBombCards();
    CreateBuildingCards();
    DealBombCards();
    LayOutBuildingMarket();

    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        p->iMoney = kStartMoney;
        p->iFighters = kStartFighters;
        p->iBombers = kStartBombers;
        p->iYellowcake = 0;
        p->iUranium = 0;
        p->iPlutonium = 0;
        p->iScore = 0;
        for (int i = 0; i < kStartLaborers; ++i)
            HireWorker(KaWorkerPool::FindFirstUnhiredWorkerFor(m_WorkerPool.Laborers, p->iSeat), p->iSeat);
    }

    m_iBribePile = 0;
    m_iRound = 1;
    m_iWinner = -1;

    Log("Client %x,  The game begins.", m_uClientId);
    LogPlayerF(-1, "The game begins.");
    LogPlayerShortF(-1, "- Round 1 -");
}

bool KaGameState::DealBombCards()
{
    int available = 0;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (c->iOwner == -1 && !c->bTested)
            ++available;
    }
    const int players = GetNumPlayers();
    m_bBombDesignAvailable = available > players;
    if (m_bBombDesignAvailable)
    {
        int slot = 0;
        for (int i = 0; i < m_BombDeck.GetCount() && slot <= players; ++i)
        {
            KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
            if (c->iOwner == -1 && !c->bTested)
                c->iDealtSlot = slot++;
        }
    }
    return m_bBombDesignAvailable;
}

void KaGameState::LayOutBuildingMarket()
{
    int slot = 0;
    for (int i = 0; i < m_BuildingDeck.GetCount() && slot < KaGameBitCardBuilding::kMarketSlots; ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == -1)
            c->iMarketSlot = slot++;
    }
}

void KaGameState::TakeFromBuildingMarket(int slot)
{
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == -1 && c->iMarketSlot > slot)
            --c->iMarketSlot;
    }
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == -1 && c->iMarketSlot == -1)
        {
            c->iMarketSlot = KaGameBitCardBuilding::kMarketSlots - 1;
            return;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Server commands and the turn flow

void KaGameState::HandleGiveMoneyBonus(const KaGameMessage& msg)
{
    KaCodecSvrCommandGiveMoneyBonus c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    p->iMoney = ClampAtZero(p->iMoney + c.iAmount);
    Log("Client %x,  Player %i: gets $%i bonus.", m_uClientId, c.iSeat, c.iAmount);
    LogPlayerF(c.iSeat, "gets $%i bonus.", c.iAmount);
}

void KaGameState::HandleDealBombCards()
{
    if (DealBombCards())
        Log("Client %x, deals new set of Bomb Cards. ", m_uClientId);
    else
        Log("Client %x, Not enough Bomb Cards to deal.  Bomb Design is no longer available.", m_uClientId);
}

void KaGameState::HandleTakeTurn(const KaGameMessage& msg)
{
    KaCodecSvrCommandPlyrTakeTurn c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    if (!m_bQuiet)
        p->RequestTakeTurn();
    m_iCurrentSeat = c.iSeat;
    if (c.iSeat != m_iTurnOwner)
    {
        m_iTurnOwner = c.iSeat;
        DeleteUndoStack();
    }
    if (!m_bNoCapture)
        CaptureUndoState();
}

void KaGameState::HandleEndTurn(const KaGameMessage& msg)
{
    KaCodecPlyrMoveEndTurn c;
    c.Decode(msg);
    DeleteUndoStack();
    if (KaGameBitPlayer* p = GetPlayer(c.iSeat))
    {
        p->bMayPlace = true;
        p->bRetrieved = false;
        p->bBombActionDone = false;
        p->iSpyPlacementsLeft = 0;
    }
    Log("Client %x -------------------------------End turn Player %i:", m_uClientId, c.iSeat);
    ++m_iCurrentSeat;
    if (m_iCurrentSeat > GetNumPlayers())
    {
        ++m_iRound;
        m_iCurrentSeat = 1;
        Log("====================================================================== Round %i", m_iRound);
        LogPlayerShortF(-1, "- Round %i -", m_iRound);
    }
    Log("Client %x -----------------------------Start turn Player %i:", m_uClientId, m_iCurrentSeat);
}

bool KaGameState::HireWorker(KaGameBitWorker* pWorker, int seat)
{
    if (pWorker == nullptr)
        return false;
    pWorker->bHired = true;
    if (pWorker->bContract)
        pWorker->iOwner = seat;
    return true;
}

void KaGameState::HandleBonusWorkerPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBonusWorkerPick c;
    c.Decode(msg);
    if (GetPlayer(c.iSeat) == nullptr)
        return;
    const bool engineer = c.iWorkerKind == KaCodecPlyrMoveBonusWorkerPick::KindEngineer;
    if (!engineer && c.iWorkerKind != KaCodecPlyrMoveBonusWorkerPick::KindScientist)
        return;
    const RyArray<KaGameBitWorker>& array = engineer ? m_WorkerPool.Engineers : m_WorkerPool.Scientists;
    HireWorker(KaWorkerPool::FindFirstUnhiredWorkerFor(array, c.iSeat), c.iSeat);
    if (engineer)
    {
        Log("Client %x,  Player %i: selected bonus engineer", m_uClientId, c.iSeat);
        LogPlayerF(c.iSeat, "selects bonus engineer.");
    }
    else
    {
        Log("Client %x,  Player %i: selected bonus scientist", m_uClientId, c.iSeat);
        LogPlayerF(c.iSeat, "selects bonus scientist.");
    }
}

// ------------------------------------------------------------------------------------------------
// Stock changes with their log lines

void KaGameState::SpendMoney(KaGameBitPlayer& player, int amount)
{
    const int had = player.iMoney;
    player.iMoney = ClampAtZero(player.iMoney - amount);
    Log("Spent $%i, Had $%i, now has $%i total.", amount, had, player.iMoney);
}

void KaGameState::GainMoney(KaGameBitPlayer& player, int amount)
{
    const int had = player.iMoney;
    player.iMoney = ClampAtZero(player.iMoney + amount);
    Log("Gains $%i, Had $%i, now has $%i total.", amount, had, player.iMoney);
}

void KaGameState::AddToBribePile()
{
    ++m_iBribePile;
    Log("$1 added to the bribe pile.  Bribe Pile total is now: $%i.", m_iBribePile);
}

namespace
{
void SpendCake(KaGameState& s, KaGameBitPlayer& p, int amount)
{
    const int had = p.iYellowcake;
    p.iYellowcake = ClampAtZero(p.iYellowcake - amount);
    s.Log("Spent %i yellowcake, Had %i, now has %i yellowcake total.", amount, had, p.iYellowcake);
}

void GainCake(KaGameState& s, KaGameBitPlayer& p, int amount)
{
    const int had = p.iYellowcake;
    p.iYellowcake = ClampAtZero(p.iYellowcake + amount);
    s.Log("Gains %i yellowcake, Had %i, now has %i yellowcake total.", amount, had, p.iYellowcake);
}
} // namespace

// ------------------------------------------------------------------------------------------------
// Placement on the main board

void KaGameState::HandlePlaceOnMainBoard(const KaGameMessage& msg)
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(c.iLocationType);
    if (p == nullptr || loc == nullptr)
        return;
    if (c.iLocationType == KaGameBitBoardLocation::Construction && c.iChoice != -1)
    {
        // A card that is not on offer cannot be built: nothing of the move is taken.
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iChoice);
        if (card != nullptr && (card->iMarketSlot < 0 || card->iOwner != -1))
        {
            Log("Client %x,  Player %i: building card %i is not in the market, nothing is constructed.",
                m_uClientId, c.iSeat, c.iChoice);
            return;
        }
    }

    p->bMayPlace = false;
    loc->bOccupied = true;
    WorkerKinds kinds;
    kinds.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker1));
    kinds.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker2));
    Log("Client %x,  Player %i: claimed location: %s", m_uClientId, c.iSeat, loc->GetNameCStr());

    const int type = c.iLocationType;
    auto place = [this, loc](KaGameBitWorker* w) {
        w->iBoardLocationId = loc->iId;
        w->iRoundPlaced = m_iRound;
    };
    const bool laborerAccepted = !(type == KaGameBitBoardLocation::FactoryMoney ||
                                   type == KaGameBitBoardLocation::MineCake ||
                                   type == KaGameBitBoardLocation::DesignBomb ||
                                   type == KaGameBitBoardLocation::Plant || type == KaGameBitBoardLocation::Reactor);
    const bool engineerAccepted = !(type == KaGameBitBoardLocation::Plant || type == KaGameBitBoardLocation::Reactor);
    if (kinds.pLaborer && laborerAccepted)
    {
        place(kinds.pLaborer);
        Log("Uses Laborer %s", kinds.pLaborer->GetNameCStr());
    }
    bool engineerPlaced = false;
    if (kinds.pEngineer && engineerAccepted)
    {
        place(kinds.pEngineer);
        engineerPlaced = true;
        Log("Uses Engineer %s", kinds.pEngineer->GetNameCStr());
    }
    if (kinds.pScientist)
    {
        place(kinds.pScientist);
        Log("Uses Scientist %s", kinds.pScientist->GetNameCStr());
    }
    HandleLocationEffect(type, *p, msg, engineerPlaced);
}

void KaGameState::HandleLocationEffect(int type, KaGameBitPlayer& p, const KaGameMessage& msg, bool engineerPlaced)
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(msg);
    const int seat = p.iSeat;
    using L = KaGameBitBoardLocation;
    switch (type)
    {
    case L::Construction:
        HandleConstruction(p, c.iChoice, engineerPlaced);
        break;
    case L::Airstrike1:
    case L::Airstrike2:
        LogPlayerF(seat, "claims Airstrike.");
        PlaySoundCue(Sound::Airstrike);
        break;
    case L::Repair:
        SpendMoney(p, kRepairLocationCost);
        LogPlayerF(seat, "claims Repair, spends $5.");
        PlaySoundCue(Sound::Repair);
        break;
    case L::FactoryFighters:
    {
        const int had = p.iFighters;
        p.AddFighters(2);
        Log("Gains 2 Fighters, Had %i, now has %i total Fighters.", had, p.iFighters);
        LogPlayerF(seat, "claims Factory and earns 2 fighters.");
        PlaySoundCue(Sound::FactoryAircraft);
        break;
    }
    case L::FactoryBombers:
    {
        const int had = p.iBombers;
        p.AddBombers(2);
        Log("Gains 2 Bombers, Had %i, now has %i total Bombers.", had, p.iBombers);
        LogPlayerF(seat, "claims Factory and earns 2 bombers.");
        PlaySoundCue(Sound::FactoryAircraft);
        break;
    }
    case L::FactoryCakeToMoney:
        SpendCake(*this, p, 3);
        GainMoney(p, 5);
        AddToBribePile();
        LogPlayerF(seat, "claims Factory, spends 3 Yellowcake and earns $5.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::FactoryMoneyShared:
        GainMoney(p, 5);
        for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
        {
            KaGameBitPlayer* other = static_cast<KaGameBitPlayer*>(n->pItem);
            if (other == &p)
                continue;
            other->iMoney = ClampAtZero(other->iMoney + 2);
            Log("Player %i gains $2.", other->iSeat);
        }
        AddToBribePile();
        LogPlayerF(seat, "claims Factory and earns $5.  All opponents earn $2.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::FactoryMoney:
        GainMoney(p, 3);
        AddToBribePile();
        LogPlayerF(seat, "claims Factory and earns $3.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::MineMoneyToCake:
        SpendMoney(p, 5);
        GainCake(*this, p, 4);
        LogPlayerF(seat, "claims Mine and earns 4 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::MineCakeShared:
        GainCake(*this, p, 3);
        for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
        {
            KaGameBitPlayer* other = static_cast<KaGameBitPlayer*>(n->pItem);
            if (other == &p)
                continue;
            other->iYellowcake = ClampAtZero(other->iYellowcake + 1);
            Log("Player %i gains 1 Yellowcake.", other->iSeat);
        }
        LogPlayerF(seat, "claims Mine and earns 3 Yellowcake.  All opponents earn 1 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::MineCake:
        GainCake(*this, p, 2);
        LogPlayerF(seat, "claims Mine and earns 2 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::UniversityLaborers:
        HandleUniversityLaborers(p);
        PlaySoundCue(Sound::University);
        break;
    case L::UniversityEngineer:
    case L::UniversityScientist:
    case L::UniversityHire:
        HandleUniversityHire(p, type, c.hHiredWorker);
        PlaySoundCue(Sound::University);
        break;
    case L::DesignBomb:
        LogPlayerF(seat, "claims Design Bomb location.");
        PlaySoundCue(Sound::DesignBomb);
        break;
    case L::Plant:
    {
        SpendCake(*this, p, 2);
        SpendMoney(p, 3);
        const int had = p.iUranium;
        p.AddUranium(1);
        Log("Gains 1 Uranium, Had %i, now has %i Uranium total.", had, p.iUranium);
        LogPlayerF(seat, "claims Plant, spends 2 Yellowcake, 1 Scientist, and $3.  Earns 1 Uranium.");
        PlaySoundCue(Sound::Plant);
        break;
    }
    case L::Reactor:
    {
        SpendCake(*this, p, 2);
        const int had = p.iPlutonium;
        p.AddPlutonium(1);
        Log("Gains 1 Plutonium, Had %i, now has %i Plutonium total.", had, p.iPlutonium);
        LogPlayerF(seat, "claims Reactor, spends 2 Yellowcake and 1 Scientist.  Earns 1 Plutonium.");
        PlaySoundCue(Sound::Reactor);
        break;
    }
    case L::Espionage:
        if (p.iSpies < KaGameBitPlayer::kMaxSpies)
        {
            const int had = p.iSpies;
            ++p.iSpies;
            Log("Gains 1 additional spy, Had %i spies, now has %i total.", had, p.iSpies);
        }
        SpendMoney(p, kEspionageCost);
        p.iSpyPlacementsLeft = p.iSpies;
        LogPlayerF(seat, "claims Espionage, spends $3.");
        PlaySoundCue(Sound::Espionage);
        break;
    default:
        break;
    }
}

void KaGameState::HandleUniversityLaborers(KaGameBitPlayer& p)
{
    int hired = 0;
    for (int i = 0; i < kLaborersPerUniversityClaim; ++i)
    {
        KaGameBitWorker* w = KaWorkerPool::FindFirstUnhiredWorkerFor(m_WorkerPool.Laborers, -1);
        if (w == nullptr)
        {
            Log(i == 0 ? "Cannot hire any laborers.  None available."
                       : "Cannot hire any more laborers.  None available.");
            break;
        }
        HireWorker(w, p.iSeat);
        ++hired;
        Log("Hires worker: %s", w->GetNameCStr());
    }
    LogPlayerF(p.iSeat, "claims University and hires %i Laborers.", hired);
}

void KaGameState::HandleUniversityHire(KaGameBitPlayer& p, int type, std::uint32_t hHired)
{
    using L = KaGameBitBoardLocation;
    const int seat = p.iSeat;
    if (type == L::UniversityHire)
        SpendMoney(p, 3);
    KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(hHired);
    if (w != nullptr)
    {
        HireWorker(w, seat);
        Log("Hires worker: %s", w->GetNameCStr());
    }
    switch (type)
    {
    case L::UniversityEngineer:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable engineers are in the general supply.");
            LogPlayerF(seat, "claims University but cannot hire any Engineers.");
        }
        else
            LogPlayerF(seat, "claims University and hires 1 Engineer.");
        break;
    case L::UniversityScientist:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable scientists are in the general supply.");
            LogPlayerF(seat, "claims University but cannot hire any Scientists.");
        }
        else
            LogPlayerF(seat, "claims University and hires 1 Scientist.");
        break;
    default:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable engineers or scientists are in the general supply.");
            LogPlayerF(seat, "claims University, spends $3 but cannot hire any Scientists or Engineers.");
        }
        else if (IsEngineer(w))
            LogPlayerF(seat, "claims University, spends $3 and hires 1 Engineer.");
        else
            LogPlayerF(seat, "claims University, spends $3 and hires 1 Scientist.");
        break;
    }
}

void KaGameState::HandleConstruction(KaGameBitPlayer& p, int cardId, bool engineerPlaced)
{
    const int seat = p.iSeat;
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(cardId);
    if (card == nullptr)
    {
        Log("Constructs no building.");
        LogPlayerF(seat, "claims Construction, but doesn't construct a building.");
        return;
    }
    const int slot = card->iMarketSlot;
    if (slot < 0 || slot >= KaGameBitCardBuilding::kMarketSlots)
    {
        DeleteUndoStack();
        return;
    }
    const int price = kConstructionPrice[slot];
    LineBuilder line("claims Construction, takes $");
    line.Append("%i Building.", price);

    card->iOwner = seat;
    card->iMarketSlot = -1;
    card->iOrderIndex = p.iBuildingsOwned;
    ++p.iBuildingsOwned;
    Log("Constructs a new building, from position %i, with id: %i.", slot, card->iId);

    if (engineerPlaced && slot <= 1)
    {
        Log("Since an engineer was used, the building is constructed at no cost.");
        line.Append("  Pays $0 for using an Engineer.");
    }
    else
    {
        const int had = p.iMoney;
        p.iMoney = ClampAtZero(p.iMoney - price);
        Log("Spent %i, Had $%i, now has $%i total.", price, had, p.iMoney);
    }
    if (slot >= 4)
    {
        AddToBribePile();
        line.Append("  $1 goes to the bribe pile.");
    }
    if (slot == 0)
    {
        if (m_iBribePile > 0)
        {
            const int amount = m_iBribePile;
            const int had = p.iMoney;
            p.iMoney += amount;
            Log("Earns $%i from the bribe pile, had $%i, now has $%i total.", amount, had, p.iMoney);
            m_iBribePile = 0;
            line.Append("  Earns $%i from bribe pile.", amount);
        }
        else
        {
            Log("The Bribe pile is empty.  Player gets no bribe bonus money.");
        }
    }
    TakeFromBuildingMarket(slot);
    LogPlayerF(seat, "%s", line.Text());
    PlaySoundCue(Sound::Construction);
    // A construction reveals a new market card and cannot be undone.
    DeleteUndoStack();
}

// ------------------------------------------------------------------------------------------------
// Placement on a building card

void KaGameState::HandlePlaceOnBuilding(const KaGameMessage& msg)
{
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(msg);
    KaGameBitPlayer* pPlayer = GetPlayer(c.iSeat);
    if (pPlayer == nullptr)
        return;
    KaGameBitPlayer& p = *pPlayer;
    const int seat = c.iSeat;
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    p.bMayPlace = false;
    if (card == nullptr || !CanUseBuildingCard(seat, c.iBuildingId))
        return;
    // A spy placement uses a building another seat owns (never one still in the market).
    const bool spy = card->iOwner != seat;
    if (spy && !(IsSeatInGame(card->iOwner) && p.iSpyPlacementsLeft > 0))
        return;

    KaGameBitWorker* workers[3];
    for (int i = 0; i < 3; ++i)
        workers[i] = m_WorkerPool.FindWorkerByNameHash(c.hWorkers[i]);
    card->bOccupied = true;
    Log("Client %x,  Player %i: uses building card with id: %i", m_uClientId, seat, card->iId);

    static const char* const kTypeWords[] = {"Factory Building Card.", "Mine Building Card.",
                                             "University Building Card.", "Factory Building Card.",
                                             "Reactor Building Card."};
    LineBuilder line("uses ");
    if (spy)
        line.Append("spy in opponent's ");
    if (card->iBuildingType >= 0 && card->iBuildingType <= KaGameBitCardBuilding::TypeReactor)
        line.Append("%s", kTypeWords[card->iBuildingType]);

    if (spy)
    {
        p.iSpyPlacementsLeft = p.iSpyPlacementsLeft - 1;
        if (p.iSpyPlacementsLeft < 0)
            p.iSpyPlacementsLeft = 0;
        if (p.iSpyPlacementsLeft > KaGameBitPlayer::kMaxSpies)
            p.iSpyPlacementsLeft = KaGameBitPlayer::kMaxSpies;
        Log("Takes advantage of espionage!, Has %i/%i spy placements remaining.", p.iSpyPlacementsLeft, p.iSpies);
    }

    for (int i = 0; i < 3; ++i)
    {
        KaGameBitWorker* w = workers[i];
        if (w == nullptr)
            continue;
        const bool accepted = card->iInAnyWorker > 0 || (IsEngineer(w) && card->iInEngineer > 0) ||
                              (IsScientist(w) && card->iInScientist > 0);
        if (!accepted)
            continue;
        w->iBuildingId = card->iId;
        w->iRoundPlaced = m_iRound;
        Log(i == 0 ? "Uses worker %s" : "and worker %s", w->GetNameCStr());
    }

    // Inputs.
    if (card->iInMoney > 0)
    {
        const int had = p.iMoney;
        p.iMoney = ClampAtZero(p.iMoney - card->iInMoney);
        Log("Spent $%i Money, Had %i, now has $%i Money total.", card->iInMoney, had, p.iMoney);
    }
    if (card->iInCake > 0)
    {
        const int had = p.iYellowcake;
        p.iYellowcake = ClampAtZero(p.iYellowcake - card->iInCake);
        Log("Spent %i Yellow Cake, Had %i, now has %i Cake total.", card->iInCake, had, p.iYellowcake);
    }
    if (card->iInUranium > 0)
    {
        const int had = p.iUranium;
        p.AddUranium(-card->iInUranium);
        Log("Spent %i Uranium, Had %i, now has %i Uranium total.", card->iInUranium, had, p.iUranium);
    }
    if (card->iInOptionUranium > 0 || card->iInOptionCake > 0)
    {
        if (c.hInputOption == kOptionUranium && card->iInOptionUranium > 0)
        {
            const int had = p.iUranium;
            p.AddUranium(-card->iInOptionUranium);
            Log("Spent %i Uranium, Had %i, now has %i Uranium total.", card->iInOptionUranium, had, p.iUranium);
        }
        else
        {
            const int had = p.iYellowcake;
            p.iYellowcake = ClampAtZero(p.iYellowcake - card->iInOptionCake);
            Log("Spent %i YellowCake, Had %i, now has %i YellowCake total.", card->iInOptionCake, had,
                p.iYellowcake);
        }
    }

    // Outputs.
    auto gainPlutonium = [&](int n) {
        const int had = p.iPlutonium;
        p.AddPlutonium(n);
        Log("Gains %i Plutonium, Had %i, now has %i Plutonium total.", n, had, p.iPlutonium);
        line.Append("  Gains %i Plutonium.", n);
        PlaySoundCue(Sound::GainPlutonium);
    };
    auto gainUranium = [&](int n) {
        const int had = p.iUranium;
        p.AddUranium(n);
        Log("Gains %i Uranium, Had %i, now has %i Uranium total.", n, had, p.iUranium);
        line.Append("  Gains %i Uranium.", n);
        PlaySoundCue(Sound::GainUranium);
    };
    auto gainMoney = [&](int n) {
        const int had = p.iMoney;
        p.iMoney = ClampAtZero(p.iMoney + n);
        Log("Gains %i Money, Had %i, now has %i Money total.", n, had, p.iMoney);
        line.Append("  Gains $%i.", n);
        PlaySoundCue(Sound::GainMoney);
    };
    auto gainCake = [&](int n) {
        const int had = p.iYellowcake;
        p.iYellowcake = ClampAtZero(p.iYellowcake + n);
        Log("Gains %i Yellow Cake, Had %i, now has %i Cake total.", n, had, p.iYellowcake);
        line.Append("  Gains %i Yellowcake.", n);
        PlaySoundCue(Sound::GainCake);
    };
    auto gainFighters = [&](int n) {
        const int had = p.iFighters;
        p.AddFighters(n);
        Log("Gains %i Fighters, Had %i, now has %i Fighters total.", n, had, p.iFighters);
        line.Append("  Gains %i Fighter(s).", n);
        PlaySoundCue(Sound::GainFighter);
    };
    auto gainBombers = [&](int n) {
        const int had = p.iBombers;
        p.AddBombers(n);
        Log("Gains %i Bombers, Had %i, now has %i Bombers total.", n, had, p.iBombers);
        line.Append("  Gains %i Bomber(s).", n);
        PlaySoundCue(Sound::GainBomber);
    };
    if (card->iOutPlutonium > 0)
        gainPlutonium(card->iOutPlutonium);
    if (card->iOutUranium > 0)
        gainUranium(card->iOutUranium);
    if (card->iOutMoney > 0)
        gainMoney(card->iOutMoney);
    if (card->iOutCake > 0)
        gainCake(card->iOutCake);
    if (card->iOutFighter > 0)
        gainFighters(card->iOutFighter);
    if (card->iOutBomber > 0)
        gainBombers(card->iOutBomber);
    if (card->iOutOptionMoney > 0 && c.hOutputOption == kOptionMoney2)
        gainMoney(card->iOutOptionMoney);
    if (card->iOutOptionFighters > 0 && (c.hOutputOption == kOptionFighters1 || c.hOutputOption == kOptionFighters2))
        gainFighters(card->iOutOptionFighters);
    if (card->iOutOptionBombers > 0 && (c.hOutputOption == kOptionBombers1 || c.hOutputOption == kOptionBombers2))
        gainBombers(card->iOutOptionBombers);

    // Hires named by the move.
    int engineers = 0;
    int scientists = 0;
    for (std::uint32_t h : c.hHires)
    {
        KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(h);
        if (w == nullptr)
            continue;
        HireWorker(w, seat);
        Log("Hires worker: %s", w->GetNameCStr());
        if (IsEngineer(w))
            ++engineers;
        else if (IsScientist(w))
            ++scientists;
    }
    if (engineers > 0)
    {
        line.Append("  Hires %i Engineers.", engineers);
        PlaySoundCue(Sound::HireEngineers);
    }
    if (scientists > 0)
    {
        line.Append("  Hires %i Scientsts.", scientists);
        PlaySoundCue(Sound::HireScientists);
    }

    if (card->iBuildingType == KaGameBitCardBuilding::TypeUniversity && engineers == 0 && scientists == 0 &&
        card->iOutLaborer == 0)
    {
        line.Append("  Hires no Workers.");
    }
    else if (card->iOutLaborer == kBuildingLaborerHire)
    {
        // The four laborers are chosen before any of them is hired.
        KaGameBitWorker* chosen[kBuildingLaborerHire];
        for (int i = 0; i < kBuildingLaborerHire; ++i)
            chosen[i] = KaWorkerPool::FindNthUnhiredWorkerFor(m_WorkerPool.Laborers, -1, i);
        int hired = 0;
        for (int i = 0; i < kBuildingLaborerHire && chosen[i] != nullptr; ++i)
        {
            chosen[i]->bHired = true;
            chosen[i]->iOwner = seat;
            ++hired;
            Log("Hires Laborer: %s", chosen[i]->GetNameCStr());
        }
        for (int i = hired; i < kBuildingLaborerHire; ++i)
            Log(hired == 0 && i == 0 ? "Cannot hire any laborers.  None available."
                                     : "Cannot hire any more laborers.  None available.");
        if (hired > 0)
        {
            line.Append("  Hires %i Laborers.", hired);
            PlaySoundCue(Sound::HireLaborers);
        }
    }
    LogPlayerF(seat, "%s", line.Text());
}

// ------------------------------------------------------------------------------------------------
// Bombs: build, design pick, test, load

void KaGameState::ScoreChange(const KaGameBitPlayer& player, int oldScore, int& gained, int& needed)
{
    RecomputeScores();
    gained = player.iScore - oldScore;
    needed = GetPointsToWin() - player.iScore;
    LogScores();
}

void KaGameState::LogPointsLine(int seat, const char* pVerb, const char* pBombName, int gained, int needed)
{
    if (needed > 0)
        LogPlayerF(seat, "%s the bomb, %s.  Earns %i points.  Needs %i more to win.", pVerb, pBombName, gained, needed);
    else
        LogPlayerF(seat, "%s the bomb, %s.  Earns %i points.", pVerb, pBombName, gained);
}

void KaGameState::HandlePlaceOnBomb(const KaGameMessage& msg)
{
    KaCodecPlyrMovePlaceOnBomb c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr || !CanBuildBomb(c.iSeat, c.iBombId))
        return;
    card->bBuilt = true;
    Log("Client %x,  Player %i: built bomb card with id: %i", m_uClientId, c.iSeat, card->iId);
    for (int i = 0; i < 6; ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(c.hWorkers[i]);
        if (w == nullptr)
            continue;
        w->iBombId = card->iId;
        w->iRoundPlaced = m_iRound;
        Log(i == 0 ? "Uses worker %s" : "and worker %s", w->GetNameCStr());
    }
    if (card->iInUranium > 0)
    {
        const int had = p->iUranium;
        p->AddUranium(-card->iInUranium);
        Log("Uses %i Uranium.  Had %i, now has %i Uranium.", card->iInUranium, had, p->iUranium);
    }
    if (card->iInPlutonium > 0)
    {
        const int had = p->iPlutonium;
        p->AddPlutonium(-card->iInPlutonium);
        Log("Uses %i Plutonium.  Had %i, now has %i Plutonium.", card->iInPlutonium, had, p->iPlutonium);
    }
    int gained = 0;
    int needed = 0;
    ScoreChange(*p, p->iScore, gained, needed);
    LogPointsLine(c.iSeat, "builds", card->GetNameCStr(), gained, needed);
    p->bBombActionDone = true;
}

void KaGameState::HandleBombDesignPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombDesignPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr)
        return;
    card->iOwner = c.iSeat;
    card->iDealtSlot = -1;
    card->iOrderIndex = p->iBombCardsTaken;
    ++p->iBombCardsTaken;
    if (c.bIsLast)
    {
        m_iBombPicker = -1;
        Log("Client %x,  Player %i: received the last Bomb named %s, with id %i.", m_uClientId, c.iSeat,
            card->GetNameCStr(), card->iId);
    }
    else
    {
        Log("Client %x,  Player %i: Selected Bomb named %s, with id %i.", m_uClientId, c.iSeat, card->GetNameCStr(),
            card->iId);
    }
    // The current seat's pick ends its chance to undo the Design Bomb claim.
    if (c.iSeat == m_iCurrentSeat)
        DeleteUndoStack();
}

void KaGameState::HandleBombTestPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombTestPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr || m_ImplosionTokens.FindHeldBy(c.iSeat) != nullptr)
        return;
    if (!card->bBuilt || card->iOwner != c.iSeat || !card->IsPlutonium() || card->bTested)
        return;
    KaGameBitImplosionToken* token = m_ImplosionTokens.FindHighestFreeToken();
    if (token == nullptr)
        return;
    token->iHolder = c.iSeat;
    token->iOrderIndex = card->iOrderIndex;
    card->bTested = true;
    card->iTester = card->iOwner;
    card->iOwner = -1;

    int gained = 0;
    int needed = 0;
    ScoreChange(*p, p->iScore, gained, needed);
    Log("Client %x,  Player %i: Tested bomb named %s", m_uClientId, c.iSeat, card->GetNameCStr());
    Log("Earned %i points from the Implosion Counter", token->iValue);
    Log("Lost %i points from the tested bomb", card->iOutPointsLow);
    Log("Player %i now earns the high value on all owned Plutonium bombs.", c.iSeat);
    LogPlayerF(c.iSeat, "tests the bomb, %s.", card->GetNameCStr());
    LogPointsLine(c.iSeat, "tests", card->GetNameCStr(), gained, needed);
    PlaySoundCue(Sound::BombTest);

    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.All.Get(i);
        if (w->iBombId != card->iId)
            continue;
        w->iBombId = -1;
        w->iImplosionValue = token->iValue;
        w->iRoundPlaced = m_iRound;
    }
    p->bBombActionDone = true;
}

void KaGameState::HandleBombLoadPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombTestPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr)
        return;
    if (!card->bBuilt || card->bTested || card->bLoaded || card->iOwner != c.iSeat || card->iLoadCost > p->iMoney)
        return;
    card->bLoaded = true;
    Log("Client %x,  Player %i: Loaded bomb named %s", m_uClientId, c.iSeat, card->GetNameCStr());
    Log("Earned 5 points for loading the bomb.");
    const int hadMoney = p->iMoney;
    p->iMoney = ClampAtZero(p->iMoney - card->iLoadCost);
    Log("Spent $%i, Had $%i, now has $%i total.", card->iLoadCost, hadMoney, p->iMoney);
    const int hadBombers = p->iBombers;
    p->AddBombers(-1);
    Log("User 1 bomber, Had $%i, now has $%i total.", hadBombers, p->iBombers);
    int gained = 0;
    int needed = 0;
    ScoreChange(*p, p->iScore, gained, needed);
    LogPointsLine(c.iSeat, "loads", card->GetNameCStr(), gained, needed);
    p->bBombActionDone = true;
}

// ------------------------------------------------------------------------------------------------
// Airstrikes and repairs

void KaGameState::HandleAirstrike(const KaGameMessage& msg)
{
    KaCodecPlyrMoveAirstrike c;
    c.Decode(msg);
    KaGameBitPlayer* a = GetPlayer(c.iAttackerSeat);
    KaGameBitPlayer* t = GetPlayer(c.iTargetSeat);
    if (a == nullptr || t == nullptr)
        return;
    Log("Player %i airstrikes Player %i.", c.iAttackerSeat, c.iTargetSeat);
    auto loseFighter = [this](KaGameBitPlayer& p) {
        const int had = p.iFighters;
        p.AddFighters(-1);
        Log("Player %i had %i Fighters. Now has %i", p.iSeat, had, p.iFighters);
    };
    auto loseBomber = [this](KaGameBitPlayer& p) {
        const int had = p.iBombers;
        p.AddBombers(-1);
        Log("Player %i had %i Bombers. Now has %i", p.iSeat, had, p.iBombers);
    };
    // The strike kind is chosen by the flags; a strike that cannot hit changes nothing more.
    if (c.bStrikeFighters)
    {
        if (a->iFighters >= 1 && t->iFighters >= 1)
        {
            loseFighter(*a);
            loseFighter(*t);
            LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Fighters.", c.iTargetSeat);
            PlaySoundCue(Sound::AirstrikeAircraft);
        }
        return;
    }
    if (c.bStrikeBombers)
    {
        if (a->iFighters >= 1 && t->iBombers >= 1)
        {
            loseFighter(*a);
            loseBomber(*t);
            LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Bombers.", c.iTargetSeat);
            PlaySoundCue(Sound::AirstrikeAircraft);
        }
        return;
    }
    KaGameBitCardBuilding* card = c.iBuildingId != -1 ? m_BuildingDeck.FindCard(c.iBuildingId) : nullptr;
    // Only a building of the target can be hit.
    if (card == nullptr || card->iOwner != c.iTargetSeat || a->iBombers < 1)
        return;
    loseBomber(*a);
    const int old = card->iDamage;
    ++card->iDamage;
    Log("Building card with id %i had %i damage.  Now has %i", card->iId, old, card->iDamage);
    LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Buildings.", c.iTargetSeat);
    PlaySoundCue(Sound::AirstrikeBuilding);
}

int KaGameState::GetNextRepairPrice(int seat) const
{
    if (seat == m_iCurrentSeat)
        return 0;
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr || p->iRepairOrdinal < 1 || p->iRepairOrdinal > 3)
        return 0;
    return kRepairPrice[p->iRepairOrdinal - 1];
}

void KaGameState::HandleRepairPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveRepairPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    if (c.bDone)
    {
        p->iRepairOrdinal = 1;
        Log("Client %x,  Player %i: is done repairing.", m_uClientId, c.iSeat);
        m_iRepairPicker = -1;
        if (c.iSeat == m_iCurrentSeat)
            DeleteUndoStack();
        return;
    }
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    // A seat repairs only its own buildings.
    if (card == nullptr || card->iOwner != c.iSeat)
        return;
    const int price = GetNextRepairPrice(c.iSeat);
    const int old = card->iDamage;
    card->iDamage = ClampAtZero(card->iDamage - 1);
    Log("Client %x,  Player %i: repaired building card with id: %i", m_uClientId, c.iSeat, card->iId);
    Log("Building card had %i damage.  Now has %i", old, card->iDamage);
    const int had = p->iMoney;
    p->iMoney = ClampAtZero(p->iMoney - price);
    Log("Player %i spent %i Money, Had %i, now has %i Money total.", c.iSeat, price, had, p->iMoney);
    ++p->iRepairOrdinal;
    if (price > 0)
        LogPlayerF(c.iSeat, "repairs a building.  Spends $%i", price);
    else
        LogPlayerF(c.iSeat, "repairs a building.");
    PlaySoundCue(Sound::Repair);
}

// ------------------------------------------------------------------------------------------------
// Retrieval of workers

void KaGameState::HandleRetrieveWorkers(const KaGameMessage& msg)
{
    KaCodecPlyrMoveRetrieveWorkers c;
    c.Decode(msg);
    const int s = c.iSeat;
    KaGameBitPlayer* p = GetPlayer(s);
    if (p == nullptr)
        return;
    p->bMayPlace = false;
    p->bRetrieved = true;
    Log("Client %x,  Player %i: Retrieved all workers.", m_uClientId, s);
    LogPlayerF(s, "retrieves all workers.");
    PlaySoundCue(Sound::Retrieve);

    const RyArray<KaGameBitWorker>& all = m_WorkerPool.All;
    auto freeLocation = [this](const KaGameBitWorker* w) {
        if (KaGameBitBoardLocation* loc = m_BoardLocations.FindById(w->iBoardLocationId))
            loc->bOccupied = false;
    };
    auto freeBuilding = [this](const KaGameBitWorker* w) {
        if (KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(w->iBuildingId))
            card->bOccupied = false;
    };
    auto sendBackIfContract = [](KaGameBitWorker* w) {
        if (w->bContract)
        {
            w->bHired = false;
            w->iOwner = -1;
        }
    };
    // Own workers on the main board.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (!w->bContract && w->iOwner == s && w->iBoardLocationId != -1)
        {
            freeLocation(w);
            w->iBoardLocationId = -1;
            w->iRoundPlaced = -1;
        }
    }
    // Every contract worker on the main board goes back to the supply.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (w->bContract && w->iBoardLocationId != -1)
        {
            freeLocation(w);
            w->iBoardLocationId = -1;
            w->iRoundPlaced = -1;
            w->bHired = false;
            w->iOwner = -1;
        }
    }
    // The Design Bomb location stays taken while anyone still stands on it.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const KaGameBitWorker* w = all.Get(i);
        if (w->iBoardLocationId == -1)
            continue;
        KaGameBitBoardLocation* loc = m_BoardLocations.FindById(w->iBoardLocationId);
        if (loc && loc->iLocationType == KaGameBitBoardLocation::DesignBomb)
            loc->bOccupied = true;
    }
    // Own workers on building cards.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (!w->bContract && w->iOwner == s && w->iBuildingId != -1)
        {
            freeBuilding(w);
            w->iBuildingId = -1;
            w->iRoundPlaced = -1;
        }
    }
    // The seat's workers on bomb cards and on the implosion counter.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (w->iOwner == s && w->iBombId != -1)
        {
            w->iBombId = -1;
            w->iRoundPlaced = -1;
            sendBackIfContract(w);
        }
    }
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (w->iOwner == s && w->iImplosionValue != -1)
        {
            w->iImplosionValue = -1;
            w->iRoundPlaced = -1;
            sendBackIfContract(w);
        }
    }
    // Everyone's workers on the seat's own building cards.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (w->iBuildingId == -1)
            continue;
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(w->iBuildingId);
        if (card == nullptr || card->iOwner != s)
            continue;
        freeBuilding(w);
        w->iBuildingId = -1;
        w->iRoundPlaced = -1;
        sendBackIfContract(w);
    }
    // The seat's remaining contract workers go back to the supply, except those on an opponent's
    // card, which stay until that card's owner retrieves.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (!w->bContract || w->iOwner != s)
            continue;
        const KaGameBitCardBuilding* card =
            w->iBuildingId != -1 ? m_BuildingDeck.FindCard(w->iBuildingId) : nullptr;
        if (card != nullptr && card->iOwner != s)
            continue;
        w->iBuildingId = -1;
        w->iBombId = -1;
        w->iBoardLocationId = -1;
        w->iRoundPlaced = -1;
        w->bHired = false;
        w->iOwner = -1;
    }
}

// ------------------------------------------------------------------------------------------------
// Undo snapshots

void KaGameState::CaptureUndoState()
{
    RY_MEM_OWNER("KaGameState::CaptureUndoState");
    KaGameStateUndo* pSnapshot = new KaGameStateUndo;
    pSnapshot->MakeCopy(*this);
    m_UndoStack.PushBack(pSnapshot);
}

void KaGameState::DeleteUndoStack()
{
    for (RyList::Node* n = m_UndoStack.First(); n != m_UndoStack.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaGameState::DeleteUndoStack");
        delete static_cast<KaGameStateUndo*>(n->pItem);
    }
    m_UndoStack.Clear();
}

void KaGameState::CopyCoreFrom(const KaGameState& source)
{
    m_iPhase = source.m_iPhase;
    m_iCurrentSeat = source.m_iCurrentSeat;
    m_iWinner = source.m_iWinner;
    m_iBribePile = source.m_iBribePile;
    m_uMasterSeed = source.m_uMasterSeed;
    m_iRound = source.m_iRound;
    m_bBombDesignAvailable = source.m_bBombDesignAvailable;
    m_bNoCapture = source.m_bNoCapture;
    m_Rng = source.m_Rng;
    // A copy never logs, plays sounds or sends.
    m_uClientId = 0;
    m_uServerId = 0;
    m_pOwningClient = nullptr;
    m_pOwningServer = nullptr;
    m_BombDeck.MakeCopy(source.m_BombDeck);
    m_BuildingDeck.MakeCopy(source.m_BuildingDeck);
    m_WorkerPool.MakeCopy(source.m_WorkerPool);
    m_BoardLocations.MakeCopy(source.m_BoardLocations);
    m_ImplosionTokens.MakeCopy(source.m_ImplosionTokens);
}

void KaGameState::RestoreFromUndo(const KaGameStateUndo& snapshot)
{
    m_iPhase = snapshot.m_iPhase;
    m_iCurrentSeat = snapshot.m_iCurrentSeat;
    m_iWinner = snapshot.m_iWinner;
    m_iBribePile = snapshot.m_iBribePile;
    m_uMasterSeed = snapshot.m_uMasterSeed;
    m_iRound = snapshot.m_iRound;
    m_bBombDesignAvailable = snapshot.m_bBombDesignAvailable;
    m_bNoCapture = snapshot.m_bNoCapture;
    m_Rng = snapshot.m_Rng;
    m_iBombPicker = snapshot.m_iBombPicker;
    m_iRepairPicker = snapshot.m_iRepairPicker;

    // Values go back into the live objects, so the pieces that watch them stay attached.
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (const KaGameBitCardBomb* s = snapshot.m_BombDeck.FindCard(c->iId))
            c->CopyFrom(*s);
    }
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (const KaGameBitCardBuilding* s = snapshot.m_BuildingDeck.FindCard(c->iId))
            c->CopyFrom(*s);
    }
    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.All.Get(i);
        if (const KaGameBitWorker* s = snapshot.m_WorkerPool.FindWorkerByNameHash(w->GetNameHash()))
            w->CopyFrom(*s);
    }
    for (RyList::Node* n = m_BoardLocations.List.First(); n != m_BoardLocations.List.End(); n = n->pNext)
    {
        KaGameBitBoardLocation* loc = static_cast<KaGameBitBoardLocation*>(n->pItem);
        if (const KaGameBitBoardLocation* s = snapshot.m_BoardLocations.FindById(loc->iId))
            loc->CopyFrom(*s);
    }
    for (RyList::Node* n = m_ImplosionTokens.List.First(); n != m_ImplosionTokens.List.End(); n = n->pNext)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        if (const KaGameBitImplosionToken* s = snapshot.m_ImplosionTokens.FindByValue(t->iValue))
            t->CopyFrom(*s);
    }
    RestorePlayersFrom(snapshot);
}

void KaGameState::RestorePlayersFrom(const KaGameState& snapshot)
{
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        const KaGameBitPlayer* s = snapshot.GetPlayer(p->iSeat);
        if (s == nullptr)
            continue;
        const int state = p->iState;
        const int pending = p->iPendingState;
        p->CopyValuesFrom(*s);
        // A person's input handling is not disturbed by the restore.
        if (p->AsPlayerHuman() != nullptr)
        {
            p->iState = state;
            p->iPendingState = pending;
        }
    }
}

void KaGameState::HandleUndo()
{
    LogPlayerF(m_iCurrentSeat, "undoes last move.");
    if (m_UndoStack.GetCount() >= 2)
    {
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.Last()->pPrev->pItem));
        KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
        m_UndoStack.RemoveNode(m_UndoStack.Last());
        RY_MEM_OWNER("KaGameState::HandleMessage");
        delete pLast;
    }
    PlaySoundCue(Sound::Undo);
}

void KaGameState::HandleRestartTurn()
{
    LogPlayerF(m_iCurrentSeat, "resets turn.");
    if (!m_UndoStack.IsEmpty())
    {
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.FrontItem()));
        while (m_UndoStack.GetCount() > 1)
        {
            KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
            m_UndoStack.RemoveNode(m_UndoStack.Last());
            RY_MEM_OWNER("KaGameState::HandleMessage");
            delete pLast;
        }
    }
    PlaySoundCue(Sound::RestartTurn);
}

// ------------------------------------------------------------------------------------------------
// Debug commands

void KaGameState::ApplyDebugCommand(const KaGameMessage& msg)
{
    KaCodecDebugCommand c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    switch (c.iCommand)
    {
    case DebugGiveAll:
        p->AddBombers(10);
        p->AddFighters(10);
        p->iMoney += 40;
        p->AddPlutonium(10);
        p->AddUranium(10);
        p->iYellowcake += 20;
        for (int i = 0; i < 4; ++i)
            HirePermanentEngineer(c.iSeat);
        for (int i = 0; i < 4; ++i)
            HirePermanentScientist(c.iSeat);
        break;
    case DebugGivePoints:
        p->iScore += 20;
        break;
    case DebugGiveBomber:
        p->AddBombers(1);
        break;
    case DebugGiveFighter:
        p->AddFighters(1);
        break;
    case DebugGiveMoney:
        p->iMoney += 1;
        break;
    case DebugGivePlutonium:
        p->AddPlutonium(1);
        break;
    case DebugGiveRandomBombCards:
        GiveRandomBombCards(c.iSeat);
        break;
    case DebugGiveRandomBuildingCards:
        GiveRandomBuildingCards(c.iSeat);
        break;
    case DebugGiveUranium:
        p->AddUranium(1);
        break;
    case DebugGiveYellowCake:
        p->iYellowcake += 1;
        break;
    case DebugHireContractEngineer:
        HireContractEngineer(c.iSeat);
        break;
    case DebugHireContractScientist:
        HireContractScientist(c.iSeat);
        break;
    case DebugHirePermanentEngineer:
        HirePermanentEngineer(c.iSeat);
        break;
    case DebugHirePermanentScientist:
        HirePermanentScientist(c.iSeat);
        break;
    default:
        break;
    }
}

namespace
{
KaGameBitWorker* FindUnhiredPermanent(const RyArray<KaGameBitWorker>& array, int seat)
{
    for (int i = 0; i < array.GetCount(); ++i)
    {
        KaGameBitWorker* w = array.Get(i);
        if (w->iOwner == seat && !w->bContract && !w->bHired)
            return w;
    }
    return nullptr;
}

KaGameBitWorker* FindUnhiredContract(const RyArray<KaGameBitWorker>& array)
{
    for (int i = 0; i < array.GetCount(); ++i)
    {
        KaGameBitWorker* w = array.Get(i);
        if (w->bContract && !w->bHired)
            return w;
    }
    return nullptr;
}

// The unowned cards of a deck, keyed by a generator seeded from the master seed and the seat, in
// ascending key order.
template <typename Deck> void CollectByDebugKey(const Deck& deck, std::uint32_t masterSeed, int seat, RyList& out)
{
    std::uint32_t seed = 0;
    if (seat >= 1 && seat <= KaGameState::kMaxPlayers)
        seed = masterSeed ^ RyHashString(kDebugSeatWords[seat]);
    RyRandomFast rng;
    rng.Seed(seed);
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        auto* card = deck.GetCard(i);
        if (card->iOwner != -1)
            continue;
        const std::int32_t key = static_cast<std::int32_t>(rng.Next());
        out.InsertByPriority(card, key);
    }
}
} // namespace

void KaGameState::HirePermanentEngineer(int seat) { HireWorker(FindUnhiredPermanent(m_WorkerPool.Engineers, seat), seat); }

void KaGameState::HirePermanentScientist(int seat)
{
    HireWorker(FindUnhiredPermanent(m_WorkerPool.Scientists, seat), seat);
}

void KaGameState::HireContractEngineer(int seat) { HireWorker(FindUnhiredContract(m_WorkerPool.Engineers), seat); }

void KaGameState::HireContractScientist(int seat) { HireWorker(FindUnhiredContract(m_WorkerPool.Scientists), seat); }

void KaGameState::GiveRandomBombCards(int seat)
{
    RyList cards;
    CollectByDebugKey(m_BombDeck, m_uMasterSeed, seat, cards);
    int given = 0;
    for (RyList::Node* n = cards.First(); n != cards.End() && given < kRandomBombCards; n = n->pNext)
    {
        KaGameBitCardBomb* card = static_cast<KaGameBitCardBomb*>(n->pItem);
        // Cards of the current offer stay there; a tested bomb has left play.
        if (card->iDealtSlot != -1 || card->bTested)
            continue;
        card->iOwner = seat;
        ++given;
    }
}

void KaGameState::GiveRandomBuildingCards(int seat)
{
    RyList cards;
    CollectByDebugKey(m_BuildingDeck, m_uMasterSeed, seat, cards);
    int given = 0;
    for (RyList::Node* n = cards.First(); n != cards.End() && given < kRandomBuildingCards; n = n->pNext)
    {
        KaGameBitCardBuilding* card = static_cast<KaGameBitCardBuilding*>(n->pItem);
        // Read the slot now: an earlier refill may have moved the card.
        const int slot = card->iMarketSlot;
        card->iOwner = seat;
        card->iMarketSlot = -1;
        ++given;
        if (slot >= 0)
            TakeFromBuildingMarket(slot);
    }
}

// ------------------------------------------------------------------------------------------------
// Rules queries: main board

namespace
{
int FreeOfKind(const KaWorkerPool& pool, const KaGameBitPlayer* p, int kind)
{
    return p ? pool.CountFreeWorkersOfPlayer(p->iSeat, kind) : 0;
}
} // namespace

bool KaGameState::IsMainBoardLocationOpen(int locationType, const KaGameBitPlayer* pPlayer) const
{
    const KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(locationType);
    return loc && !loc->bOccupied && FreeOfKind(m_WorkerPool, pPlayer, KaWorkerPool::kAnyKind) > 0;
}

bool KaGameState::CanPlaceOnMainBoard(const KaGameBitPlayer* pPlayer) const
{
    return pPlayer && pPlayer->bMayPlace && FreeOfKind(m_WorkerPool, pPlayer, KaWorkerPool::kAnyKind) > 0;
}

namespace
{
bool Unoccupied(const KaBoardLocationSet& set, int type)
{
    const KaGameBitBoardLocation* loc = set.FindByType(type);
    return loc && !loc->bOccupied;
}
} // namespace

bool KaGameState::CanClaimRepair(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::Repair, p) && p->iMoney >= kRepairLocationCost;
}

bool KaGameState::CanClaimFactoryMoney(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::FactoryMoney) &&
           (FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindEngineer) > 0 ||
            FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) > 0);
}

bool KaGameState::CanClaimMineMoneyToCake(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::MineMoneyToCake, p) && p->iMoney >= 5;
}

bool KaGameState::CanClaimMineCake(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::MineCake) &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindEngineer) > 0;
}

bool KaGameState::CanClaimUniversityHire(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::UniversityHire, p) && p->iMoney >= 3;
}

bool KaGameState::CanClaimDesignBomb(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::DesignBomb) &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindEngineer) > 0 &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) > 0 && m_bBombDesignAvailable;
}

bool KaGameState::CanClaimPlant(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::Plant) &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) > 0 && p->iYellowcake >= 2 && p->iMoney >= 3;
}

bool KaGameState::CanClaimReactor(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::Reactor) &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) > 0 && p->iYellowcake >= 2;
}

bool KaGameState::CanClaimEspionage(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::Espionage, p) && p->iMoney >= kEspionageCost;
}

bool KaGameState::CanClaimLocation(int locationType, const KaGameBitPlayer* p) const
{
    if (p == nullptr)
        return false;
    using L = KaGameBitBoardLocation;
    switch (locationType)
    {
    case L::Repair:
        return CanClaimRepair(p);
    case L::FactoryCakeToMoney:
        return IsMainBoardLocationOpen(locationType, p) && p->iYellowcake >= 3;
    case L::FactoryMoney:
        return CanClaimFactoryMoney(p);
    case L::MineMoneyToCake:
        return CanClaimMineMoneyToCake(p);
    case L::MineCake:
        return CanClaimMineCake(p);
    case L::UniversityHire:
        return CanClaimUniversityHire(p);
    case L::DesignBomb:
        return CanClaimDesignBomb(p);
    case L::Plant:
        return CanClaimPlant(p);
    case L::Reactor:
        return CanClaimReactor(p);
    case L::Espionage:
        return CanClaimEspionage(p);
    default:
        return locationType >= 0 && locationType < L::kLocationTypeCount && IsMainBoardLocationOpen(locationType, p);
    }
}

bool KaGameState::IsPlaceOnMainBoardComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(move);
    WorkerKinds k;
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker1));
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker2));
    const KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(c.iLocationType);
    if (loc == nullptr)
        return false;
    const bool any = k.pLaborer || k.pEngineer || k.pScientist;
    if (loc->iInAnyWorker == 1 && any)
        return true;
    if (loc->iInEngineer == 1 && loc->iInScientist == 1 && k.pEngineer && k.pScientist)
        return true;
    if (loc->iInEngineer == 1 && loc->iInScientist != 1 && k.pEngineer)
        return true;
    // A location that takes an engineer and a scientist is not complete with the scientist alone
    // (that is the first half of the placement).
    if (loc->iInScientist == 1 && loc->iInEngineer != 1 && k.pScientist)
        return true;
    if (loc->iInOptionEngineer == 1 && k.pEngineer)
        return true;
    if (loc->iInOptionScientist == 1 && k.pScientist)
        return true;
    return false;
}

bool KaGameState::IsPlaceOnMainBoardPartial(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(move);
    WorkerKinds k;
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker1));
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker2));
    return c.iLocationType == KaGameBitBoardLocation::DesignBomb && k.pLaborer == nullptr &&
           (k.pEngineer || k.pScientist);
}

// ------------------------------------------------------------------------------------------------
// Rules queries: building cards and bombs

namespace
{
struct KindCount
{
    int laborers = 0;
    int engineers = 0;
    int scientists = 0;
};

// The kinds of the workers a move names (unknown hashes count as nothing).
KindCount CountKinds(const KaWorkerPool& pool, const std::uint32_t* hashes, std::size_t count)
{
    KindCount n;
    for (std::size_t i = 0; i < count; ++i)
    {
        const KaGameBitWorker* w = pool.FindWorkerByNameHash(hashes[i]);
        n.laborers += IsLaborer(w);
        n.engineers += IsEngineer(w);
        n.scientists += IsScientist(w);
    }
    return n;
}
} // namespace

bool KaGameState::HasResourcesForBuildingCard(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card) const
{
    if (card == nullptr || p == nullptr)
        return false;
    return p->iMoney >= card->iInMoney && p->iYellowcake >= card->iInCake && p->iUranium >= card->iInUranium &&
           FreeOfKind(m_WorkerPool, p, KaWorkerPool::kAnyKind) >= card->iInAnyWorker &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindEngineer) >= card->iInEngineer &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) >= card->iInScientist && CanPayInputOption(p, card);
}

bool KaGameState::CanPayInputOption(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card)
{
    // Only the options the card has count: an absent option (0) must not pass for a free one.
    const bool cake = card->iInOptionCake > 0;
    const bool uranium = card->iInOptionUranium > 0;
    if (!cake && !uranium)
        return true;
    return (cake && p->iYellowcake >= card->iInOptionCake) || (uranium && p->iUranium >= card->iInOptionUranium);
}

bool KaGameState::CanUseBuildingCard(int seat, int cardId) const
{
    return HasResourcesForBuildingCard(GetPlayer(seat), m_BuildingDeck.FindCard(cardId));
}

bool KaGameState::CanUseAnyBuildingCard(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr)
        return false;
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* card = m_BuildingDeck.GetCard(i);
        if (card->bOccupied || card->iDamage > 0)
            continue;
        // Spies use buildings other seats own, never cards still in the market. The owner test
        // comes first: it is cheap, and the resource test counts the seat's free workers.
        if ((card->iOwner == seat || (IsSeatInGame(card->iOwner) && p->iSpyPlacementsLeft > 0)) &&
            HasResourcesForBuildingCard(p, card))
            return true;
    }
    return false;
}

bool KaGameState::IsPlaceOnBuildingComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(move);
    if (!CanUseBuildingCard(c.iSeat, c.iBuildingId))
        return false;
    const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    int any = card->iInAnyWorker;
    int eng = card->iInEngineer;
    int sci = card->iInScientist;
    for (std::uint32_t h : c.hWorkers)
    {
        const KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(h);
        if (w == nullptr)
            continue;
        if (IsEngineer(w) && eng > 0)
            --eng;
        else if (IsScientist(w) && sci > 0)
            --sci;
        else if (any > 0)
            --any;
    }
    return any <= 0 && eng <= 0 && sci <= 0;
}

bool KaGameState::IsPlaceOnBuildingPartial(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(move);
    if (!CanUseBuildingCard(c.iSeat, c.iBuildingId))
        return false;
    const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    if (card->iInAnyWorker != 0)
        return true;
    const KindCount n = CountKinds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0]);
    return n.laborers == 0 && n.engineers <= card->iInEngineer && n.scientists <= card->iInScientist;
}

bool KaGameState::HasResourcesForBomb(int seat, int cardId) const
{
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(cardId);
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (card == nullptr || p == nullptr)
        return false;
    return FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindEngineer) >= card->iInEngineer &&
           FreeOfKind(m_WorkerPool, p, KaGameBitWorker::KindScientist) >= card->iInScientist &&
           p->iUranium >= card->iInUranium && p->iPlutonium >= card->iInPlutonium;
}

bool KaGameState::CanBuildBomb(int seat, int cardId) const
{
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(cardId);
    return card && !card->bBuilt && !card->bTested && card->iOwner == seat && HasResourcesForBomb(seat, cardId);
}

bool KaGameState::CanBuildAnyBomb(int seat) const
{
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
        if (CanBuildBomb(seat, m_BombDeck.GetCard(i)->iId))
            return true;
    return false;
}

bool KaGameState::IsPlaceOnBombComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBomb c;
    c.Decode(move);
    if (!CanBuildBomb(c.iSeat, c.iBombId))
        return false;
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    int eng = card->iInEngineer;
    int sci = card->iInScientist;
    for (std::uint32_t h : c.hWorkers)
    {
        const KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(h);
        if (IsEngineer(w) && eng > 0)
            --eng;
        else if (IsScientist(w) && sci > 0)
            --sci;
    }
    return eng <= 0 && sci <= 0;
}

bool KaGameState::IsPlaceOnBombPartial(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBomb c;
    c.Decode(move);
    if (!CanBuildBomb(c.iSeat, c.iBombId))
        return false;
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    const KindCount n = CountKinds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0]);
    return n.laborers == 0 && n.engineers <= card->iInEngineer && n.scientists <= card->iInScientist;
}

bool KaGameState::CanTestBomb(int seat) const
{
    if (m_ImplosionTokens.FindHeldBy(seat) != nullptr)
        return false;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (c->iOwner == seat && c->bBuilt && !c->bTested && c->IsPlutonium())
            return true;
    }
    return false;
}

bool KaGameState::CanLoadBomb(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr || p->iBombers < 1)
        return false;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (c->iOwner == seat && c->bBuilt && !c->bTested && !c->bLoaded && c->iLoadCost <= p->iMoney)
            return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------------
// Rules queries: turn actions, repairs, airstrikes

bool KaGameState::HasWorkersOut(int seat) const
{
    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
    {
        const KaGameBitWorker* w = m_WorkerPool.All.Get(i);
        if (w->iOwner == seat && (w->iBoardLocationId != -1 || w->iBuildingId != -1 || w->iBombId != -1))
            return true;
    }
    return false;
}

bool KaGameState::CanRetrieveWorkers(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && p->bMayPlace && !p->bBombActionDone && HasWorkersOut(seat);
}

bool KaGameState::CanRepairAnyBuilding(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr || p->iRepairOrdinal > 3 || p->iMoney < GetNextRepairPrice(seat))
        return false;
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == seat && c->iDamage > 0)
            return true;
    }
    return false;
}

bool KaGameState::CanLaunchAnyAirstrike(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr || (p->iFighters <= 0 && p->iBombers <= 0))
        return false;
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer* other = static_cast<const KaGameBitPlayer*>(n->pItem);
        if (other->iSeat == seat)
            continue;
        if (p->iFighters > 0 && (other->iFighters > 0 || other->iBombers > 0))
            return true;
        if (p->iBombers > 0 && other->iFighters <= 0)
            for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
                if (m_BuildingDeck.GetCard(i)->iOwner == other->iSeat)
                    return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------------
// Scoring

void KaGameState::RecomputeScores()
{
    int sums[kMaxPlayers + 1] = {};
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (!c->bBuilt || c->bTested || c->iOwner < 1 || c->iOwner > kMaxPlayers)
            continue;
        const bool high = c->IsPlutonium() && m_ImplosionTokens.FindHeldBy(c->iOwner) != nullptr;
        sums[c->iOwner] += high ? c->iOutPointsHigh : c->iOutPointsLow;
        if (c->bLoaded)
            sums[c->iOwner] += kLoadPoints;
    }
    for (RyList::Node* n = m_ImplosionTokens.List.First(); n != m_ImplosionTokens.List.End(); n = n->pNext)
    {
        const KaGameBitImplosionToken* t = static_cast<const KaGameBitImplosionToken*>(n->pItem);
        if (t->iHolder >= 1 && t->iHolder <= kMaxPlayers)
            sums[t->iHolder] += t->iValue;
    }
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        if (p->iSeat >= 1 && p->iSeat <= kMaxPlayers)
            p->iScore = sums[p->iSeat];
    }
}

void KaGameState::LogScores()
{
    for (int seat = 1; seat <= GetNumPlayers(); ++seat)
        if (const KaGameBitPlayer* p = GetPlayer(seat))
            Log("Player %i Score: %i", seat, p->iScore);
}

int KaGameState::GetPointsToWin() const
{
    switch (GetNumPlayers())
    {
    case 2:
        return 70;
    case 3:
        return 60;
    case 4:
        return 50;
    case 5:
        return 45;
    default:
        return 0;
    }
}

KaGameBitPlayer* KaGameState::GetWinner() const
{
    const int target = GetPointsToWin();
    for (int seat = 1; seat <= kMaxPlayers; ++seat)
    {
        KaGameBitPlayer* p = GetPlayer(seat);
        if (p && p->iScore >= target)
            return p;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------------------
// Server turn sequencer

void KaGameState::ApplyAndForward(KaGameMessage& msg)
{
    HandleMessage(&msg);
    SendMessageToAllClients(msg);
}

void KaGameState::IssueSeatCommand(int msgType, int seat)
{
    // Every one-seat command has the same layout: the seat.
    KaGameMessage msg(m_uServerId, KaGameMessage::kAllClients, msgType);
    msg.AddInt(seat);
    // The server keeps the pickers as its clients do, so it knows whose pick it waits for; the
    // command itself is only forwarded (the server's passive players take no requests).
    if (msgType == KaGameMessage::SvrCommandPlyrPickRepairs || msgType == KaGameMessage::SvrCommandPlyrPickNextRepair)
        m_iRepairPicker = seat;
    else if (msgType == KaGameMessage::SvrCommandPlyrPickBombDesign)
        m_iBombPicker = seat;
    SendMessageToAllClients(msg);
}

int KaGameState::NextSeatAfter(int seat) const
{
    return seat + 1 > GetNumPlayers() ? 1 : seat + 1;
}

bool KaGameState::Refuse(const KaGameMessage& msg, const char* pReason)
{
    // The search copies have no server id and stay silent.
    if (m_uServerId != 0)
        ConsolePrintf("Server %x refused %s for seat %i: %s.", m_uServerId, MsgTypeName(msg.MsgType), msg.GetInt(0),
                      pReason);
    return true;
}

namespace
{
bool WorkerExists(const KaWorkerPool& pool, std::uint32_t h)
{
    return h == 0 || pool.FindWorkerByNameHash(h) != nullptr;
}
} // namespace

const char* KaGameState::CheckMove(const KaGameMessage& msg) const
{
    switch (msg.MsgType)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.Decode(msg);
        if (m_BoardLocations.FindByType(c.iLocationType) == nullptr)
            return "no board location has that type";
        if (!WorkerExists(m_WorkerPool, c.hWorker1) || !WorkerExists(m_WorkerPool, c.hWorker2) ||
            !WorkerExists(m_WorkerPool, c.hHiredWorker))
            return "it names a worker that does not exist";
        if (c.iLocationType == KaGameBitBoardLocation::Construction && c.iChoice != -1)
        {
            const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iChoice);
            if (card == nullptr)
                return "no building card has that ID";
            if (card->iMarketSlot < 0 || card->iOwner != -1)
                return "that building card is not in the market";
        }
        if (c.iLocationType == KaGameBitBoardLocation::DesignBomb && !m_bBombDesignAvailable)
            return "no bomb designs are on offer";
        return nullptr;
    }
    case KaGameMessage::PlyrMovePlaceOnBuilding:
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.Decode(msg);
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
        if (card == nullptr)
            return "no building card has that ID";
        for (int i = 0; i < 3; ++i)
            if (!WorkerExists(m_WorkerPool, c.hWorkers[i]) || !WorkerExists(m_WorkerPool, c.hHires[i]))
                return "it names a worker that does not exist";
        if (card->iOwner != c.iSeat && !IsSeatInGame(card->iOwner))
            return "a spy can only use a building another seat owns";
        return nullptr;
    }
    case KaGameMessage::PlyrMovePlaceOnBomb:
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.Decode(msg);
        if (m_BombDeck.FindCard(c.iBombId) == nullptr)
            return "no bomb card has that ID";
        for (std::uint32_t h : c.hWorkers)
            if (!WorkerExists(m_WorkerPool, h))
                return "it names a worker that does not exist";
        return nullptr;
    }
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
    {
        KaCodecPlyrMoveBombTestPick c;
        c.Decode(msg);
        return m_BombDeck.FindCard(c.iBombId) ? nullptr : "no bomb card has that ID";
    }
    case KaGameMessage::PlyrMoveAirstrike:
    {
        KaCodecPlyrMoveAirstrike c;
        c.Decode(msg);
        if (c.bDone)
            return nullptr;
        if (!IsSeatInGame(c.iTargetSeat))
            return "the target seat is not in the game";
        if (c.iBuildingId != -1)
        {
            const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
            if (card == nullptr)
                return "no building card has that ID";
            if (card->iOwner != c.iTargetSeat)
                return "that building does not belong to the target";
        }
        return nullptr;
    }
    case KaGameMessage::PlyrMoveRepairPick:
    {
        KaCodecPlyrMoveRepairPick c;
        c.Decode(msg);
        if (c.bDone)
            return nullptr;
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
        if (card == nullptr)
            return "no building card has that ID";
        if (card->iOwner != c.iSeat)
            return "a seat can only repair its own buildings";
        return nullptr;
    }
    case KaGameMessage::PlyrMoveBombDesignPick:
    {
        KaCodecPlyrMoveBombDesignPick c;
        c.Decode(msg);
        const KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
        if (card == nullptr)
            return "no bomb card has that ID";
        if (card->iDealtSlot < 0 || card->iOwner != -1)
            return "that bomb card is not on offer";
        return nullptr;
    }
    case KaGameMessage::DebugCommand:
    {
        KaCodecDebugCommand c;
        c.Decode(msg);
        return IsSeatInGame(c.iSeat) ? nullptr : "the seat is not in the game";
    }
    default:
        return nullptr;
    }
}

bool KaGameState::ServerUpdate(const KaGameMessage* pMsg)
{
    switch (m_iPhase)
    {
    case PhaseNewGame:
    {
        KaGameMessage msg(m_uServerId, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
        SendMessageToAllClients(msg);
        HandleMessage(&msg);
        m_iPhase = PhaseMoneyBonuses;
        return false;
    }
    case PhaseMoneyBonuses:
        for (int seat = 2; seat <= kMaxPlayers; ++seat)
        {
            if (GetPlayer(seat) == nullptr)
                continue;
            KaGameMessage msg;
            KaCodecSvrCommandGiveMoneyBonus c;
            c.iSeat = seat;
            c.iAmount = kStartMoneyBonus[seat];
            c.Encode(msg, m_uServerId);
            ApplyAndForward(msg);
        }
        m_iPhase = GetPlayer(4) ? PhaseAskBonusWorkerSeat4 : PhaseFirstTurn;
        return false;
    case PhaseAskBonusWorkerSeat4:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBonusWorker, 4);
        m_iPhase = PhaseWaitBonusWorkerSeat4;
        return false;
    case PhaseWaitBonusWorkerSeat4:
        return WaitBonusWorker(pMsg, 4, GetPlayer(5) ? PhaseAskBonusWorkerSeat5 : PhaseFirstTurn);
    case PhaseAskBonusWorkerSeat5:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBonusWorker, 5);
        m_iPhase = PhaseWaitBonusWorkerSeat5;
        return false;
    case PhaseWaitBonusWorkerSeat5:
        return WaitBonusWorker(pMsg, 5, PhaseFirstTurn);
    case PhaseFirstTurn:
        m_iCurrentSeat = 1;
        Log("====================================================================== Round 1");
        Log("Client %x -----------------------------Start turn Player 1:", m_uClientId);
        m_iPhase = PhaseTakeTurn;
        return false;
    case PhaseTakeTurn:
    {
        KaGameMessage msg;
        KaCodecSvrCommandPlyrTakeTurn c;
        c.iSeat = m_iCurrentSeat;
        c.Encode(msg, m_uServerId);
        // Applying it here takes the undo snapshot of the server's state.
        ApplyAndForward(msg);
        m_iPhase = PhaseWaitTurnMove;
        return false;
    }
    case PhaseWaitTurnMove:
        return WaitTurnMove(pMsg);
    case PhaseAskAirstrike:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickNextAirstrike, m_iCurrentSeat);
        m_iPhase = PhaseWaitAirstrike;
        return false;
    case PhaseWaitAirstrike:
        return WaitAirstrike(pMsg);
    case PhaseAskRepairs:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickRepairs, m_iCurrentSeat);
        m_iPhase = PhaseWaitRepair;
        return false;
    case PhaseWaitRepair:
        return WaitRepair(pMsg);
    case PhaseAskBombDesign:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBombDesign, m_iCurrentSeat);
        m_iPhase = PhaseWaitBombDesign;
        return false;
    case PhaseWaitBombDesign:
        return WaitBombDesign(pMsg);
    case PhasePassOn:
        m_iPhase = PhaseTakeTurn;
        return false;
    case PhaseGameOver:
        // The game stays on screen; nothing more is taken.
        return pMsg ? Refuse(*pMsg, "the game is over") : false;
    default:
        return false;
    }
}

namespace
{
bool IsTurnMove(int msgType)
{
    switch (msgType)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    case KaGameMessage::PlyrMovePlaceOnBuilding:
    case KaGameMessage::PlyrMovePlaceOnBomb:
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
    case KaGameMessage::PlyrMoveRetrieveWorkers:
    case KaGameMessage::PlyrMoveUndo:
    case KaGameMessage::PlyrMoveRestartTurn:
    case KaGameMessage::PlyrMoveEndTurn:
        return true;
    default:
        return false;
    }
}
} // namespace

bool KaGameState::WaitBonusWorker(const KaGameMessage* pMsg, int seat, int nextPhase)
{
    if (pMsg == nullptr)
        return false;
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveBonusWorkerPick, seat,
                                           "waiting for a bonus worker pick",
                                           "waiting for another seat's bonus worker pick"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    ApplyAndForward(msg);
    m_iPhase = nextPhase;
    return true;
}

bool KaGameState::WaitTurnMove(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type != KaGameMessage::DebugCommand)
    {
        if (!IsTurnMove(type))
            return Refuse(*pMsg, "waiting for a turn move");
        if (pMsg->GetInt(0) != m_iCurrentSeat)
            return Refuse(*pMsg, "it is another seat's turn");
    }
    if (const char* pReason = CheckMove(*pMsg))
        return Refuse(*pMsg, pReason);

    KaGameMessage msg(*pMsg);
    ApplyAndForward(msg);
    switch (type)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.Decode(msg);
        switch (c.iLocationType)
        {
        case KaGameBitBoardLocation::Airstrike1:
        case KaGameBitBoardLocation::Airstrike2:
            m_iPhase = PhaseAskAirstrike;
            break;
        case KaGameBitBoardLocation::Repair:
            m_iPhase = PhaseAskRepairs;
            break;
        case KaGameBitBoardLocation::DesignBomb:
            m_iPhase = PhaseAskBombDesign;
            break;
        default:
            m_iPhase = PhaseTakeTurn;
            break;
        }
        break;
    }
    case KaGameMessage::PlyrMovePlaceOnBomb:
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
        m_iPhase = PhaseTakeTurn;
        CheckForWinner();
        break;
    case KaGameMessage::PlyrMoveUndo:
    case KaGameMessage::PlyrMoveRestartTurn:
        // The seat is asked again also when there was nothing to restore.
        m_iPhase = PhaseTakeTurn;
        break;
    case KaGameMessage::DebugCommand:
        break;
    default:
        m_iPhase = PhaseTakeTurn;
        break;
    }
    return true;
}

void KaGameState::CheckForWinner()
{
    KaGameBitPlayer* pWinner = GetWinner();
    if (pWinner == nullptr)
        return;
    Log("************ Player %i Wins !! ***************", pWinner->iSeat);
    Log("************ Winning round: %i ***************", m_iRound);
    KaGameMessage msg;
    KaCodecSvrCommandGameOver c;
    c.iWinnerSeat = pWinner->iSeat;
    c.Encode(msg, m_uServerId);
    ApplyAndForward(msg);
    m_iPhase = PhaseGameOver;
}

bool KaGameState::WaitAirstrike(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveAirstrike, m_iCurrentSeat,
                                           "waiting for an airstrike", "waiting for the current seat's airstrike"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveAirstrike c;
    c.Decode(msg);
    if (c.bDone)
    {
        // The end of the strikes reaches no client.
        m_iPhase = PhaseTakeTurn;
        return true;
    }
    ApplyAndForward(msg);
    m_iPhase = PhaseAskAirstrike;
    return true;
}

const char* KaGameState::RoundRefusal(const KaGameMessage& msg, int msgType, int seat, const char* pWrongKind,
                                      const char* pWrongSeat) const
{
    if (msg.MsgType != msgType)
        return pWrongKind;
    if (msg.GetInt(0) != seat)
        return pWrongSeat;
    return CheckMove(msg);
}

bool KaGameState::TakeRestart(const KaGameMessage& msg)
{
    if (msg.GetInt(0) != m_iCurrentSeat)
        return Refuse(msg, "only the current seat restarts its turn");
    KaGameMessage copy(msg);
    ApplyAndForward(copy);
    m_iPhase = PhaseTakeTurn;
    return true;
}

bool KaGameState::WaitRepair(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveRepairPick, m_iRepairPicker,
                                           "waiting for a repair pick", "waiting for another seat's repair pick"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveRepairPick c;
    c.Decode(msg);
    ApplyAndForward(msg);
    if (!c.bDone)
    {
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickNextRepair, c.iSeat);
        return true;
    }
    const int next = NextSeatAfter(c.iSeat);
    if (next == m_iCurrentSeat)
        m_iPhase = PhaseTakeTurn;
    else
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickRepairs, next);
    return true;
}

bool KaGameState::WaitBombDesign(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveBombDesignPick, m_iBombPicker,
                                           "waiting for a bomb design pick",
                                           "waiting for another seat's bomb design pick"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveBombDesignPick c;
    c.Decode(msg);
    ApplyAndForward(msg);
    const int next = NextSeatAfter(c.iSeat);
    if (next != m_iCurrentSeat)
    {
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBombDesign, next);
        return true;
    }
    // The claimer also gets the card that is left, then a new set is dealt.
    if (KaGameBitCardBomb* pLeft = m_BombDeck.FindUnclaimedDealtCard())
    {
        KaGameMessage last;
        KaCodecPlyrMoveBombDesignPick pick;
        pick.iSeat = m_iCurrentSeat;
        pick.iBombId = pLeft->iId;
        pick.bIsLast = true;
        pick.Encode(last, m_uServerId, KaGameMessage::kAllClients);
        ApplyAndForward(last);
    }
    KaGameMessage deal;
    KaCodecSvrCommandDealBombCards dealCodec;
    dealCodec.Encode(deal, m_uServerId);
    ApplyAndForward(deal);
    m_iPhase = PhaseTakeTurn;
    return true;
}
