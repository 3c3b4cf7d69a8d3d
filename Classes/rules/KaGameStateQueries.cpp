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
// The null test comes first because the seat number is read from the player; no player means no
// free worker.
bool HasFree(const KaWorkerPool& pool, const KaGameBitPlayer* p, int kind)
{
    return p && pool.HasFreeWorkerOfPlayer(p->iSeat, kind);
}

// Gathers the seat's free workers by kind in one call, so a caller testing several cards can reuse
// the result instead of asking the pool per card. A null player gets default-constructed counts.
KaWorkerPool::FreeCounts FreeOf(const KaWorkerPool& pool, const KaGameBitPlayer* p)
{
    return p ? pool.CountFreeWorkersByKind(p->iSeat) : KaWorkerPool::FreeCounts();
}

// The workers and goods a building card takes, against the seat's free workers counted once.
bool HasResourcesFor(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card, const KaWorkerPool::FreeCounts& free)
{
    // Reads p and card without a null test, so callers must rule out null first. Fixed inputs and
    // free workers are compared here, while the either-or goods are left to CanPayInputOption.
    return p->iMoney >= card->iInMoney && p->iYellowcake >= card->iInCake && p->iUranium >= card->iInUranium &&
           free.any >= card->iInAnyWorker && free.engineers >= card->iInEngineer &&
           free.scientists >= card->iInScientist && KaGameState::CanPayInputOption(p, card);
}

// The bomb version asks for engineers, scientists, uranium and plutonium. Ownership and the built
// and tested flags are not looked at here; CanBuildBomb and AnyBombBuildable test those.
bool HasResourcesFor(const KaGameBitPlayer* p, const KaGameBitCardBomb* card, const KaWorkerPool::FreeCounts& free)
{
    return free.engineers >= card->iInEngineer && free.scientists >= card->iInScientist &&
           p->iUranium >= card->iInUranium && p->iPlutonium >= card->iInPlutonium;
}
} // namespace

// Asks just whether the space exists, is empty and the player has some free worker. Costs and
// required worker kinds are the business of CanClaimLocation.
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
// A location type that is not in the set answers false, the same as an occupied one, so callers
// need no separate lookup test.
bool Unoccupied(const KaBoardLocationSet& set, int type)
{
    const KaGameBitBoardLocation* loc = set.FindByType(type);
    return loc && !loc->bOccupied;
}
} // namespace

// This and the following CanClaim wrappers fix the location type and leave the whole decision to
// CanClaimLocation, so a changed cost or worker rule belongs in that switch.
bool KaGameState::CanClaimRepair(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::Repair, p);
}

bool KaGameState::CanClaimFactoryMoney(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::FactoryMoney, p);
}

bool KaGameState::CanClaimMineMoneyToCake(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::MineMoneyToCake, p);
}

bool KaGameState::CanClaimMineCake(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::MineCake, p);
}

bool KaGameState::CanClaimUniversityHire(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::UniversityHire, p);
}

bool KaGameState::CanClaimDesignBomb(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::DesignBomb, p);
}

bool KaGameState::CanClaimPlant(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::Plant, p);
}

bool KaGameState::CanClaimReactor(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::Reactor, p);
}

bool KaGameState::CanClaimEspionage(const KaGameBitPlayer* p) const
{
    return CanClaimLocation(KaGameBitBoardLocation::Espionage, p);
}

// Counts the free workers itself for a single question. When asking about several locations, count
// once and call the overload that takes the counts. The null test short-circuits before any
// counting.
bool KaGameState::CanClaimLocation(int locationType, const KaGameBitPlayer* p) const
{
    return p && CanClaimLocation(locationType, p, FreeOf(m_WorkerPool, p));
}

// Decides from the counts passed in, which must belong to p and be current: placing or retrieving
// a worker makes them stale.
bool KaGameState::CanClaimLocation(int locationType, const KaGameBitPlayer* p, const KaWorkerPool::FreeCounts& free) const
{
    using L = KaGameBitBoardLocation;
    // The range test precedes the lookup, so a location type taken from outside is rejected before
    // it is used to search.
    if (p == nullptr || locationType < 0 || locationType >= L::kLocationTypeCount ||
        !Unoccupied(m_BoardLocations, locationType))
        return false;
    // Open: unoccupied, and a free worker of any kind to put there.
    const bool open = free.any > 0;
    // Each case adds its own price or worker kind to the common test. With 2 yellowcake, 3 money
    // and one free scientist, Plant and Reactor both pass; with 2 money Plant fails and Reactor
    // still passes.
    switch (locationType)
    {
    case L::Repair:
        return open && p->iMoney >= kRepairLocationCost;
    case L::FactoryCakeToMoney:
        return open && p->iYellowcake >= 3;
    case L::FactoryMoney:
        // Either specialist will do, but a seat whose free workers are all laborers cannot claim
        // this one, so testing open would be too lenient.
        return free.engineers > 0 || free.scientists > 0;
    case L::MineMoneyToCake:
        return open && p->iMoney >= 5;
    case L::MineCake:
        return free.engineers > 0;
    case L::UniversityHire:
        return open && p->iMoney >= 3;
    case L::DesignBomb:
        // Needs both specialists free at the same time, and a design must be available as well.
        return free.engineers > 0 && free.scientists > 0 && m_bBombDesignAvailable;
    case L::Plant:
        return free.scientists > 0 && p->iYellowcake >= 2 && p->iMoney >= 3;
    case L::Reactor:
        return free.scientists > 0 && p->iYellowcake >= 2;
    case L::Espionage:
        return open && p->iMoney >= kEspionageCost;
    default:
        return open;
    }
}

// Tells whether the workers named so far satisfy the location's needs. It checks the worker kinds
// alone, not costs or occupancy, which CanClaimLocation covers.
bool KaGameState::IsPlaceOnMainBoardComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(move);
    WorkerKinds k;
    // Both hashes go into the same WorkerKinds, so the tests below do not depend on which of the
    // two slots holds the engineer or the scientist.
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker1));
    k.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker2));
    const KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(c.iLocationType);
    if (loc == nullptr)
        return false;
    const bool any = k.pLaborer || k.pEngineer || k.pScientist;
    // A place for any worker is satisfied by one worker of whatever kind, so it is settled before
    // the specialist cases.
    if (loc->iInAnyWorker == 1 && any)
        return true;
    if (loc->iInEngineer == 1 && loc->iInScientist == 1 && k.pEngineer && k.pScientist)
        return true;
    // Excludes locations that also want a scientist. With needs of 1 engineer and 1 scientist, an
    // engineer alone fails the pair test above and this one too, so the placement stays
    // unfinished.
    if (loc->iInEngineer == 1 && loc->iInScientist != 1 && k.pEngineer)
        return true;
    // A location that takes an engineer and a scientist is not complete with the scientist alone
    // (that is the first half of the placement).
    if (loc->iInScientist == 1 && loc->iInEngineer != 1 && k.pScientist)
        return true;
    // The option fields are alternatives: one matching specialist is enough, with no need for the
    // other.
    if (loc->iInOptionEngineer == 1 && k.pEngineer)
        return true;
    if (loc->iInOptionScientist == 1 && k.pScientist)
        return true;
    return false;
}

// DesignBomb is the one location accepted here as half filled. A laborer in either slot rules the
// move out. The answer is also true when both specialists are named, so ask
// IsPlaceOnMainBoardComplete first to tell the two states apart.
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
// A tally of workers by kind, starting at zero, used by the partial placement tests to compare
// against a card's specialist places.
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
        // Each test adds 0 or 1. There is no null skip as in FillsNeeds, so the three kind tests
        // must accept a null worker.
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
    // Needs are counted down on local copies. With any 1 and eng 1, two engineers fill eng and
    // then any, giving true. An engineer and a laborer also pass, but two scientists fill any once
    // and leave eng at 1, giving false.
    for (std::size_t i = 0; i < count; ++i)
    {
        const KaGameBitWorker* w = pool.FindWorkerByNameHash(hashes[i]);
        if (w == nullptr)
            continue;
        // A specialist falls through to the any place once its own kind is full. Testing any first
        // could use up an engineer there and leave the engineer place empty.
        if (IsEngineer(w) && eng > 0)
            --eng;
        else if (IsScientist(w) && sci > 0)
            --sci;
        else if (any > 0)
            --any;
    }
    // Workers beyond the needs are ignored, so naming too many does not make the result false.
    return any <= 0 && eng <= 0 && sci <= 0;
}
} // namespace

// Null-tolerant entry to HasResourcesFor, so callers can pass lookup results for an unknown seat
// or card straight in and get false.
bool KaGameState::HasResourcesForBuildingCard(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card) const
{
    if (card == nullptr || p == nullptr)
        return false;
    return HasResourcesFor(p, card, FreeOf(m_WorkerPool, p));
}

// Judges the goods a card lets the player choose between; holding enough of one is sufficient. It
// expects non-null arguments.
bool KaGameState::CanPayInputOption(const KaGameBitPlayer* p, const KaGameBitCardBuilding* card)
{
    // Only the options the card has count: an absent option (0) must not pass for a free one.
    const bool cake = card->iInOptionCake > 0;
    const bool uranium = card->iInOptionUranium > 0;
    // A card with no option at all has nothing to pay here and passes.
    if (!cake && !uranium)
        return true;
    // With options of 3 cake or 1 uranium, a player holding 2 cake and 1 uranium passes through
    // the uranium side. If the card offers cake alone, the same player fails, since uranium is
    // then false.
    return (cake && p->iYellowcake >= card->iInOptionCake) || (uranium && p->iUranium >= card->iInOptionUranium);
}

// Covers resources alone; an unknown seat or card ends as false in HasResourcesForBuildingCard.
bool KaGameState::CanUseBuildingCard(int seat, int cardId) const
{
    return HasResourcesForBuildingCard(GetPlayer(seat), m_BuildingDeck.FindCard(cardId));
}

bool KaGameState::CanUseAnyBuildingCard(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && AnyBuildingCardUsable(*p, nullptr);
}

// For callers that already hold the seat's counts; the result matches the other overload as long
// as those counts are current.
bool KaGameState::CanUseAnyBuildingCard(int seat, const KaWorkerPool::FreeCounts& free) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && AnyBuildingCardUsable(*p, &free);
}

// Shared body of both CanUseAnyBuildingCard overloads. A null pFree means the workers have not
// been counted yet. The search stops at the first usable card.
bool KaGameState::AnyBuildingCardUsable(const KaGameBitPlayer& player, const KaWorkerPool::FreeCounts* pFree) const
{
    const int seat = player.iSeat;
    KaWorkerPool::FreeCounts counted;
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* card = m_BuildingDeck.GetCard(i);
        // Spies use buildings other seats own, never cards still in the market (most cards are
        // in neither, so the owner goes first).
        if (card->iOwner != seat && !(player.iSpyPlacementsLeft > 0 && IsSeatInGame(card->iOwner)))
            continue;
        // An occupied or damaged building cannot be used, whoever owns it.
        if (card->bOccupied || card->iDamage > 0)
            continue;
        // Counting waits until a card passes the cheap tests, then pFree points at the local copy
        // so later cards reuse it. A seat with no candidate card never pays for a count.
        if (pFree == nullptr)
        {
            counted = FreeOf(m_WorkerPool, &player);
            pFree = &counted;
        }
        if (HasResourcesFor(&player, card, *pFree))
            return true;
    }
    return false;
}

// A move is complete when the seat can meet the card's costs and the workers it names fill the
// card's places.
bool KaGameState::IsPlaceOnBuildingComplete(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(move);
    if (!CanUseBuildingCard(c.iSeat, c.iBuildingId))
        return false;
    // The card needs no null test, because CanUseBuildingCard has already failed for an unknown
    // id.
    const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    // The sizeof division gives the number of worker slots, which holds only while hWorkers is a
    // true array in the codec and not a pointer.
    return FillsNeeds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0], card->iInAnyWorker,
                      card->iInEngineer, card->iInScientist);
}

// Tells whether the workers named so far could still grow into a complete placement, so too few
// workers is acceptable and a wrong or surplus kind is not.
bool KaGameState::IsPlaceOnBuildingPartial(const KaGameMessage& move) const
{
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(move);
    if (!CanUseBuildingCard(c.iSeat, c.iBuildingId))
        return false;
    const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    // Such a card can take a worker of whatever kind, so the kinds named so far are not examined.
    if (card->iInAnyWorker != 0)
        return true;
    const KindCount n = CountKinds(m_WorkerPool, c.hWorkers, sizeof c.hWorkers / sizeof c.hWorkers[0]);
    // For a card wanting 2 engineers and 0 scientists, one engineer passes, while a laborer or a
    // scientist fails. Naming no workers also passes.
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

// Adds ownership and state to the resource test: the bomb must belong to the seat and be neither
// built nor tested.
bool KaGameState::CanBuildBomb(int seat, int cardId) const
{
    const KaGameBitCardBomb* card = m_BombDeck.FindCard(cardId);
    return card && !card->bBuilt && !card->bTested && card->iOwner == seat && HasResourcesForBomb(seat, cardId);
}

bool KaGameState::CanBuildAnyBomb(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && AnyBombBuildable(*p, nullptr);
}

bool KaGameState::CanBuildAnyBomb(int seat, const KaWorkerPool::FreeCounts& free) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && AnyBombBuildable(*p, &free);
}

// Works like AnyBuildingCardUsable, with the count delayed until a candidate turns up, but spies
// play no part: the bomb must be the seat's own.
bool KaGameState::AnyBombBuildable(const KaGameBitPlayer& player, const KaWorkerPool::FreeCounts* pFree) const
{
    KaWorkerPool::FreeCounts counted;
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* card = m_BombDeck.GetCard(i);
        if (card->bBuilt || card->bTested || card->iOwner != player.iSeat)
            continue;
        if (pFree == nullptr)
        {
            counted = FreeOf(m_WorkerPool, &player);
            pFree = &counted;
        }
        if (HasResourcesFor(&player, card, *pFree))
            return true;
    }
    return false;
}

// Bombs have no place for an arbitrary worker, so the any need is passed as 0 and a named laborer
// fills nothing.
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
    // Upper limits, not equalities: a bomb wanting 2 engineers and 1 scientist accepts one
    // engineer as a start but refuses two scientists.
    return n.laborers == 0 && n.engineers <= card->iInEngineer && n.scientists <= card->iInScientist;
}

// A seat already holding an implosion token cannot test again. Otherwise it needs a built,
// untested plutonium bomb of its own.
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

// Needs at least one bomber and one built bomb, neither tested nor loaded, whose load cost the
// seat can pay. One affordable bomb is enough, even if others cost more.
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
        // An id of -1 means the worker is not at that kind of place, so one id other than -1 among
        // the three puts the worker out.
        if (w->iOwner == seat && (w->iBoardLocationId != -1 || w->iBuildingId != -1 || w->iBombId != -1))
            return true;
    }
    return false;
}

// Retrieval needs the right to place and is refused once the bomb action is done. It also needs a
// worker out, since otherwise there is nothing to bring back.
bool KaGameState::CanRetrieveWorkers(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    return p && p->bMayPlace && !p->bBombActionDone && HasWorkersOut(seat);
}

bool KaGameState::CanRepairAnyBuilding(int seat) const
{
    const KaGameBitPlayer* p = GetPlayer(seat);
    // The order matters: the player and the repair ordinal are checked before the next price is
    // requested, so no price is asked for once the ordinal has passed 3.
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

// Looks for one legal target among the other seats. It answers for the seat as a whole and does
// not say which target or aircraft.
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
        // Fighters can strike a seat that has aircraft of either kind, so 1 fighter against a seat
        // with just bombers is enough.
        if (p->iFighters > 0 && (other->iFighters > 0 || other->iBombers > 0))
            return true;
        // Bombers reach buildings only where the owner has no fighters left. With 2 bombers and no
        // fighters, a seat with 1 fighter is out of reach, while one with 0 fighters and a
        // building is a target.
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
    // Indexed directly by seat number, which starts at 1, hence the extra element; slot 0 stays
    // unused.
    int sums[kMaxPlayers + 1] = {};
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        // The owner range test also protects the array, as it keeps ownerless or out-of-range
        // cards from indexing sums. Tested bombs score nothing here.
        if (!c->bBuilt || c->bTested || c->iOwner < 1 || c->iOwner > kMaxPlayers)
            continue;
        // The high value needs both a plutonium bomb and an owner holding an implosion token. With
        // low 10 and high 20, the bomb gives 20 to a token holder and 10 otherwise, plus
        // kLoadPoints if loaded.
        const bool high = c->IsPlutonium() && m_ImplosionTokens.FindHeldBy(c->iOwner) != nullptr;
        sums[c->iOwner] += high ? c->iOutPointsHigh : c->iOutPointsLow;
        if (c->bLoaded)
            sums[c->iOwner] += kLoadPoints;
    }
    for (RyList::Node* n = m_ImplosionTokens.List.First(); n != m_ImplosionTokens.List.End(); n = n->pNext)
    {
        const KaGameBitImplosionToken* t = static_cast<const KaGameBitImplosionToken*>(n->pItem);
        // Tokens without a holder in the seat range are skipped. A held token adds its own value
        // on top of raising the plutonium bombs.
        if (t->iHolder >= 1 && t->iHolder <= kMaxPlayers)
            sums[t->iHolder] += t->iValue;
    }
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        // Writes the sum even when it is 0, so a seat that lost its points does not keep an old
        // score.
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

// The target falls as seats are added, from 70 with two players to 45 with five.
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

// Returns the lowest-numbered seat that has reached the target, not the highest score. With three
// players the target is 60, so seat 2 on 62 is returned ahead of seat 3 on 65. Null means no seat
// has reached it.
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
