// The heuristic playout player.
#include "KaGameBitPlayerMctsHeuristic.h"

#include "BoRandomPoolPicker.h"
#include "KaCodec.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"

using L = KaGameBitBoardLocation;
using W = KaGameBitWorker;

namespace
{
// Indexed by the number of buildings the seat owns, so an index must stay below 10;
// ChooseMainBoardLocation tests that first and adds nothing for a seat with ten or more. The
// falling values make construction most attractive to a seat with few buildings.
constexpr int kConstructionBonusByBuildings[10] = {500, 400, 300, 200, 100, 50, 50, 50, 50, 50};
} // namespace

// SelectBombDesign asks this to decide whether a plutonium design is worth its high or its low
// points.
bool KaGameBitPlayerMctsHeuristic::HoldsToken() const
{
    return pGameState->m_ImplosionTokens.FindHeldBy(iSeat) != nullptr;
}

int KaGameBitPlayerMctsHeuristic::HiredCount(int kind) const
{
    return pGameState->m_WorkerPool.CountHiredWorkersOfKind(iSeat, kind);
}

void KaGameBitPlayerMctsHeuristic::Update(float dt)
{
    // Only the bonus-worker request is answered differently from the base policy. The return keeps
    // the base Update from running in the same step, after SendEncoded has already set the state
    // to idle.
    if (pGameState && iState == StateBonusWorker)
    {
        KaCodecPlyrMoveBonusWorkerPick codec;
        codec.iSeat = iSeat;
        // The generator must exceed 0.9 for an engineer, so about nine picks in ten are
        // scientists.
        codec.iWorkerKind = Rng().NextFloat() > 0.9f ? W::KindEngineer : W::KindScientist;
        SendEncoded(codec, StateIdle);
        return;
    }
    KaGameBitPlayerMcts::Update(dt);
}

// The weight of taking workers back grows with the share of owned buildings that cannot be used
// now, because they are occupied, damaged or beyond the seat's resources. TakeTurn sets it against
// fixed weights of 5 to 500.
int KaGameBitPlayerMctsHeuristic::RetrieveWorkersWeight() const
{
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    int owned = 0;
    int usable = 0;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* c = deck.GetCard(i);
        if (c->iOwner != iSeat)
            continue;
        ++owned;
        if (!c->bOccupied && c->iDamage <= 0 && pGameState->HasResourcesForBuildingCard(this, c))
            ++usable;
    }
    // A seat with one or two buildings would swing between extreme shares, so it gets the minimum
    // weight. The test also keeps the division below from meeting a zero count.
    if (owned < 3)
        return 1;
    // With 4 buildings owned and 1 usable this gives 10000 - 0.25 * 9999, cut to 7500. All usable
    // gives 1 and none usable gives 10000, which outweighs the other turn actions together.
    const float w = 10000.0f - (static_cast<float>(usable) / static_cast<float>(owned)) * 9999.0f;
    return static_cast<int>(w);
}

// Returns the built bomb whose test leaves the seat best off, or null when testing does not pay.
// It compares two totals: all built bombs at their low points, against the free token's value plus
// every other built bomb at its high points.
KaGameBitCardBomb* KaGameBitPlayerMctsHeuristic::ShouldTestBomb() const
{
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    KaGameBitCardBomb* cards[15];
    int n = 0;
    for (int i = 0; i < deck.GetCount() && n < 15; ++i)
    {
        KaGameBitCardBomb* c = deck.GetCard(i);
        if (c->iOwner == iSeat && c->bBuilt)
        {
            // One tested bomb is enough to rule out another test, whatever the remaining cards are
            // worth.
            if (c->bTested)
                return nullptr;
            cards[n++] = c;
        }
    }
    if (n == 0)
        return nullptr;
    int lowSum = 0;
    int highSum = 0;
    for (int i = 0; i < n; ++i)
    {
        // A loaded bomb counts 5 more on both sides of the comparison, so the same bonus must be
        // taken off again below for the bomb being given up.
        const int bonus = cards[i]->bLoaded ? 5 : 0;
        lowSum += cards[i]->iOutPointsLow + bonus;
        highSum += cards[i]->iOutPointsHigh + bonus;
    }
    const KaGameBitImplosionToken* token = pGameState->m_ImplosionTokens.FindHighestFreeToken();
    // With no free token left the test brings only the rise from low to high points.
    const int t = token ? token->iValue : 0;
    KaGameBitCardBomb* best = nullptr;
    int bestValue = 0;
    for (int i = 0; i < n; ++i)
    {
        // Only a plutonium bomb can be tested: keeping a uranium one would send a test the rules
        // ignore, and the turn would ask for the same move for ever.
        if (!cards[i]->IsPlutonium())
            continue;
        // Take bombs A (low 10, high 20) and B (low 8, high 14), both plutonium and unloaded, with
        // a token of 6. Testing A gives 6 + 34 - 20 = 20 and testing B gives 6 + 34 - 14 = 26, so
        // B is kept. The low sum is 18, so B is returned. On equal values the earlier card stays.
        const int value = t + highSum - (cards[i]->iOutPointsHigh + (cards[i]->bLoaded ? 5 : 0));
        if (value > bestValue)
        {
            bestValue = value;
            best = cards[i];
        }
    }
    return best && bestValue >= lowSum ? best : nullptr;
}

// Collects the actions open to the seat in a weighted pool, draws one and runs it. The same
// free-worker counts serve the queries here and are handed on to the action, so nothing may
// reserve a worker before the draw.
void KaGameBitPlayerMctsHeuristic::TakeTurn()
{
    const KaGameState& s = *pGameState;
    // Every query of this decision reads the same free workers: counted once.
    const KaWorkerPool::FreeCounts free = s.m_WorkerPool.CountFreeWorkersByKind(iSeat);
    BoRandomPoolPicker pool;
    // Shared by both branches below. Each bomb action weighs 500, far above a placement, so an
    // open one is usually taken: against main board 150 and building 5 a single bomb action is
    // drawn in 500 of 655 cases.
    auto bombActions = [&]() {
        if (s.CanBuildAnyBomb(iSeat, free))
            pool.AddValueInt(ActionBomb, 500);
        if (s.CanLoadBomb(iSeat))
            pool.AddValueInt(ActionLoad, 500);
        // The rules must allow a test and ShouldTestBomb must find one that pays; TestBomb relies
        // on this to find the same card again.
        if (s.CanTestBomb(iSeat) && ShouldTestBomb())
            pool.AddValueInt(ActionTest, 500);
    };
    if (bMayPlace)
    {
        // May place (tested above) and a free worker: CanPlaceOnMainBoard.
        if (free.any > 0)
        {
            // With free workers left, the main board is preferred 150 to 5 over the seat's own
            // buildings. Once no worker is free the building weight rises to 50, as it no longer
            // competes with a placement.
            pool.AddValueInt(ActionMainBoard, 150);
            if (s.CanUseAnyBuildingCard(iSeat, free))
                pool.AddValueInt(ActionBuilding, 5);
        }
        else if (s.CanUseAnyBuildingCard(iSeat, free))
        {
            pool.AddValueInt(ActionBuilding, 50);
        }
        bombActions();
        // Taking workers back is offered only before a bomb action in this turn and when some are
        // out.
        if (!bBombActionDone && free.out > 0)
            pool.AddValueInt(ActionRetrieve, RetrieveWorkersWeight());
    }
    else
    {
        if (!bRetrieved)
        {
            if (s.CanUseAnyBuildingCard(iSeat, free))
                pool.AddValueInt(ActionBuilding, 50);
            bombActions();
        }
        // Ending the turn enters only an empty pool, so in this branch a usable building or bomb
        // action is taken first.
        if (pool.GetTotalWeight() == 0)
            pool.AddValueInt(ActionEndTurn, 5);
    }
    // The pool can still be empty here when the seat may place but has no action open; ending the
    // turn keeps the draw from running on no entries.
    if (pool.GetTotalWeight() == 0)
        EndTurn();
    else
        RunActionCounted(pool.PickValue(&Rng()), free);
}

// Runs the search of ShouldTestBomb again instead of passing the card from TakeTurn. If no test
// pays, the base policy answers, so the request still gets a move.
void KaGameBitPlayerMctsHeuristic::TestBomb()
{
    const KaGameBitCardBomb* card = ShouldTestBomb();
    if (!card)
    {
        KaGameBitPlayerMcts::TestBomb();
        return;
    }
    KaCodecPlyrMoveBombTestPick codec;
    codec.iSeat = iSeat;
    codec.iBombId = card->iId;
    SendEncoded(codec, StateIdle);
}

int KaGameBitPlayerMctsHeuristic::CountDamagedBuildings() const
{
    int n = 0;
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
        if (deck.GetCard(i)->iOwner == iSeat && deck.GetCard(i)->iDamage >= 1)
            ++n;
    return n;
}

// Counts every building of the seat, including occupied and damaged ones, so the sums show what
// the seat could produce and not what it can produce now. Both results are reset first.
void KaGameBitPlayerMctsHeuristic::SumMaterialOutputs(int& uranium, int& plutonium) const
{
    uranium = 0;
    plutonium = 0;
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
        if (deck.GetCard(i)->iOwner == iSeat)
        {
            uranium += deck.GetCard(i)->iOutUranium;
            plutonium += deck.GetCard(i)->iOutPlutonium;
        }
}

// Adds up the full cost of the seat's bombs that are neither built nor tested. Material already in
// stock is not subtracted.
void KaGameBitPlayerMctsHeuristic::SumBombMaterialNeeds(int& uranium, int& plutonium) const
{
    uranium = 0;
    plutonium = 0;
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = deck.GetCard(i);
        if (c->iOwner == iSeat && !c->bBuilt && !c->bTested)
        {
            uranium += c->iInUranium;
            plutonium += c->iInPlutonium;
        }
    }
}

// Adds the workers asked for by the seat's buildings and its unbuilt, untested bombs. The two
// flags affect buildings only: with both true the result is the long-term demand, with both false
// it is what could be staffed now.
void KaGameBitPlayerMctsHeuristic::SumWorkerDemand(int& engineers, int& scientists, bool includeUsed,
                                                   bool includeDamaged) const
{
    engineers = 0;
    scientists = 0;
    const KaCardDeckBuildings& buildings = pGameState->m_BuildingDeck;
    for (int i = 0; i < buildings.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* c = buildings.GetCard(i);
        if (c->iOwner != iSeat || (c->bOccupied && !includeUsed) || (c->iDamage > 0 && !includeDamaged))
            continue;
        engineers += c->iInEngineer;
        scientists += c->iInScientist;
    }
    const KaCardDeckBombs& bombs = pGameState->m_BombDeck;
    for (int i = 0; i < bombs.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = bombs.GetCard(i);
        if (c->iOwner == iSeat && !c->bBuilt && !c->bTested)
        {
            engineers += c->iInEngineer;
            scientists += c->iInScientist;
        }
    }
}

// Compares hired workers per worker demanded. With 3 engineers for a demand of 2 (1.5) and 2
// scientists for a demand of 4 (0.5) the result is 0, engineers being plentiful.
int KaGameBitPlayerMctsHeuristic::ChooseWorkerKindByDemand() const
{
    int e = 0;
    int s = 0;
    SumWorkerDemand(e, s, true, true);
    // The division is in floats, so a demand of zero gives infinity, or not-a-number when no
    // worker of the kind is hired either. A comparison with not-a-number is false, and the result
    // is then 2.
    const float rE = static_cast<float>(HiredCount(W::KindEngineer)) / static_cast<float>(e);
    const float rS = static_cast<float>(HiredCount(W::KindScientist)) / static_cast<float>(s);
    return rE > rS ? 0 : 2;
}

// The same ratio for a choice at hand: only free workers count, against buildings that are neither
// occupied nor damaged.
int KaGameBitPlayerMctsHeuristic::ChooseFreeWorkerKindByDemand() const
{
    int e = 0;
    int s = 0;
    SumWorkerDemand(e, s, false, false);
    const float rE = static_cast<float>(CountFree(W::KindEngineer)) / static_cast<float>(e);
    const float rS = static_cast<float>(CountFree(W::KindScientist)) / static_cast<float>(s);
    return rE > rS ? 0 : 2;
}

KaGameBitWorker* KaGameBitPlayerMctsHeuristic::PickAnyWorker()
{
    // Laborers go first, which saves engineers and scientists for the places that ask for them.
    if (KaGameBitWorker* w = TakeFirstFree(W::KindLaborer))
        return w;
    const bool engineer = HasFree(W::KindEngineer);
    const bool scientist = HasFree(W::KindScientist);
    // With both skilled kinds free, the one more plentiful against present demand is spent.
    // Otherwise the kind at hand is taken, and with neither free the scientist scan returns null.
    if (engineer && scientist)
        return TakeFirstFree(ChooseFreeWorkerKindByDemand() == 2 ? W::KindScientist : W::KindEngineer);
    return engineer ? TakeFirstFree(W::KindEngineer) : TakeFirstFree(W::KindScientist);
}

// Passing false asks for the seat's own workers instead of contract ones, here and for scientists
// below.
KaGameBitWorker* KaGameBitPlayerMctsHeuristic::PickEngineerToHire() { return PickToHire(W::KindEngineer, false); }
KaGameBitWorker* KaGameBitPlayerMctsHeuristic::PickScientistToHire() { return PickToHire(W::KindScientist, false); }

// Weighs each market card the seat can get and draws one by weight, or returns null when none
// qualifies. Workers are weighted while the seat has fewer than 4 of a kind, cheap slots are
// favoured, and from round 21 material that suits the unbuilt bombs counts too.
KaGameBitCardBuilding* KaGameBitPlayerMctsHeuristic::ChooseBuildingToConstructByNeed()
{
    const KaGameState& gs = *pGameState;
    const int e = HiredCount(W::KindEngineer);
    const int s = HiredCount(W::KindScientist);
    int nU = 0;
    int nPu = 0;
    for (int i = 0; i < gs.m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* b = gs.m_BombDeck.GetCard(i);
        if (b->iOwner == iSeat && !b->bBuilt && !b->bTested)
            (b->IsPlutonium() ? nPu : nU)++;
    }
    const FreeCounts free = CountFreeWorkers();
    const bool freeEngineer = free.engineers > 0;
    BoRandomPoolPicker pool;
    for (int i = 0; i < gs.m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding& c = *gs.m_BuildingDeck.GetCard(i);
        const int slot = c.iMarketSlot;
        if (slot < 0 || slot > 6)
            continue;
        // Slots 0 and 1 are open to a seat short of money if it has a free engineer.
        // PlaceOnMainBoard must then send an engineer for that card.
        if (!(iMoney >= kMarketPrices[slot] || (slot <= 1 && freeEngineer)))
            continue;
        int weight = 0;
        if (s < 4)
            weight += (c.iOutScientist + c.iOutOptionScientist) * 200;
        if (e < 4)
            weight += (c.iOutEngineer + c.iOutOptionEngineer) * 200;
        // Each step toward slot 0 is worth 50. With 2 scientists hired, a card in slot 2 that
        // gives 1 scientist scores 200 + 200 in round 15; in round 5 the next term adds 100,
        // making 500.
        weight += (6 - slot) * 50;
        if (slot == 0)
            weight += gs.m_iBribePile * 25;
        if (gs.m_iRound <= 10)
            weight += ((c.iOutEngineer + c.iOutScientist + c.iOutOptionScientist + c.iOutOptionEngineer) * 10 - c.iOutCake) * 10;
        if (gs.m_iRound >= 21)
        {
            if (e < 4)
                weight += (c.iOutEngineer + c.iOutOptionEngineer) * 250;
            if (s < 4)
                weight += (c.iOutScientist + c.iOutOptionScientist) * 250;
            weight += (c.iOutUranium * nU + c.iOutPlutonium * nPu + c.iOutCake) * 15;
        }
        if (CanPayBuilding(c, free))
            weight += 75;
        // The early-round term subtracts 10 for each yellowcake, so a weight can fall below zero.
        // In round 5, a slot 6 card giving 3 cake and no workers has -30 and is left out, unless
        // CanPayBuilding lifts it to 45.
        if (weight > 0)
            pool.AddValueInt(c.iId, weight);
    }
    if (pool.GetTotalWeight() == 0)
        return nullptr;
    return gs.m_BuildingDeck.FindCard(pool.PickValue(&Rng()));
}

// Gives each main-board location that can be claimed a weight from the seat's stocks, workers and
// the round, then draws one. It must run before any worker is reserved, since the counts it uses
// describe the seat before the placement.
int KaGameBitPlayerMctsHeuristic::ChooseMainBoardLocation()
{
    const KaGameState& s = *pGameState;
    // The seat's free workers, counted once for every location's claim.
    const KaWorkerPool::FreeCounts free = CountFreeByKind();
    auto claimable = [&](int type) { return s.CanClaimLocation(type, this, free); };
    const int round = s.m_iRound;
    const bool late = round >= 11;
    const int engineers = HiredCount(W::KindEngineer);
    const int scientists = HiredCount(W::KindScientist);
    int needU = 0;
    int needPu = 0;
    SumBombMaterialNeeds(needU, needPu);
    int owned = 0;
    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
        if (s.m_BuildingDeck.GetCard(i)->iOwner == iSeat)
            ++owned;

    BoRandomPoolPicker pool;
    auto add = [&](int type, bool condition, int weight) {
        // Entries with a weight of zero are dropped, which the halved airstrike weights below
        // depend on.
        if (condition && weight > 0)
            pool.AddValueInt(type, weight);
    };
    // Construction needs only a free worker, so the pool is not empty while the seat has one. With
    // no buildings in round 5 its weight is 100 + 500 + 200 = 800; with 4 buildings in round 12 it
    // is 100 + 100 = 200.
    add(L::Construction, free.any > 0,
        100 + (owned < 10 ? kConstructionBonusByBuildings[owned] : 0) + (round <= 10 ? 200 : 0));
    add(L::FactoryFighters, claimable(L::FactoryFighters), late && iFighters < 5 ? 100 : 10);
    add(L::FactoryBombers, claimable(L::FactoryBombers), late && iBombers < 5 ? 100 : 10);
    add(L::FactoryCakeToMoney, claimable(L::FactoryCakeToMoney), iMoney < 10 ? 100 : 10);
    add(L::FactoryMoneyShared, claimable(L::FactoryMoneyShared), iMoney < 10 ? 100 : 10);
    add(L::FactoryMoney, claimable(L::FactoryMoney), iMoney < 10 ? 100 : 10);
    add(L::MineMoneyToCake, claimable(L::MineMoneyToCake), late && iYellowcake < 10 ? 100 : 10);
    add(L::MineCakeShared, claimable(L::MineCakeShared), late && iYellowcake < 10 ? 100 : 10);
    add(L::MineCake, claimable(L::MineCake), late && iYellowcake < 10 ? 100 : 10);
    add(L::Reactor, claimable(L::Reactor), needPu >= 5 ? 100 : 10);
    add(L::Plant, claimable(L::Plant), needU >= 5 ? 100 : 10);
    add(L::UniversityLaborers, claimable(L::UniversityLaborers), 10);
    {
        // With 2 engineers and 3 scientists in round 12 the weight is 300 + 100 + 250 = 650. The
        // scientist entry below mirrors this rule.
        int w = engineers < 4 ? 300 : 100;
        if (engineers < scientists)
            w += 100;
        if (late && engineers < 4)
            w += 250;
        add(L::UniversityEngineer, claimable(L::UniversityEngineer), w);
    }
    {
        int w = scientists < 4 ? 300 : 100;
        if (scientists < engineers)
            w += 100;
        if (late && scientists < 4)
            w += 250;
        add(L::UniversityScientist, claimable(L::UniversityScientist), w);
    }
    {
        const bool engOpen = claimable(L::UniversityEngineer);
        const bool sciOpen = claimable(L::UniversityScientist);
        // This location gains weight when the direct place for a scarce kind is closed, and again
        // from round 11 when the seat has none of that kind. Otherwise it stays at 1.
        int w = ((!engOpen && engineers < 4) || (!sciOpen && scientists < 4)) ? 100 : 1;
        if (late && ((engineers == 0 && !engOpen) || (scientists == 0 && !sciOpen)))
            w += 250;
        add(L::UniversityHire, claimable(L::UniversityHire), w);
    }
    {
        // When both strike places are open they share the weight: 6 fighters give 50 each, or 100
        // for a single open one.
        const int strike = iFighters >= 6 ? 100 : (iFighters >= 1 ? 10 : 1);
        const bool open1 = claimable(L::Airstrike1);
        const bool open2 = claimable(L::Airstrike2);
        // With no fighters and both open, neither airstrike location is offered.
        const bool offer = !(iFighters == 0 && open1 && open2);
        add(L::Airstrike1, offer && open1, open2 ? strike / 2 : strike);
        add(L::Airstrike2, offer && open2, open1 ? strike / 2 : strike);
    }
    {
        const int damaged = CountDamagedBuildings();
        const int w = damaged == 0 ? 1 : damaged == 1 ? 50 : damaged == 2 ? 100 : damaged <= 4 ? 150 : 300;
        add(L::Repair, claimable(L::Repair), w);
    }
    add(L::Espionage, claimable(L::Espionage), 100);
    {
        int w = round <= 11 ? 1 : 101;
        // From round 22 a seat that cannot build any bomb gets 401 here instead of 101, pushing it
        // toward a new design.
        if (round >= 22 && !s.CanBuildAnyBomb(iSeat, free))
            w += 300;
        add(L::DesignBomb, claimable(L::DesignBomb), w);
    }
    return pool.PickValue(&Rng());
}

// Chooses the location first, then the building, and reserves workers last. Only construction
// picks its worker here; for the other locations PlaceWorkersAndSend finds them.
void KaGameBitPlayerMctsHeuristic::PlaceOnMainBoard()
{
    const int type = ChooseMainBoardLocation();
    KaGameBitWorker* w1 = nullptr;
    int choice = -1;
    if (type == L::Construction)
    {
        const KaGameBitCardBuilding* card = ChooseBuildingToConstructByNeed();
        if (card)
        {
            choice = card->iId;
            if (card->iMarketSlot == 0 || card->iMarketSlot == 1)
            {
                const float f = Rng().NextFloat();
                // An engineer is required when money is short of the slot's price. With enough
                // money one is sent in about half the cases, which leaves both ways of taking the
                // card in the playouts.
                if (iMoney < kMarketPrices[card->iMarketSlot] || f < 0.5f)
                    w1 = PickEngineer();
            }
        }
        // Covers a dearer slot, a lost coin toss, no engineer found and no card chosen; in the
        // last case the choice sent stays -1.
        if (!w1)
            w1 = PickAnyWorker();
    }
    PlaceWorkersAndSend(type, w1, choice);
}

// A result of 0 means engineers are plentiful: the factory then spends an engineer, while the hire
// choice below goes for a scientist.
bool KaGameBitPlayerMctsHeuristic::PreferEngineerForFactory() { return ChooseFreeWorkerKindByDemand() == 0; }
bool KaGameBitPlayerMctsHeuristic::PreferScientistHire() { return ChooseWorkerKindByDemand() == 0; }

// Values each dealt design by its points and by how well the seat can supply its material, sorts
// them, and draws one with extra weight for a higher rank.
void KaGameBitPlayerMctsHeuristic::SelectBombDesign()
{
    const KaGameState& gs = *pGameState;
    int uOut = 0;
    int puOut = 0;
    SumMaterialOutputs(uOut, puOut);
    const bool token = HoldsToken();
    struct Design
    {
        int id;
        int value;
    };
    Design sorted[kMaxBombCandidates];
    int n = 0;
    for (int i = 0; i < gs.m_BombDeck.GetCount() && n < kMaxBombCandidates; ++i)
    {
        const KaGameBitCardBomb& c = *gs.m_BombDeck.GetCard(i);
        if (c.iDealtSlot == -1)
            continue;
        float value = static_cast<float>(c.IsPlutonium() && token ? c.iOutPointsHigh : c.iOutPointsLow);
        if (c.iInUranium > 0)
        {
            // The two stock bonuses add up. A uranium design with 12 low points that needs 4, for
            // a seat holding 5 and producing 2, is worth 12 + 10 + 20 + 10 = 52.
            if (iUranium > 0)
                value += 10.0f;
            if (iUranium >= c.iInUranium)
                value += 20.0f;
            value += 5.0f * static_cast<float>(uOut);
        }
        if (c.iInPlutonium > 0)
        {
            if (iPlutonium > 0)
                value += 10.0f;
            if (iPlutonium >= c.iInPlutonium)
                value += 20.0f;
            value += 5.0f * static_cast<float>(puOut);
        }
        const Design d{c.iId, static_cast<int>(value)};
        // Ascending by value; a new one goes after those of equal or lower value.
        int at = n;
        while (at > 0 && sorted[at - 1].value > d.value)
        {
            sorted[at] = sorted[at - 1];
            --at;
        }
        sorted[at] = d;
        ++n;
    }
    KaCodecPlyrMoveBombDesignPick codec;
    codec.iSeat = iSeat;
    codec.iBombId = -1;
    if (n > 0)
    {
        BoRandomPoolPicker pool;
        // The rank adds 10 for each place in the ascending order. Values of 12, 30 and 52 become
        // weights of 22, 50 and 82, so even the weakest design keeps a chance.
        for (int k = 0; k < n; ++k)
            pool.AddValueInt(sorted[k].id, sorted[k].value + 10 * (k + 1));
        // Without any weight the last, highest-valued design is taken. With no dealt card at all
        // the move goes out with id -1.
        codec.iBombId = pool.GetTotalWeight() > 0 ? pool.PickValue(&Rng()) : sorted[n - 1].id;
    }
    SendEncoded(codec, StateIdle);
}
