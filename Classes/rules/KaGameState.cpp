// The game state: structure, hooks, setup of a new game, logging, message dispatch and the
// start of the game.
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
#include "KaGameStateDetail.h"
#include "KaGameStateSink.h"
#include "KaGameStateUndo.h"
#include "KaGameTables.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

using namespace KaGameStateDetail;

namespace
{
// These hooks are shared by all game states of the process. Until they are bound, sending does
// nothing and the AddPlayer functions that need a maker return null.
KaGameState::NetLinks s_NetLinks;
KaGameState::PlayerMaker s_pfnMakeAi = nullptr;
KaGameState::PlayerMaker s_pfnMakeMctsRandom = nullptr;
KaGameState::PlayerMaker s_pfnMakeHuman = nullptr;
void* s_pGameLayer = nullptr;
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

// The layer is handed to players and pieces through Init at the moment they are added or created,
// so it has to be set before that.
void KaGameState::SetGameLayer(void* pLayer) { s_pGameLayer = pLayer; }

void* KaGameState::GetGameLayer() { return s_pGameLayer; }

// ------------------------------------------------------------------------------------------------
// Construction and teardown

KaGameState::KaGameState() = default;

KaGameState::~KaGameState()
{
    Deinit();
}

// Frees everything the state owns. The lists are emptied and the seat table nulled as it goes, so
// the destructor can run it again after an explicit call.
void KaGameState::Deinit()
{
    m_BombDeck.DeleteCards();
    m_BuildingDeck.DeleteCards();
    m_WorkerPool.DeleteWorkers();
    m_BoardLocations.DeleteLocations();
    m_ImplosionTokens.DeleteTokens();
    // Only the players are deleted inside the loop; the list nodes stay until Clear, which keeps
    // n->pNext valid.
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        p->Deinit();
        RY_MEM_OWNER("KaGameState::Deinit");
        delete p;
    }
    m_Players.Clear();
    // The seat table holds second pointers to the players just deleted. Nulling them makes
    // GetPlayer return null instead of a dangling pointer.
    for (KaGameBitPlayer*& p : m_apSeatTable)
        p = nullptr;
    DeleteUndoStack();
    for (RyList::Node* n = m_UndoSpares.First(); n != m_UndoSpares.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaGameState::Deinit");
        delete static_cast<KaGameStateUndo*>(n->pItem);
    }
    m_UndoSpares.Clear();
}

// ------------------------------------------------------------------------------------------------
// Players

KaGameBitPlayer* KaGameState::AddPlayer(KaGameBitPlayer* pPlayer)
{
    // The state takes ownership of the player, also when it refuses it: with all seats taken the
    // player is deleted and null returned, so the caller must go on with the result and not with
    // its own pointer. A null from a maker passes straight through.
    if (pPlayer == nullptr)
        return nullptr;
    if (m_Players.GetCount() >= kMaxPlayers)
    {
        RY_MEM_OWNER("KaGameState::AddPlayer");
        delete pPlayer;
        return nullptr;
    }
    // Init runs before the player knows its state and seat, so it cannot depend on either.
    pPlayer->Init(s_pGameLayer);
    pPlayer->pGameState = this;
    // Seats count from 1 in the order of joining: with two players in the list, the next gets seat
    // 3 and table entry 3. The count must be read before PushBack.
    pPlayer->iSeat = m_Players.GetCount() + 1;
    m_apSeatTable[pPlayer->iSeat] = pPlayer;
    m_Players.PushBack(pPlayer);
    return pPlayer;
}

KaGameBitPlayer* KaGameState::AddPlayerAi()
{
    // The seat limit is tested before the maker is called, so no player is built just to be
    // deleted again by AddPlayer. The other makers follow the same pattern.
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
    // The players are sorted in a local array, then the list and the seat table are both rebuilt
    // from it. No player is created or deleted, and iSeat itself is not changed.
    KaGameBitPlayer* apSorted[kMaxPlayers] = {};
    int count = 0;
    for (RyList::Node* n = m_Players.First(); n != m_Players.End() && count < kMaxPlayers; n = n->pNext)
    {
        // Insertion sort keeps equal seats in their order.
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        int i = count++;
        // Larger seats move up one place until the new one fits. With seats 2, 3, 1, the last
        // player shifts 3 to index 2 and 2 to index 1, then lands at index 0.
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
        // The table entry comes from the sorted position, so it matches iSeat only when the seats
        // run from 1 upwards without gaps or duplicates.
        m_apSeatTable[i + 1] = apSorted[i];
    }
}

// Entry 0 is not a seat. Values outside 1 to kMaxPlayers, such as the -1 used for no owner, give
// null, so callers can pass an unchecked seat and test the result.
KaGameBitPlayer* KaGameState::GetPlayer(int seat) const
{
    return (seat >= 1 && seat <= kMaxPlayers) ? m_apSeatTable[seat] : nullptr;
}

bool KaGameState::IsSeatInGame(int seat) const
{
    return seat >= 1 && seat <= GetNumPlayers() && GetPlayer(seat) != nullptr;
}

// The seed is kept as well as given to the generator, because the two card decks derive their own
// shuffle seeds from it. It must therefore be set before StartGame creates the decks.
void KaGameState::SetMasterSeed(std::uint32_t seed)
{
    m_uMasterSeed = seed;
    m_Rng.Seed(seed);
}

// ------------------------------------------------------------------------------------------------
// Sending

void KaGameState::SendMessageToAllClients(KaGameMessage& msg)
{
    // A state without an owning server, or a process without bound links, drops the message
    // silently, so rule code can call this without asking where it runs.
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
    // A state with a server id stays silent here. Of the others, one with a client id marks its
    // lines with "C: " and passes true to the sink, and one without passes the text as it is.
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

// Log asks this before it formats, so a state whose lines nobody wants does not pay for the
// formatting.
bool KaGameState::ConsoleLinesWanted() const
{
    const KaGameStateSink* pSink = KaGameStateSink::Get();
    return IsClientState() && m_uServerId == 0 && pSink != nullptr && pSink->IsGameLoggedToConsole();
}

// Unlike ConsoleLinesWanted, this depends on neither the server id nor the console setting, since
// player lines go to the HUD and the log window.
bool KaGameState::PlayerLinesWanted() const
{
    return IsClientState() && KaGameStateSink::Get() != nullptr;
}

void KaGameState::Log(const char* pFormat, ...)
{
    if (!ConsoleLinesWanted())
        return;
    char buf[kLogBufferSize];
    va_list args;
    // va_end must run whether or not FormatLine succeeded, so the result is kept and tested
    // afterwards. A line that could not be formatted is dropped.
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
    // A negative seat means a line about the game and not about a player, so it goes out without a
    // seat label.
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
    if (!PlayerLinesWanted())
        return;
    char buf[kLogBufferSize];
    va_list args;
    va_start(args, pFormat);
    const bool ok = FormatLine(buf, pFormat, args);
    va_end(args);
    if (ok)
        LogPlayer(seat, buf);
}

// Writes to the game log window only, while LogPlayer writes to the HUD as well. The round heading
// in StartGame uses this form.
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
    if (!PlayerLinesWanted())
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
    // Only a state that belongs to a client makes sound, and not while it is quiet; a state
    // without an owning client passes no cue on.
    if (pSink == nullptr || m_uClientId == 0 || m_pOwningClient == nullptr || m_bQuiet)
        return;
    pSink->PlaySoundEffect(soundId);
}

void ConsolePrintf(const char* pFormat, ...)
{
    // This needs no game state, so it checks only that a sink exists and not whether game logging
    // is switched on. The table loading reports come through here.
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
    // The order of this table is also the order of creation: for seat 1 the workers are p1l0,
    // p1s0, p1e0, then p1l1 and so on.
    static const struct
    {
        int kind;
        char letter;
    } kKinds[] = {{KaGameBitWorker::KindLaborer, 'l'},
                  {KaGameBitWorker::KindScientist, 's'},
                  {KaGameBitWorker::KindEngineer, 'e'}};
    // Each worker is filled in completely, name and Init included, before the pool sees it.
    auto add = [this](int kind, const char* pName, int owner, bool contract) {
        RY_MEM_OWNER("KaGameState::CreateWorkers");
        KaGameBitWorker* w = new KaGameBitWorker;
        w->iKind = kind;
        w->SetName(pName);
        w->iOwner = owner;
        w->bContract = contract;
        w->bHired = false;
        w->Init(s_pGameLayer);
        // A worker the pool refuses is still owned here, so it has to be taken down and deleted or
        // it would leak.
        if (!m_WorkerPool.AddWorker(w))
        {
            w->Deinit();
            RY_MEM_OWNER("KaGameState::CreateWorkers");
            delete w;
        }
    };
    char name[32];
    // Only seats already taken get workers, so all players must have been added before this runs.
    // The names are built from seat, kind and index alone and so come out the same in every state
    // with the same number of players.
    for (int seat = 1; seat <= GetNumPlayers(); ++seat)
        for (int n = 0; n < kWorkersPerKind; ++n)
            for (const auto& k : kKinds)
            {
                std::snprintf(name, sizeof name, "p%i%c%i", seat, k.letter, n);
                add(k.kind, name, seat, false);
            }
    // The contract workers exist once for the whole game, with owner -1 and names such as conl0 or
    // cone1.
    for (int n = 0; n < kWorkersPerKind; ++n)
        for (const auto& k : kKinds)
        {
            std::snprintf(name, sizeof name, "con%c%i", k.letter, n);
            add(k.kind, name, -1, true);
        }
}

namespace
{
// One data table from the Csv folder, or null (reported) when the file cannot be read; the game
// then has none of those pieces.
BoCsvIn* LoadTable(const char* pFileName)
{
    BoCsvIn* pTable = KaGameTables::Table(pFileName);
    if (pTable == nullptr)
        ConsolePrintf("Cannot read %s: the game has none of its pieces.", KaUtils::MakeCsvPath(pFileName));
    return pTable;
}

const KaLoadReport& ConsoleReport()
{
    // The report is built on the first call and then shared. It passes each line through "%s", so
    // a percent sign in the text is not taken as a format.
    static const KaLoadReport report = [](const char* pLine) { ConsolePrintf("%s", pLine); };
    return report;
}
} // namespace

void KaGameState::CreateBoardLocations()
{
    // Without the table the game goes on with no board locations loaded; LoadTable has already
    // reported it.
    if (BoCsvIn* pTable = LoadTable("BoardLocations.csv"))
        m_BoardLocations.LoadFromCsv(*pTable, "BoardLocations.csv", ConsoleReport());
}

void KaGameState::CreateImposionTokens()
{
    static const int kValues[] = {0, 2, 4, 6, 8};
    // All five tokens are created disabled whatever the number of players; the table below then
    // switches on those that are in play.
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
    // The number of players is used as a row index into kEnabled, so it is checked against the
    // rows first.
    if (players < 0 || players > kMaxPlayers)
        return;
    // The -1 entries only pad the rows. With three players the row 0, 4, 8 enables those tokens
    // and leaves 2 and 6 disabled; with fewer than two players none is enabled.
    for (int value : kEnabled[players])
        if (value >= 0)
            if (KaGameBitImplosionToken* t = m_ImplosionTokens.FindByValue(value))
                t->bEnabled = true;
}

void KaGameState::CreateBombCards()
{
    if (BoCsvIn* pTable = LoadTable("BombCards.csv"))
        m_BombDeck.LoadFromCsv(*pTable, "BombCards.csv", ConsoleReport());
    // Mixing the master seed with a deck name gives each deck its own shuffle seed, and the result
    // does not depend on how many numbers m_Rng has already given out. The shuffle must follow the
    // load, since it orders the cards in the deck.
    m_BombDeck.Shuffle(m_uMasterSeed ^ RyHashString("BombCardsRng"));
}

void KaGameState::CreateBuildingCards()
{
    if (BoCsvIn* pTable = LoadTable("BuildingCards.csv"))
        m_BuildingDeck.LoadFromCsv(*pTable, "BuildingCards.csv", ConsoleReport());
    m_BuildingDeck.Shuffle(m_uMasterSeed ^ RyHashString("BuildingCardsRng"));
}

// ------------------------------------------------------------------------------------------------
// Applying messages: dispatch

void KaGameState::HandleMessage(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return;
    const KaGameMessage& msg = *pMsg;
    // Every change by message enters here. Server commands start the game, ask a seat for a
    // decision or report a result, and moves go to their own handlers. Kinds without a case, such
    // as connection and seat requests, leave the state as it is.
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
        // An empty seat ends the command before the picker fields are touched, so they do not come
        // to name a seat without a player.
        if (p == nullptr)
            break;
        switch (msg.MsgType)
        {
        case KaGameMessage::SvrCommandPlyrPickNextAirstrike:
            // A quiet state does not ask its player for a decision, but the bookkeeping of these
            // commands, such as m_iRepairPicker, is still done so that it stays in step.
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
        // The outer cases let only five kinds in, and four are handled above, so this is
        // SvrCommandPlyrPickBombDesign.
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
        // Each move sets this flag after its handler has run, so a handler still sees the value
        // left by the move before it. Undo and restart leave it true, and the next other move sets
        // it back to false. Server commands do not touch it.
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
    // The order matters. Workers must exist before the start laborers are hired below, and both
    // decks must be created and shuffled before cards are dealt and the market laid out, since
    // those steps take cards in deck order.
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
        // The search runs anew for every hire, so each one takes the next laborer of the seat that
        // is not yet hired.
        for (int i = 0; i < kStartLaborers; ++i)
            HireWorker(KaWorkerPool::FindFirstUnhiredWorkerFor(m_WorkerPool.Laborers, p->iSeat), p->iSeat);
    }

    m_iBribePile = 0;
    m_iRound = 1;
    // -1 means that there is no winner yet; SvrCommandGameOver replaces it with a seat.
    m_iWinner = -1;

    Log("Client %x,  The game begins.", m_uClientId);
    LogPlayerF(-1, "The game begins.");
    LogPlayerShortF(-1, "- Round 1 -");
}

bool KaGameState::DealBombCards()
{
    // Only cards that have no owner and are not tested can be dealt, so they are counted before
    // any slot is given out.
    int available = 0;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        if (c->iOwner == -1 && !c->bTested)
            ++available;
    }
    const int players = GetNumPlayers();
    // One card more than there are players is needed. With 3 players, 4 free cards allow the deal,
    // while 3 make the function return false with no slot changed.
    m_bBombDesignAvailable = available > players;
    if (m_bBombDesignAvailable)
    {
        int slot = 0;
        // Slots run from 0 to the number of players inclusive, which is the one card extra: 3
        // players fill slots 0 to 3.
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
    // Unowned cards fill the slots from 0 in deck order. If the deck has fewer of them than
    // kMarketSlots, the last slots stay empty.
    for (int i = 0; i < m_BuildingDeck.GetCount() && slot < KaGameBitCardBuilding::kMarketSlots; ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == -1)
            c->iMarketSlot = slot++;
    }
}

void KaGameState::TakeFromBuildingMarket(int slot)
{
    // Closes the gap at the taken slot: after slot 2 is taken, the card at 3 moves to 2 and the
    // one at 4 to 3, while 0 and 1 stay. The taken card should already have its owner, so that it
    // no longer counts as part of the market.
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (c->iOwner == -1 && c->iMarketSlot > slot)
            --c->iMarketSlot;
    }
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        // The first unowned card in deck order that is not in the market fills the freed last
        // slot. When no such card is left the loop ends without a change and the market is one
        // card shorter.
        if (c->iOwner == -1 && c->iMarketSlot == -1)
        {
            c->iMarketSlot = KaGameBitCardBuilding::kMarketSlots - 1;
            return;
        }
    }
}
