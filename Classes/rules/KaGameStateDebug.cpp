// The game state's debug commands: hires and card draws by seat.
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
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

using namespace KaGameStateDetail;

// ------------------------------------------------------------------------------------------------
// Debug commands

void KaGameState::ApplyDebugCommand(const KaGameMessage& msg)
{
    KaCodecDebugCommand c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    // An unknown seat changes nothing. Past this check p and c.iSeat mean the same seat, so the
    // cases use whichever the called method wants.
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
        // HireWorker marks the worker hired, so each pass finds the next one. When the seat runs
        // out early, the remaining passes get null and do nothing.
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
// Matches on iOwner because a permanent worker belongs to a seat before being hired. Takes the
// first match in pool order; null means none is left, and HireWorker accepts that.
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

// Needs no seat: an unhired contract worker is open to whoever hires first, and HireWorker then
// writes the hiring seat into iOwner.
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
    // A seat outside 1..kMaxPlayers keeps seed 0, and the range check also keeps the word lookup
    // inside its table and away from the null entry at index 0.
    std::uint32_t seed = 0;
    if (seat >= 1 && seat <= KaGameState::kMaxPlayers)
        seed = masterSeed ^ RyHashString(kDebugSeatWords[seat]);
    // A local generator, so these draws do not step the state's own m_Rng.
    RyRandomFast rng;
    rng.Seed(seed);
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        auto* card = deck.GetCard(i);
        // Owned cards are skipped before the draw and use up no key. If the first card is owned,
        // the second one gets the first number, so the order shifts as cards are given away.
        if (card->iOwner != -1)
            continue;
        // The keys are signed: a 32-bit draw of 0xFFFFFFFF becomes -1 and sorts ahead of 0.
        const std::int32_t key = static_cast<std::int32_t>(rng.Next());
        out.InsertByPriority(card, key);
    }
}
} // namespace

// The finder's null goes straight into HireWorker, whose false result is dropped, so a seat with
// nobody left to hire keeps its state. The other three hire methods work the same way.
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
    // Skipped cards do not count towards the three, so the walk goes on down the key order until
    // enough are given or the list ends.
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
    // The list is a snapshot of the unowned cards taken before the market changes. Later refills
    // move cards between slots but do not reorder this walk.
    RyList cards;
    CollectByDebugKey(m_BuildingDeck, m_uMasterSeed, seat, cards);
    int given = 0;
    for (RyList::Node* n = cards.First(); n != cards.End() && given < kRandomBuildingCards; n = n->pNext)
    {
        KaGameBitCardBuilding* card = static_cast<KaGameBitCardBuilding*>(n->pItem);
        // Read the slot now: an earlier refill may have moved the card.
        const int slot = card->iMarketSlot;
        card->iOwner = seat;
        // Cleared before the refill below, in the same order as HandleConstruction, so the card no
        // longer claims the slot when the market closes up.
        card->iMarketSlot = -1;
        ++given;
        // A card that was not on offer has slot -1 and leaves no gap to fill.
        if (slot >= 0)
            TakeFromBuildingMarket(slot);
    }
}
