// Test kit for the rules: a recording log/sound sink, client- and server-like game states, a
// seeded random mover that plays legal moves through the rules queries, and a lockstep harness
// that drives one server state and two client states with the same messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "KaCodec.h"
#include "KaGameBitPlayer.h"
#include "KaGameMessage.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaGameStateSink.h"
#include "KaUtils.h"
#include "RyRandomFast.h"

#if __has_include("KaGameClient.h")
#include "KaGameClient.h"
// Set by whether the header is on the include path, so the same kit builds with and without the
// network library; ClientState picks its owner by it.
#define RULESTEST_HAS_CLIENT 1
#else
#define RULESTEST_HAS_CLIENT 0
#endif

namespace rulestest
{
// Every line and cue the rules produce while it is installed (it restores the previous sink).
class RecordingSink : public KaGameStateSink
{
public:
    // One record for all four kinds: text kinds leave sound at 0, sounds leave text empty, and
    // seat is -1 for console lines and sounds, which carry no seat.
    struct Entry
    {
        enum Kind
        {
            Console,
            Hud,
            Window,
            Sound,
        } kind;
        int seat;
        std::string text;
        std::uint32_t sound;
    };

    // Installing happens on construction and restoring on destruction, so nested sinks must be
    // destroyed in reverse order of creation; otherwise an older sink's restore would replace one
    // still in use.
    RecordingSink() : m_pPrevious(KaGameStateSink::Get()) { KaGameStateSink::Set(this); }
    ~RecordingSink() override { KaGameStateSink::Set(m_pPrevious); }

    bool IsGameLoggedToConsole() const override { return bLogToConsole; }
    void ConsoleLine(const char* pText, bool) override { entries.push_back({Entry::Console, -1, pText, 0}); }
    void HudLogLine(int seat, const char* pText) override { entries.push_back({Entry::Hud, seat, pText, 0}); }
    void GameLogWindowLine(int seat, const char* pText) override
    {
        entries.push_back({Entry::Window, seat, pText, 0});
    }
    void PlaySoundEffect(std::uint32_t id) override { entries.push_back({Entry::Sound, -1, "", id}); }

    // Keeps the order in which entries arrived, so a test can compare whole sequences.
    std::vector<std::string> Texts(Entry::Kind kind) const
    {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.kind == kind)
                out.push_back(e.text);
        return out;
    }
    std::vector<std::string> Console() const { return Texts(Entry::Console); }
    std::vector<std::string> Hud() const { return Texts(Entry::Hud); }
    std::vector<std::string> Window() const { return Texts(Entry::Window); }
    std::vector<std::uint32_t> Sounds() const
    {
        std::vector<std::uint32_t> out;
        for (const Entry& e : entries)
            if (e.kind == Entry::Sound)
                out.push_back(e.sound);
        return out;
    }
    bool HasConsole(const std::string& text) const { return Has(Entry::Console, text); }
    bool HasHud(const std::string& text) const { return Has(Entry::Hud, text); }
    bool HasWindow(const std::string& text) const { return Has(Entry::Window, text); }
    // Compares the whole text, not a part of it: a line with an extra space or number does not
    // match.
    bool Has(Entry::Kind kind, const std::string& text) const
    {
        for (const Entry& e : entries)
            if (e.kind == kind && e.text == text)
                return true;
        return false;
    }
    void Clear() { entries.clear(); }

    // The rules read this through IsGameLoggedToConsole, so a test can turn it off to see what is
    // produced without console logging.
    bool bLogToConsole = true;
    std::vector<Entry> entries;

private:
    KaGameStateSink* m_pPrevious;
};

// The shipped data tables.
inline void UseShippedTables() { KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources"); }

// A client's state that keeps what its players send. It logs and plays sounds as a client's
// state does. Tests that link the network library get a real idle client as its owner, since the
// pieces ask the owning client how many people sit at this machine; the rules' own tests only
// need the owner to be set, never used, since sending is overridden.
class ClientState : public KaGameState
{
public:
    explicit ClientState(std::uint32_t clientId = 0xC1)
    {
        m_uClientId = clientId;
#if RULESTEST_HAS_CLIENT
        // The member is already constructed when the constructor body runs, so its address can be
        // handed over here.
        m_pOwningClient = &client;
#else
        m_pOwningClient = reinterpret_cast<KaGameClient*>(this);
#endif
        m_iPhase = PhaseIdle;
    }
    // Queues a copy and sends nothing; LockstepGame offers the front of the queue to the server
    // and removes it once it is consumed.
    void SendMessageToServer(KaGameMessage& msg) override { toServer.push_back(msg); }
    std::deque<KaGameMessage> toServer;
#if RULESTEST_HAS_CLIENT
    KaGameClient client;
#endif
};

// A server's state that keeps what it forwards, numbered as one client's record would.
class ServerState : public KaGameState
{
public:
    explicit ServerState(std::uint32_t serverId = 0x5E4)
    {
        m_uServerId = serverId;
        m_iPhase = PhaseIdle;
    }
    void SendMessageToAllClients(KaGameMessage& msg) override
    {
        // The stamp goes on the caller's message before the copy is stored, so both carry it.
        // Numbers start at 0, because lastSent begins at -1 and is incremented first.
        msg.ClientId = 1;
        msg.MsgNumber = ++lastSent;
        sent.push_back(msg);
    }
    std::vector<KaGameMessage> sent;
    int lastSent = -1;
};

// Adds passive players and starts the game on a bare state (no sequencer).
inline void StartBareGame(KaGameState& s, int players, std::uint32_t seed)
{
    // The data root is set first, so that everything after it that reads tables finds the shipped
    // ones. Seed and players must also be in place before the new game message is handled, as the
    // game is set up from them.
    UseShippedTables();
    s.SetMasterSeed(seed);
    for (int i = 0; i < players; ++i)
        s.AddPlayerDumb();
    KaGameMessage start(0, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
    s.HandleMessage(&start);
}

// Message builders through the codecs.
inline KaGameMessage MainBoard(int seat, int type, std::uint32_t w1 = 0, std::uint32_t w2 = 0,
                               std::uint32_t hired = 0, int choice = -1)
{
    KaGameMessage m;
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.iSeat = seat;
    c.iLocationType = type;
    // A hash of 0 stands for no worker in that place, and a choice of -1 for no choice, which is
    // why the parameters default to these values.
    c.hWorker1 = w1;
    c.hWorker2 = w2;
    c.hHiredWorker = hired;
    c.iChoice = choice;
    c.Encode(m);
    return m;
}

// A move that carries nothing but the seat, stored as the first integer.
inline KaGameMessage SeatMove(int msgType, int seat)
{
    KaGameMessage m(0, 0, msgType);
    m.AddInt(seat);
    return m;
}

// Like SeatMove but with a server's header: the sender is ServerState's default id and the message
// is addressed to all clients.
inline KaGameMessage SeatCommand(int msgType, int seat)
{
    KaGameMessage m(0x5E4, KaGameMessage::kAllClients, msgType);
    m.AddInt(seat);
    return m;
}

// Integers are added in list order, so GetInt(0) returns the first one. Callers put the seat
// there, where RandomMover::Answer and LockstepGame::Step look for it.
inline KaGameMessage Ints(int msgType, std::initializer_list<std::int32_t> ints)
{
    KaGameMessage m(0, 0, msgType);
    for (std::int32_t v : ints)
        m.AddInt(v);
    return m;
}

inline std::uint32_t H(const char* pName) { return RyHashString(pName); }

// The worker named, or a failure.
inline KaGameBitWorker& Worker(KaGameState& s, const char* pName)
{
    KaGameBitWorker* w = s.m_WorkerPool.FindWorkerByNameHash(RyHashString(pName));
    EXPECT_NE(w, nullptr) << pName;
    return *w;
}

// The building card in a market slot (null when the slot is empty).
inline KaGameBitCardBuilding* MarketCard(KaGameState& s, int slot)
{
    // Both tests count: a card that has an owner is passed over even if its slot number still
    // matches.
    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
        if (s.m_BuildingDeck.GetCard(i)->iMarketSlot == slot && s.m_BuildingDeck.GetCard(i)->iOwner == -1)
            return s.m_BuildingDeck.GetCard(i);
    return nullptr;
}

// A seeded mover that answers each server command with a random legal move found through the
// rules queries, as a computer player would.
class RandomMover
{
public:
    // All choices draw from this one generator, so the sequence of draws is part of the result.
    // Adding, removing or reordering a Chance or Pick call changes every later move of a seeded
    // game.
    explicit RandomMover(std::uint32_t seed) { m_Rng.Seed(seed); }

    // The answer to a command that the state has just applied, or false when none is needed.
    bool Answer(const KaGameState& s, const KaGameMessage& command, KaGameMessage& move)
    {
        // Every command answered below carries its seat as the first integer; for other messages
        // the value is read but not used.
        const int seat = command.GetInt(0);
        switch (command.MsgType)
        {
        case KaGameMessage::SvrCommandPlyrPickBonusWorker:
            move = Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {seat, Chance(50) ? 0 : 2});
            return true;
        case KaGameMessage::SvrCommandPlyrTakeTurn:
            return TakeTurn(s, seat, move);
        case KaGameMessage::SvrCommandPlyrPickNextAirstrike:
            return Airstrike(s, seat, move);
        case KaGameMessage::SvrCommandPlyrPickRepairs:
        case KaGameMessage::SvrCommandPlyrPickNextRepair:
            return Repair(s, seat, move);
        case KaGameMessage::SvrCommandPlyrPickBombDesign:
            return Design(s, seat, move);
        default:
            return false;
        }
    }

    // Undo and restart now and then, a few times per turn at most.
    int undoPercent = 3;
    // Rolled only when the undo roll did not succeed, so with the defaults a restart comes in
    // about 0.97 * 2 = 1.94 percent of the turns where both are open.
    int restartPercent = 2;

private:
    // The remainder runs from 0 to 99, so 3 percent succeeds on 0, 1 and 2; 0 never succeeds and
    // 100 always does.
    bool Chance(int percent) { return static_cast<int>(m_Rng.Next() % 100u) < percent; }
    // Gives an index from 0 to n - 1. n must be above 0, as a remainder by zero is undefined, so
    // callers test for an empty list first.
    int Pick(int n) { return static_cast<int>(m_Rng.Next() % static_cast<std::uint32_t>(n)); }

    // Lists the seat's free workers in pool order, which keeps the result the same for equal
    // states. The pointers refer to the state's own pool and are used only while choosing the
    // current move.
    static std::vector<const KaGameBitWorker*> Free(const KaGameState& s, int seat, int kind)
    {
        std::vector<const KaGameBitWorker*> out;
        for (int i = 0; i < s.m_WorkerPool.All.GetCount(); ++i)
        {
            const KaGameBitWorker* w = s.m_WorkerPool.All.Get(i);
            if (w->iOwner == seat && w->IsFree() && (kind == KaWorkerPool::kAnyKind || w->iKind == kind))
                out.push_back(w);
        }
        return out;
    }

    // Returns 0 when no such worker is free, which the message builders take as an empty place.
    static std::uint32_t FirstFreeHash(const KaGameState& s, int seat, int kind)
    {
        std::vector<const KaGameBitWorker*> f = Free(s, seat, kind);
        return f.empty() ? 0 : f.front()->GetNameHash();
    }

    // Main-board placements that the queries accept as complete.
    void MainBoardMoves(const KaGameState& s, int seat, std::vector<KaGameMessage>& out)
    {
        const KaGameBitPlayer* p = s.GetPlayer(seat);
        if (!s.CanPlaceOnMainBoard(p))
            return;
        const std::uint32_t lab = FirstFreeHash(s, seat, KaGameBitWorker::KindLaborer);
        const std::uint32_t eng = FirstFreeHash(s, seat, KaGameBitWorker::KindEngineer);
        const std::uint32_t sci = FirstFreeHash(s, seat, KaGameBitWorker::KindScientist);
        // Crews are tried from a lone laborer up to an engineer with a scientist, so specialists
        // are kept back when a laborer will do. With only a laborer free, the last three rows are
        // all zeros and get skipped.
        const std::uint32_t pairs[][2] = {{lab, 0}, {eng, 0}, {sci, 0}, {eng, sci}};
        for (int type = 0; type < KaGameBitBoardLocation::kLocationTypeCount; ++type)
        {
            if (!s.CanClaimLocation(type, p))
                continue;
            for (const auto& pr : pairs)
            {
                if (pr[0] == 0 && pr[1] == 0)
                    continue;
                KaGameMessage m = MainBoard(seat, type, pr[0], pr[1]);
                // The query sees the placement before the choice and the hire are filled in;
                // CompleteChoice adds those afterwards.
                if (!s.IsPlaceOnMainBoardComplete(m))
                    continue;
                if (!CompleteChoice(s, seat, type, m))
                    continue;
                out.push_back(m);
                // Stops at the first crew that works, so each location adds at most one move and
                // the later random pick does not favour locations that several crews could take.
                break;
            }
        }
    }

    // Fills the construction choice and the university hire; false when the location is useless.
    bool CompleteChoice(const KaGameState& s, int seat, int type, KaGameMessage& m)
    {
        // Decoding first keeps the seat, location and workers already in the message; only the
        // choice or the hire changes before it is encoded again.
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.Decode(m);
        const KaGameBitPlayer* p = s.GetPlayer(seat);
        using L = KaGameBitBoardLocation;
        if (type == L::Construction)
        {
            // Indexed by market slot, so it covers slots 0 to 6. With 6 money, slots 0, 1 and 2
            // (prices 2, 3 and 5) are affordable and slot 3 at 7 is not.
            static const int kPrice[] = {2, 3, 5, 7, 10, 14, 20};
            std::vector<int> affordable;
            for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
            {
                const KaGameBitCardBuilding* card = s.m_BuildingDeck.GetCard(i);
                // The slot test has to come before the lookup, since a card outside the market
                // would otherwise index the table with a negative number.
                if (card->iOwner == -1 && card->iMarketSlot >= 0 && kPrice[card->iMarketSlot] <= p->iMoney)
                    affordable.push_back(card->iId);
            }
            // Nothing affordable makes the location useless. The caller then tries its other
            // crews, which fail here too, and no construction move is offered.
            if (affordable.empty())
                return false;
            c.iChoice = affordable[Pick(static_cast<int>(affordable.size()))];
        }
        else if (type == L::UniversityEngineer || type == L::UniversityScientist || type == L::UniversityHire)
        {
            // The coin is tossed only for UniversityHire; the other two types fix the kind and use
            // up no random number.
            const bool engineer =
                type == L::UniversityEngineer || (type == L::UniversityHire && Chance(50));
            const RyArray<KaGameBitWorker>& array = engineer ? s.m_WorkerPool.Engineers : s.m_WorkerPool.Scientists;
            const KaGameBitWorker* w = KaWorkerPool::FindFirstUnhiredWorkerFor(array, seat);
            // With nobody left to hire the hash is 0 and the move is still offered, just without a
            // hire.
            c.hHiredWorker = w ? w->GetNameHash() : 0;
        }
        c.Encode(m);
        return true;
    }

    // Adds at most one placement per usable building. The crew is assembled greedily from the
    // card's needs without checking that it is large enough; IsPlaceOnBuildingComplete at the end
    // drops the ones that fall short.
    void BuildingMoves(const KaGameState& s, int seat, std::vector<KaGameMessage>& out)
    {
        const KaGameBitPlayer* p = s.GetPlayer(seat);
        if (!p->bMayPlace)
            return;
        for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
        {
            const KaGameBitCardBuilding* card = s.m_BuildingDeck.GetCard(i);
            const bool own = card->iOwner == seat;
            // Another seat's building is open only while spy placements are left, and only if its
            // owner is a seat in the game, which keeps cards without such an owner out.
            const bool spy = !own && s.IsSeatInGame(card->iOwner) && p->iSpyPlacementsLeft > 0;
            if ((!own && !spy) || card->bOccupied || card->iDamage > 0 || !s.CanUseBuildingCard(seat, card->iId))
                continue;
            KaCodecPlyrMovePlaceOnBuilding c;
            c.iSeat = seat;
            c.iBuildingId = card->iId;
            // Engineers and scientists for their own needs first, then anyone for the rest.
            std::vector<const KaGameBitWorker*> eng = Free(s, seat, KaGameBitWorker::KindEngineer);
            std::vector<const KaGameBitWorker*> sci = Free(s, seat, KaGameBitWorker::KindScientist);
            std::vector<const KaGameBitWorker*> lab = Free(s, seat, KaGameBitWorker::KindLaborer);
            std::vector<const KaGameBitWorker*> chosen;
            for (int k = 0; k < card->iInEngineer && k < static_cast<int>(eng.size()); ++k)
                chosen.push_back(eng[k]);
            for (int k = 0; k < card->iInScientist && k < static_cast<int>(sci.size()); ++k)
                chosen.push_back(sci[k]);
            // Laborers come first, then the engineers and scientists beyond the card's own needs.
            // For a card asking 1 engineer and 2 of any kind, with 1 laborer and 3 engineers free,
            // the crew is the first engineer, the laborer and the second engineer.
            std::vector<const KaGameBitWorker*> rest = lab;
            // A damaged table may ask for a negative count: nothing is set aside then.
            for (int k = std::max(card->iInEngineer, 0); k < static_cast<int>(eng.size()); ++k)
                rest.push_back(eng[k]);
            for (int k = std::max(card->iInScientist, 0); k < static_cast<int>(sci.size()); ++k)
                rest.push_back(sci[k]);
            for (int k = 0; k < card->iInAnyWorker && k < static_cast<int>(rest.size()); ++k)
                chosen.push_back(rest[k]);
            // At most three worker places are filled for a building, so a card that would draw a
            // larger crew is left out rather than sent with a partial one.
            if (chosen.size() > 3)
                continue;
            for (std::size_t k = 0; k < chosen.size(); ++k)
                c.hWorkers[k] = chosen[k]->GetNameHash();
            // The word is drawn from all three whichever of these outputs the card has; the
            // completeness query below decides whether the placement stays.
            if (card->iOutOptionFighters > 0 || card->iOutOptionBombers > 0 || card->iOutOptionMoney > 0)
            {
                static const char* const kWords[] = {"PlayerSelectedOptionMoney2", "PlayerSelectedOptionFighters1",
                                                     "PlayerSelectedOptionBombers2"};
                c.hOutputOption = RyHashString(kWords[Pick(3)]);
            }
            // Uranium must be affordable. It is then taken outright when the yellowcake falls
            // short, and by coin toss when both would do; otherwise the input option keeps its
            // default.
            if (card->iInOptionUranium > 0 && p->iUranium >= card->iInOptionUranium &&
                (p->iYellowcake < card->iInOptionCake || Chance(50)))
                c.hInputOption = RyHashString("PlayerSelectedOptionUranium");
            // University cards hire what they offer, from the seat's own or the supply's workers.
            int hires = 0;
            // The counter is shared by both calls, so engineers and scientists together fill at
            // most three places. Offers of 2 and 2 give two engineers and one scientist. A lookup
            // that finds nobody leaves no gap, and a count of 0 or less hires nobody.
            auto hire = [&](const RyArray<KaGameBitWorker>& array, int n) {
                for (int k = 0; k < n && hires < 3; ++k)
                    if (const KaGameBitWorker* w = KaWorkerPool::FindNthUnhiredWorkerFor(array, seat, k))
                        c.hHires[hires++] = w->GetNameHash();
            };
            hire(s.m_WorkerPool.Engineers, card->iOutEngineer + card->iOutOptionEngineer);
            hire(s.m_WorkerPool.Scientists, card->iOutScientist);
            KaGameMessage m;
            c.Encode(m);
            if (s.IsPlaceOnBuildingComplete(m))
                out.push_back(m);
        }
    }

    // Gathers builds first, then tests and loads of the seat's own built bombs, all into one list
    // from which TakeTurn picks evenly.
    void BombMoves(const KaGameState& s, int seat, std::vector<KaGameMessage>& out)
    {
        const KaGameBitPlayer* p = s.GetPlayer(seat);
        if (p->bBombActionDone)
            return;
        for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* card = s.m_BombDeck.GetCard(i);
            if (!s.CanBuildBomb(seat, card->iId))
                continue;
            KaCodecPlyrMovePlaceOnBomb c;
            c.iSeat = seat;
            c.iBombId = card->iId;
            std::vector<const KaGameBitWorker*> eng = Free(s, seat, KaGameBitWorker::KindEngineer);
            std::vector<const KaGameBitWorker*> sci = Free(s, seat, KaGameBitWorker::KindScientist);
            // One index runs through both loops, engineers first, and stops at six workers. Too
            // small a crew is not caught here but by IsPlaceOnBombComplete.
            int k = 0;
            for (int n = 0; n < card->iInEngineer && n < static_cast<int>(eng.size()) && k < 6; ++n)
                c.hWorkers[k++] = eng[n]->GetNameHash();
            for (int n = 0; n < card->iInScientist && n < static_cast<int>(sci.size()) && k < 6; ++n)
                c.hWorkers[k++] = sci[n]->GetNameHash();
            KaGameMessage m;
            c.Encode(m);
            if (s.IsPlaceOnBombComplete(m))
                out.push_back(m);
        }
        for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* card = s.m_BombDeck.GetCard(i);
            // Only bombs the seat has built and not yet tested go on. One card can add both a test
            // and a load, as two separate moves.
            if (card->iOwner != seat || !card->bBuilt || card->bTested)
                continue;
            if (s.CanTestBomb(seat) && card->IsPlutonium())
                out.push_back(Ints(KaGameMessage::PlyrMoveBombTestPick, {seat, card->iId}));
            if (s.CanLoadBomb(seat) && !card->bLoaded && card->iLoadCost <= p->iMoney)
                out.push_back(Ints(KaGameMessage::PlyrMoveBombLoadPick, {seat, card->iId}));
        }
    }

    // Tries undo, restart, bombs, retrieving and placing in that order and falls back on ending
    // the turn, so it always has an answer. It returns one move at a time and is asked again with
    // each new take-turn command.
    bool TakeTurn(const KaGameState& s, int seat, KaGameMessage& move)
    {
        // The count starts afresh when the seat or the round changes. Taking a move back does not
        // clear it, so undoing cannot go on without end within a turn.
        if (m_iTurnSeat != seat || m_iTurnRound != s.m_iRound)
        {
            m_iTurnSeat = seat;
            m_iTurnRound = s.m_iRound;
            m_iUndosThisTurn = 0;
        }
        // Undo and restart share the limit of two. The cheap tests come first, so no random number
        // is drawn when undoing is not possible.
        if (m_iUndosThisTurn < 2 && s.GetUndoCount() >= 2 && Chance(undoPercent))
        {
            ++m_iUndosThisTurn;
            move = SeatMove(KaGameMessage::PlyrMoveUndo, seat);
            return true;
        }
        if (m_iUndosThisTurn < 2 && s.GetUndoCount() >= 2 && Chance(restartPercent))
        {
            ++m_iUndosThisTurn;
            move = SeatMove(KaGameMessage::PlyrMoveRestartTurn, seat);
            return true;
        }
        // Bombs first: they are how a game is won.
        std::vector<KaGameMessage> bombs;
        BombMoves(s, seat, bombs);
        if (!bombs.empty())
        {
            move = bombs[Pick(static_cast<int>(bombs.size()))];
            return true;
        }
        std::vector<KaGameMessage> places;
        MainBoardMoves(s, seat, places);
        BuildingMoves(s, seat, places);
        // Workers come back when nothing can be placed, or in 15 percent of the cases where
        // something can. The roll is skipped when the list is empty.
        if (s.CanRetrieveWorkers(seat) && (places.empty() || Chance(15)))
        {
            move = SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, seat);
            return true;
        }
        if (!places.empty())
        {
            move = places[Pick(static_cast<int>(places.size()))];
            return true;
        }
        move = SeatMove(KaGameMessage::PlyrMoveEndTurn, seat);
        return true;
    }

    // Strikes in about 70 percent of the cases where the rules allow one, otherwise reports that
    // it is done. Targets are searched from seat 1 upwards, so the lowest seat that can be hit is
    // chosen, not a random one.
    bool Airstrike(const KaGameState& s, int seat, KaGameMessage& move)
    {
        const KaGameBitPlayer* a = s.GetPlayer(seat);
        KaCodecPlyrMoveAirstrike c;
        c.iAttackerSeat = seat;
        if (s.CanLaunchAnyAirstrike(seat) && Chance(70))
        {
            for (int t = 1; t <= s.GetNumPlayers(); ++t)
            {
                const KaGameBitPlayer* target = s.GetPlayer(t);
                if (t == seat)
                    continue;
                // Enemy fighters are struck before bombers, and buildings come last, because the
                // bomber branch below needs a target without fighters.
                if (a->iFighters > 0 && target->iFighters > 0)
                {
                    c.iTargetSeat = t;
                    c.bStrikeFighters = true;
                    break;
                }
                if (a->iFighters > 0 && target->iBombers > 0)
                {
                    c.iTargetSeat = t;
                    c.bStrikeBombers = true;
                    break;
                }
                if (a->iBombers > 0 && target->iFighters <= 0)
                    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
                        if (s.m_BuildingDeck.GetCard(i)->iOwner == t)
                        {
                            c.iTargetSeat = t;
                            c.iBuildingId = s.m_BuildingDeck.GetCard(i)->iId;
                            // Leaves only the loop over buildings; the test of iTargetSeat after
                            // it ends the loop over seats.
                            break;
                        }
                if (c.iTargetSeat != -1)
                    break;
            }
        }
        // No target found and no strike wanted look the same here: the seat is still -1, and the
        // answer says the attacker has finished.
        c.bDone = c.iTargetSeat == -1;
        c.Encode(move);
        return true;
    }

    // Picks the seat's first damaged building in deck order, without any random draw. Done is
    // assumed from the start and withdrawn only when such a building is found.
    bool Repair(const KaGameState& s, int seat, KaGameMessage& move)
    {
        KaCodecPlyrMoveRepairPick c;
        c.iSeat = seat;
        c.bDone = true;
        if (s.CanRepairAnyBuilding(seat))
            for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
            {
                const KaGameBitCardBuilding* card = s.m_BuildingDeck.GetCard(i);
                if (card->iOwner == seat && card->iDamage > 0)
                {
                    c.iBuildingId = card->iId;
                    c.bDone = false;
                    break;
                }
            }
        c.Encode(move);
        return true;
    }

    // Chooses evenly among the dealt designs nobody owns yet. An empty offer sends -1, which also
    // keeps Pick from being called with 0.
    bool Design(const KaGameState& s, int seat, KaGameMessage& move)
    {
        std::vector<int> offer;
        for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* card = s.m_BombDeck.GetCard(i);
            if (card->iDealtSlot >= 0 && card->iOwner == -1)
                offer.push_back(card->iId);
        }
        KaCodecPlyrMoveBombDesignPick c;
        c.iSeat = seat;
        c.iBombId = offer.empty() ? -1 : offer[Pick(static_cast<int>(offer.size()))];
        c.Encode(move);
        return true;
    }

    RyRandomFast m_Rng;
    // No seat or round matches -1 at the start, so the first turn sets up the undo count.
    int m_iTurnSeat = -1;
    int m_iTurnRound = -1;
    int m_iUndosThisTurn = 0;
};

// One server state and two client states fed the same forwarded messages; a mover per seat
// answers the commands that the first client applies.
class LockstepGame
{
public:
    LockstepGame(int players, std::uint32_t seed) : m_Client2(0xC2)
    {
        UseShippedTables();
        // All three states need the same seed and the same number of players before the first
        // message, since their digests are compared from then on. The casts give the list a single
        // element type.
        for (KaGameState* s : {static_cast<KaGameState*>(&server), static_cast<KaGameState*>(&client),
                               static_cast<KaGameState*>(&m_Client2)})
        {
            s->SetMasterSeed(seed);
            for (int i = 0; i < players; ++i)
                s->AddPlayerDumb();
        }
        // Each seat gets its own generator, so one player's draws do not shift another's. Seed 7
        // with three players gives 218, 219 and 220; large seeds wrap around as unsigned numbers.
        for (int i = 0; i < players; ++i)
            m_Movers.emplace_back(seed * 31u + static_cast<std::uint32_t>(i) + 1u);
        // Only the server is put into this phase. The clients stay idle and follow through the
        // messages they are given.
        server.m_iPhase = KaGameState::PhaseNewGame;
    }

    // One server call, delivery of what it forwarded, and the movers' answers. Returns false
    // when the states disagree (the first difference is in failure).
    bool Step()
    {
        // Null tells the server that no move is waiting. The pointer refers to the queue's front,
        // so the move may be removed only after the call, and only if it was consumed; otherwise
        // it is offered again in the next step.
        const KaGameMessage* pNext = client.toServer.empty() ? nullptr : &client.toServer.front();
        const std::size_t before = server.sent.size();
        if (server.ServerUpdate(pNext))
            client.toServer.pop_front();
        // Starts at the first message this update added. m refers into server.sent, so nothing in
        // the loop may append to that vector; the clients' own moves go to their separate queues.
        for (std::size_t i = before; i < server.sent.size(); ++i)
        {
            const KaGameMessage& m = server.sent[i];
            stream.push_back(m);
            client.HandleMessage(&m);
            m_Client2.HandleMessage(&m);
            // Checked after each message, so failure names the very message that split the
            // clients.
            const std::string diff = KaGameStateDigest::FirstDifference(client, m_Client2);
            if (!diff.empty())
            {
                failure = "clients differ after message " + std::to_string(stream.size()) + ": " + diff;
                return false;
            }
            const int seat = m.GetInt(0);
            KaGameMessage move;
            // The check relies on the numeric order of the commands: one outside this range gets
            // no answer even if RandomMover knows it. Seats count from 1 and movers from 0. The
            // answer is chosen from the first client's state after it has applied the command; the
            // second client only follows.
            if (m.MsgType >= KaGameMessage::SvrCommandPlyrTakeTurn &&
                m.MsgType <= KaGameMessage::SvrCommandPlyrPickBombDesign && seat >= 1 &&
                seat <= static_cast<int>(m_Movers.size()) && m_Movers[seat - 1].Answer(client, m, move))
                client.toServer.push_back(move);
        }
        // The server is compared only once the whole batch is delivered, because one update can
        // forward several messages and the server may already be ahead of a client that has
        // handled just some of them.
        if (server.sent.size() > before)
        {
            const std::string diff = KaGameStateDigest::FirstDifference(server, client);
            if (!diff.empty())
            {
                failure = "server and client differ after message " + std::to_string(stream.size()) + ": " + diff;
                return false;
            }
        }
        return true;
    }

    // Plays until game over or the step limit; false on a disagreement or a stall.
    bool PlayToEnd(int maxSteps)
    {
        for (int i = 0; i < maxSteps; ++i)
        {
            if (!Step())
                return false;
            // Tested after Step has compared the states, so a game that ends in disagreement still
            // counts as failed.
            if (server.m_iPhase == KaGameState::PhaseGameOver)
                return true;
            if (client.toServer.empty() && server.sent.size() == m_LastSent)
            {
                // A step is idle when no move waits and the server has sent nothing new. Four in a
                // row are allowed, as the server may change phase silently; the fifth ends the
                // run, and progress resets the count.
                if (++m_IdleSteps > 4)
                {
                    failure = "stalled in phase " + std::to_string(server.m_iPhase);
                    return false;
                }
            }
            else
                m_IdleSteps = 0;
            m_LastSent = server.sent.size();
        }
        failure = "no winner within the step limit";
        return false;
    }

    // Lets a test change a mover's settings, such as undoPercent, before play begins.
    std::vector<RandomMover>& Movers() { return m_Movers; }

    ServerState server;
    ClientState client;
    std::vector<KaGameMessage> stream;
    std::string failure;

private:
    ClientState m_Client2;
    std::vector<RandomMover> m_Movers;
    std::size_t m_LastSent = 0;
    int m_IdleSteps = 0;
};
} // namespace rulestest
