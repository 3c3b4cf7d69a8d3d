// The game state's rules queries (what a seat may do now) and scoring.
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
// Rules queries: main board

namespace
{
bool HasFree(const KaWorkerPool& pool, const KaGameBitPlayer* p, int kind)
{
    return p && pool.HasFreeWorkerOfPlayer(p->iSeat, kind);
}

KaWorkerPool::FreeCounts FreeOf(const KaWorkerPool& pool, const KaGameBitPlayer* p)
{
    return p ? pool.CountFreeWorkersByKind(p->iSeat) : KaWorkerPool::FreeCounts();
}

// The workers and goods a building card takes, against the seat's free workers counted once.
bool HasResourcesFor(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card, const KaWorkerPool::FreeCounts& free)
{
    return p->iMoney >= card->iInMoney && p->iYellowcake >= card->iInCake && p->iUranium >= card->iInUranium &&
           free.any >= card->iInAnyWorker && free.engineers >= card->iInEngineer &&
           free.scientists >= card->iInScientist && KaGameState::CanPayInputOption(p, card);
}

bool HasResourcesFor(const KaGameBitPlayer* p, const KaGameBitCardBomb* card, const KaWorkerPool::FreeCounts& free)
{
    return free.engineers >= card->iInEngineer && free.scientists >= card->iInScientist &&
           p->iUranium >= card->iInUranium && p->iPlutonium >= card->iInPlutonium;
}
} // namespace

bool KaGameState::IsMainBoardLocationOpen(int locationType, const KaGameBitPlayer* pPlayer) const
{
    const KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(locationType);
    return loc && !loc->bOccupied && HasFree(m_WorkerPool, pPlayer, KaWorkerPool::kAnyKind);
}

bool KaGameState::CanPlaceOnMainBoard(const KaGameBitPlayer* pPlayer) const
{
    return pPlayer && pPlayer->bMayPlace && HasFree(m_WorkerPool, pPlayer, KaWorkerPool::kAnyKind);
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
    if (!Unoccupied(m_BoardLocations, KaGameBitBoardLocation::FactoryMoney))
        return false;
    const KaWorkerPool::FreeCounts free = FreeOf(m_WorkerPool, p);
    return free.engineers > 0 || free.scientists > 0;
}

bool KaGameState::CanClaimMineMoneyToCake(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::MineMoneyToCake, p) && p->iMoney >= 5;
}

bool KaGameState::CanClaimMineCake(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::MineCake) &&
           HasFree(m_WorkerPool, p, KaGameBitWorker::KindEngineer);
}

bool KaGameState::CanClaimUniversityHire(const KaGameBitPlayer* p) const
{
    return IsMainBoardLocationOpen(KaGameBitBoardLocation::UniversityHire, p) && p->iMoney >= 3;
}

bool KaGameState::CanClaimDesignBomb(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::DesignBomb) &&
           HasFree(m_WorkerPool, p, KaGameBitWorker::KindEngineer) &&
           HasFree(m_WorkerPool, p, KaGameBitWorker::KindScientist) && m_bBombDesignAvailable;
}

bool KaGameState::CanClaimPlant(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::Plant) &&
           HasFree(m_WorkerPool, p, KaGameBitWorker::KindScientist) && p->iYellowcake >= 2 && p->iMoney >= 3;
}

bool KaGameState::CanClaimReactor(const KaGameBitPlayer* p) const
{
    return Unoccupied(m_BoardLocations, KaGameBitBoardLocation::Reactor) &&
           HasFree(m_WorkerPool, p, KaGameBitWorker::KindScientist) && p->iYellowcake >= 2;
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

// Whether the named workers fill a card's needs: engineers and scientists take their own places
// first, anyone else a place for any worker (unknown hashes fill nothing).
bool FillsNeeds(const KaWorkerPool& pool, const std::uint32_t* hashes, std::size_t count, int any, int eng, int sci)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const KaGameBitWorker* w = pool.FindWorkerByNameHash(hashes[i]);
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
} // namespace

bool KaGameState::HasResourcesForBuildingCard(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card) const
{
    if (card == nullptr || p == nullptr)
        return false;
    return HasResourcesFor(p, card, FreeOf(m_WorkerPool, p));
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
    // The seat's free workers are counted once, when the first usable card needs them.
    KaWorkerPool::FreeCounts free;
    bool counted = false;
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* card = m_BuildingDeck.GetCard(i);
        if (card->bOccupied || card->iDamage > 0)
            continue;
        // Spies use buildings other seats own, never cards still in the market.
        if (card->iOwner != seat && !(IsSeatInGame(card->iOwner) && p->iSpyPlacementsLeft > 0))
            continue;
        if (!counted)
        {
            free = FreeOf(m_WorkerPool, p);
            counted = true;
        }
        if (HasResourcesFor(p, card, free))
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
    return FillsNeeds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0], card->iInAnyWorker,
                      card->iInEngineer, card->iInScientist);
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
    return HasResourcesFor(p, card, FreeOf(m_WorkerPool, p));
}

bool KaGameState::CanBuildBomb(int seat, int cardId) const
{
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(cardId);
    return card && !card->bBuilt && !card->bTested && card->iOwner == seat && HasResourcesForBomb(seat, cardId);
}

bool KaGameState::CanBuildAnyBomb(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr)
        return false;
    KaWorkerPool::FreeCounts free;
    bool counted = false;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* card = m_BombDeck.GetCard(i);
        if (card->bBuilt || card->bTested || card->iOwner != seat)
            continue;
        if (!counted)
        {
            free = FreeOf(m_WorkerPool, p);
            counted = true;
        }
        if (HasResourcesFor(p, card, free))
            return true;
    }
    return false;
}

bool KaGameState::IsPlaceOnBombComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBomb c;
    c.Decode(move);
    if (!CanBuildBomb(c.iSeat, c.iBombId))
        return false;
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    return FillsNeeds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0], 0, card->iInEngineer,
                      card->iInScientist);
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
