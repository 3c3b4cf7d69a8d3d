// The random playout player.
#include "KaGameBitPlayerMcts.h"

#include <cstring>
#include <utility>

#include "BoRandomPoolPicker.h"
#include "KaCodec.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "RyString.h"

using L = KaGameBitBoardLocation;
using W = KaGameBitWorker;

// Before C++17 a static constexpr array indexed at run time needs this definition outside the
// class, or linking fails; its values stand in the class.
constexpr int KaGameBitPlayerMcts::kMarketPrices[7];

// Starts with iRecord 0, the mode in which moves really go to the server, and StateNew, which the
// first Update turns into idle.
void KaGameBitPlayerMcts::Init(void* pParent)
{
    KaGameBitPlayer::Init(pParent);
    iState = StateNew;
    iRecord = 0;
}

// Draws come from the game state's own generator, so the choices depend on the order of the draws:
// moving, adding or dropping one changes every later pick made from the same state.
RyRandomFast& KaGameBitPlayerMcts::Rng() { return pGameState->m_Rng; }

bool KaGameBitPlayerMcts::NextBool(RyRandomFast& rng) { return rng.NextFloat() < 0.5f; }

void KaGameBitPlayerMcts::SendMove(const KaGameMessage& move)
{
    // The kept move is the one sent: a send may stamp its ids and number, which no comparison of
    // moves reads.
    LastMove = move;
    // With iRecord nonzero nothing is sent; the chosen move can only be read from LastMove.
    if (iRecord == 0 && pGameState)
        pGameState->SendMessageToServer(LastMove);
}

// Advances the state machine by one step without using the elapsed time. Idle states wait for
// iPendingState, and each decision state makes a random legal choice and answers in the same call,
// so there are no pauses and no search.
void KaGameBitPlayerMcts::Update(float dt)
{
    (void)dt;
    if (!pGameState)
        return;
    switch (iState)
    {
    case StateNew:
        if (iRecord == 0)
            ConsolePrintf("Player %i, waiting...", iSeat);
        iState = StateIdle;
        break;
    case StateIdle:
    case StateIdleAfterStrike:
    case StateIdleAfterRepair:
        // A request is consumed when it is taken up, and the decision itself follows on the next
        // Update.
        if (iPendingState != RequestNone)
        {
            iState = iPendingState;
            iPendingState = RequestNone;
        }
        break;
    case StateBonusWorker:
    {
        KaCodecPlyrMoveBonusWorkerPick codec;
        codec.iSeat = iSeat;
        codec.iWorkerKind = Rng().NextFloat() > 0.5f ? W::KindEngineer : W::KindScientist;
        SendEncoded(codec, StateIdle);
        break;
    }
    case StateTakeTurn:
    case StateTakeTurnSearch:
        // Both turn states play the same way here, since the random player has no separate search
        // step.
        TakeTurn();
        break;
    case StateAirstrike:
        SelectAirstrikeTargets();
        break;
    case StateStartRepairs:
        iState = StateRepair;
        break;
    case StateRepair:
        SelectRepairs();
        break;
    case StateBombDesign:
        SelectBombDesign();
        break;
    default:
        break;
    }
}

// --- Workers -------------------------------------------------------------------------------------

int KaGameBitPlayerMcts::CountFree(int kind) const { return pGameState->m_WorkerPool.CountFreeWorkersOfPlayer(iSeat, kind); }

bool KaGameBitPlayerMcts::HasFree(int kind) const { return pGameState->m_WorkerPool.HasFreeWorkerOfPlayer(iSeat, kind); }

// Reserves the worker it returns, so that a further pick for the same move finds another one. The
// reservation makes the counts shared through m_pTurnFree stale, hence the reset; later queries
// count afresh.
KaGameBitWorker* KaGameBitPlayerMcts::TakeFirstFree(int kind)
{
    KaGameBitWorker* w = KaWorkerPool::FindFirstFreeWorkerOfPlayer(pGameState->m_WorkerPool.ArrayOfKind(kind), iSeat);
    if (w)
    {
        w->bReserved = true;
        m_pTurnFree = nullptr;
    }
    return w;
}

// Lends the caller's counts to the action through m_pTurnFree. The pointer refers to a local of
// TakeTurn, so it must be cleared before returning or it would dangle.
void KaGameBitPlayerMcts::RunActionCounted(int action, const KaWorkerPool::FreeCounts& free)
{
    m_pTurnFree = &free;
    RunAction(action);
    m_pTurnFree = nullptr;
}

KaWorkerPool::FreeCounts KaGameBitPlayerMcts::CountFreeByKind() const
{
    // Uses the counts lent by TakeTurn while no worker has been reserved since, and otherwise asks
    // the pool again.
    return m_pTurnFree ? *m_pTurnFree : pGameState->m_WorkerPool.CountFreeWorkersByKind(iSeat);
}

// Spends a laborer first, then an engineer and a scientist last, which keeps the specialists for
// the places that demand them. Returns null when the seat has no free worker.
KaGameBitWorker* KaGameBitPlayerMcts::PickAnyWorker()
{
    if (KaGameBitWorker* w = TakeFirstFree(W::KindLaborer))
        return w;
    if (KaGameBitWorker* w = TakeFirstFree(W::KindEngineer))
        return w;
    return TakeFirstFree(W::KindScientist);
}

KaGameBitWorker* KaGameBitPlayerMcts::PickEngineer() { return TakeFirstFree(W::KindEngineer); }
KaGameBitWorker* KaGameBitPlayerMcts::PickScientist() { return TakeFirstFree(W::KindScientist); }

// Finds a worker to hire in two passes. The first honours wantContract: a contract worker
// qualifies whoever owns it, any other only if this seat owns it. The second drops that wish, so
// the coin toss of the callers does not lose a hire that the other sort could fill. A found worker
// is reserved; null means nobody can be hired.
KaGameBitWorker* KaGameBitPlayerMcts::PickToHire(int kind, bool wantContract)
{
    const RyArray<KaGameBitWorker>& array = pGameState->m_WorkerPool.ArrayOfKind(kind);
    KaGameBitWorker* found = nullptr;
    for (int i = 0; i < array.GetCount() && !found; ++i)
    {
        KaGameBitWorker* w = array.Get(i);
        if (w->bContract != wantContract || w->bHired || w->bReserved)
            continue;
        if (w->iOwner == iSeat || (wantContract && w->bContract))
            found = w;
    }
    if (!found)
        found = KaWorkerPool::FindFirstUnhiredWorkerFor(array, iSeat);
    if (found)
    {
        found->bReserved = true;
        m_pTurnFree = nullptr;
    }
    return found;
}

// Each call uses up one draw for the contract wish, even when no worker is found.
KaGameBitWorker* KaGameBitPlayerMcts::PickEngineerToHire() { return PickToHire(W::KindEngineer, NextBool(Rng())); }
KaGameBitWorker* KaGameBitPlayerMcts::PickScientistToHire() { return PickToHire(W::KindScientist, NextBool(Rng())); }

// Reservations only keep the picks of one move apart. Left in place after the move is composed,
// they would hold these workers back from later picks.
void KaGameBitPlayerMcts::ClearReservations()
{
    const RyArray<KaGameBitWorker>& all = pGameState->m_WorkerPool.All;
    for (int i = 0; i < all.GetCount(); ++i)
        all.Get(i)->bReserved = false;
}

// --- Turn ----------------------------------------------------------------------------------------

void KaGameBitPlayerMcts::RunAction(int action)
{
    switch (action)
    {
    case ActionMainBoard:
        PlaceOnMainBoard();
        break;
    case ActionBuilding:
        PlaceOnBuilding();
        break;
    case ActionBomb:
        PlaceOnBomb();
        break;
    case ActionTest:
        TestBomb();
        break;
    case ActionLoad:
        LoadBomb();
        break;
    case ActionRetrieve:
        RetrieveWorkers();
        break;
    default:
        // ActionEndTurn has no case of its own and arrives here.
        EndTurn();
        break;
    }
}

// Collects the actions now possible in a weighted pool, draws one and runs it. The actions check
// again whether they have a candidate and end the turn if not, so a decision always produces an
// answer.
void KaGameBitPlayerMcts::TakeTurn()
{
    const KaGameState& s = *pGameState;
    // Every query of this decision reads the same free workers: counted once.
    const KaWorkerPool::FreeCounts free = s.m_WorkerPool.CountFreeWorkersByKind(iSeat);
    BoRandomPoolPicker pool;
    auto addCardActions = [&](int weight) {
        if (s.CanUseAnyBuildingCard(iSeat, free))
            pool.AddValueInt(ActionBuilding, weight);
        if (s.CanBuildAnyBomb(iSeat, free))
            pool.AddValueInt(ActionBomb, weight);
        if (s.CanLoadBomb(iSeat))
            pool.AddValueInt(ActionLoad, weight);
        if (s.CanTestBomb(iSeat))
            pool.AddValueInt(ActionTest, weight);
    };
    if (bMayPlace)
    {
        // May place (tested above) and a free worker: CanPlaceOnMainBoard.
        if (free.any > 0)
        {
            // The main board dominates while a worker can be placed. If a building and a bomb are
            // also possible and workers can be retrieved, the weights are 150, 5, 5 and 1, so the
            // board gets 150 of 161, about 93 percent.
            pool.AddValueInt(ActionMainBoard, 150);
            addCardActions(5);
        }
        else
        {
            addCardActions(50);
        }
        // Retrieving needs at least one worker out and no bomb action done this turn; weight 1
        // keeps it rare while other actions exist.
        if (!bBombActionDone && free.out > 0)
            pool.AddValueInt(ActionRetrieve, 1);
    }
    else
    {
        // Once placing is over, each possible card action weighs ten times as much as ending the
        // turn: with one of them, 50 against 5, the turn ends in 1 of 11 draws. After a retrieve
        // only the end of the turn remains.
        if (!bRetrieved)
            addCardActions(50);
        pool.AddValueInt(ActionEndTurn, 5);
    }
    // The pool stays empty, for instance, when placing is allowed but no worker is free, no card
    // action is possible and nothing can be retrieved. There is nothing to draw from then, so the
    // turn ends directly.
    if (pool.GetTotalWeight() == 0)
        EndTurn();
    else
        RunActionCounted(pool.PickValue(&Rng()), free);
}

// Returns a random market card the seat can construct with pWorker, or null if there is none. The
// caller has already reserved pWorker, so the question about a free engineer is about a second
// one.
KaGameBitCardBuilding* KaGameBitPlayerMcts::ChooseBuildingToConstruct(const KaGameBitWorker* pWorker)
{
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    const bool engineer = pWorker && pWorker->iKind == W::KindEngineer;
    const bool anotherEngineer = HasFree(W::KindEngineer);
    KaGameBitCardBuilding* candidates[kMaxBuildingCandidates];
    int n = 0;
    for (int i = 0; i < deck.GetCount() && n < kMaxBuildingCandidates; ++i)
    {
        KaGameBitCardBuilding* c = deck.GetCard(i);
        // Only slots 0 to 6 are on the market, and the slot indexes the seven prices below.
        if (c->iMarketSlot < 0 || c->iMarketSlot > 6)
            continue;
        // Money for the slot's price is enough with any worker. Without it, slots 0 and 1 remain
        // open if pWorker is an engineer and another engineer is free.
        if (iMoney >= kMarketPrices[c->iMarketSlot] || (c->iMarketSlot <= 1 && anotherEngineer && engineer))
            candidates[n++] = c;
    }
    // The modulo needs n above 0, so an empty list returns null before any number is drawn.
    return n ? candidates[Rng().Next() % static_cast<std::uint32_t>(n)] : nullptr;
}

void KaGameBitPlayerMcts::SendPlaceOnMainBoard(int locationType, KaGameBitWorker* pWorker1, KaGameBitWorker* pWorker2,
                                               KaGameBitWorker* pHired, int choice)
{
    // The picks are held as pointers, so their reservations can be dropped before the names are
    // read.
    ClearReservations();
    KaCodecPlyrMovePlaceOnMainBoard codec;
    codec.iSeat = iSeat;
    codec.iLocationType = locationType;
    // A hash of 0 stands for no worker in the three worker fields.
    codec.hWorker1 = pWorker1 ? pWorker1->GetNameHash() : 0;
    codec.hWorker2 = pWorker2 ? pWorker2->GetNameHash() : 0;
    codec.hHiredWorker = pHired ? pHired->GetNameHash() : 0;
    codec.iChoice = choice;
    KaGameMessage move;
    codec.Encode(move);
    SendMove(move);
}

void KaGameBitPlayerMcts::PlaceOnMainBoard()
{
    const KaGameState& s = *pGameState;
    const KaWorkerPool::FreeCounts free = CountFreeByKind();
    BoRandomPoolPicker pool;
    // Construction takes any free worker; every other location its own claim, all equally likely
    // (the order of the entries is part of the pick).
    if (free.any > 0)
        pool.AddValueInt(L::Construction, 1);
    static const int kLocations[] = {L::FactoryFighters,    L::FactoryBombers,     L::FactoryCakeToMoney,
                                     L::FactoryMoneyShared, L::FactoryMoney,       L::MineMoneyToCake,
                                     L::MineCakeShared,     L::MineCake,           L::Reactor,
                                     L::Plant,              L::UniversityLaborers, L::UniversityEngineer,
                                     L::UniversityScientist, L::UniversityHire,    L::Airstrike1,
                                     L::Airstrike2,         L::Repair,             L::Espionage,
                                     L::DesignBomb};
    // Each claimable location enters once with the same weight: with Construction and three others
    // open, each has a chance of 1 in 4.
    for (int type : kLocations)
        if (s.CanClaimLocation(type, this, free))
            pool.AddValueInt(type, 1);
    const int type = pool.PickValue(&Rng());

    KaGameBitWorker* w1 = nullptr;
    int choice = -1;
    if (type == L::Construction)
    {
        // Below 2 money an engineer is tried first, because ChooseBuildingToConstruct can let an
        // engineer take the two lowest slots without the price. Otherwise the usual order spares
        // the engineers.
        w1 = iMoney < 2 ? PickInOrder(true, &KaGameBitPlayerMcts::PickEngineer, &KaGameBitPlayerMcts::PickAnyWorker)
                        : PickAnyWorker();
        const KaGameBitCardBuilding* card = ChooseBuildingToConstruct(w1);
        // The choice carries the building's id for Construction; elsewhere, and when no card was
        // found, it stays -1.
        choice = card ? card->iId : -1;
    }
    PlaceWorkersAndSend(type, w1, choice);
}

// Calls the second picker only if the first finds nobody, since a successful picker reserves its
// worker and a needless call would tie one up. With firstFirst false the two change places.
KaGameBitWorker* KaGameBitPlayerMcts::PickInOrder(bool firstFirst, Picker first, Picker second)
{
    if (!firstFirst)
        std::swap(first, second);
    KaGameBitWorker* w = (this->*first)();
    return w ? w : (this->*second)();
}

bool KaGameBitPlayerMcts::PreferEngineerForFactory() { return NextBool(Rng()); }
bool KaGameBitPlayerMcts::PreferScientistHire() { return NextBool(Rng()); }

// Picks the workers the location type needs and sends the placement. Only Construction uses the w1
// passed in, because its card choice depended on that worker; the other cases pick their own.
void KaGameBitPlayerMcts::PlaceWorkersAndSend(int type, KaGameBitWorker* w1, int choice)
{
    KaGameBitWorker* w2 = nullptr;
    KaGameBitWorker* hired = nullptr;
    // The default for all locations; the two airstrike cases replace it, so that the state already
    // fits the move when it is sent.
    iState = StateIdle;
    switch (type)
    {
    case L::Construction:
        break;
    case L::Airstrike1:
    case L::Airstrike2:
        w1 = PickAnyWorker();
        iState = StateIdleAfterStrike;
        break;
    case L::FactoryMoney:
        w1 = PickInOrder(PreferEngineerForFactory(), &KaGameBitPlayerMcts::PickEngineer,
                         &KaGameBitPlayerMcts::PickScientist);
        break;
    case L::MineCake:
        w1 = PickEngineer();
        break;
    case L::UniversityEngineer:
        w1 = PickAnyWorker();
        // The worker to place is picked before the one to hire. Both reserve, so the same worker
        // cannot fill both roles.
        hired = PickEngineerToHire();
        break;
    case L::UniversityScientist:
        w1 = PickAnyWorker();
        hired = PickScientistToHire();
        break;
    case L::UniversityHire:
        w1 = PickAnyWorker();
        hired = PickInOrder(PreferScientistHire(), &KaGameBitPlayerMcts::PickScientistToHire,
                            &KaGameBitPlayerMcts::PickEngineerToHire);
        break;
    case L::DesignBomb:
        // The one location that sends two placed workers, an engineer and a scientist.
        w1 = PickEngineer();
        w2 = PickScientist();
        break;
    case L::Plant:
    case L::Reactor:
        w1 = PickScientist();
        break;
    default:
        w1 = PickAnyWorker();
        break;
    }
    SendPlaceOnMainBoard(type, w1, w2, hired, choice);
}

KaGameBitPlayerMcts::FreeCounts KaGameBitPlayerMcts::CountFreeWorkers() const
{
    const KaWorkerPool::FreeCounts n = CountFreeByKind();
    return {n.any, n.engineers, n.scientists};
}

// Fixed inputs must all be covered. The optional input is a choice, so the card fails only if both
// cake and uranium fall short: an option of 3 cake or 1 uranium passes with 0 cake and 1 uranium.
// With no option both amounts are 0 and neither can fall short.
bool KaGameBitPlayerMcts::CanPayBuilding(const KaGameBitCardBuilding& c, const FreeCounts& free) const
{
    return iMoney >= c.iInMoney && iYellowcake >= c.iInCake && iUranium >= c.iInUranium &&
           free.any >= c.iInAnyWorker && free.engineers >= c.iInEngineer && free.scientists >= c.iInScientist &&
           !(iYellowcake < c.iInOptionCake && iUranium < c.iInOptionUranium);
}

// Chooses a random usable building, then fills one message with its workers, the input option, the
// output option and the hires, in that order. The order matters because each step may reserve
// workers or draw random numbers that affect the next.
void KaGameBitPlayerMcts::PlaceOnBuilding()
{
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    KaGameBitCardBuilding* candidates[kMaxBuildingCandidates];
    int n = 0;
    const FreeCounts free = CountFreeWorkers();
    // The scan stops when the candidate array is full, so cards further down the deck are not
    // considered.
    for (int i = 0; i < deck.GetCount() && n < kMaxBuildingCandidates; ++i)
    {
        KaGameBitCardBuilding* c = deck.GetCard(i);
        if (c->bOccupied || c->iDamage > 0)
            continue;
        // Another player's building counts only while spy placements are left. Owners of 0 or
        // below are no seat and are left out.
        if ((c->iOwner == iSeat || (iSpyPlacementsLeft > 0 && c->iOwner > 0 && c->iOwner != iSeat)) &&
            CanPayBuilding(*c, free))
            candidates[n++] = c;
    }
    if (n == 0)
    {
        // Nothing to place on after all: the turn still gets an answer.
        EndTurn();
        return;
    }
    const KaGameBitCardBuilding& card = *candidates[Rng().Next() % static_cast<std::uint32_t>(n)];

    KaCodecPlyrMovePlaceOnBuilding codec;
    codec.iSeat = iSeat;
    codec.iBuildingId = card.iId;
    int slot = 0;
    auto place = [&](KaGameBitWorker* w) {
        // A missing worker leaves no gap, as the slot advances only when one is stored. At most
        // three names fit in the message.
        if (w && slot < 3)
            codec.hWorkers[slot++] = w->GetNameHash();
    };
    // Named specialists are picked before workers of any kind, which could otherwise use up an
    // engineer or scientist the card insists on.
    for (int k = 0; k < card.iInEngineer; ++k)
        place(PickEngineerForBuilding());
    for (int k = 0; k < card.iInScientist; ++k)
        place(PickScientistForBuilding());
    for (int k = 0; k < card.iInAnyWorker; ++k)
        place(PickAnyWorkerForBuilding());

    if (card.iInOptionCake > 0 || card.iInOptionUranium > 0)
    {
        const float f = Rng().NextFloat();
        // A toss decides between cake and uranium, but without uranium the cake branch is taken
        // whatever the draw.
        if (f >= 0.5f || iUranium == 0)
        {
            const int cake = card.iInOptionCake;
            // Only these four amounts have an option name in the table, whose index is the amount
            // itself. The test keeps null entries from being hashed and also checks that the seat
            // can pay.
            if ((cake == 2 || cake == 3 || cake == 4 || cake == 7) && iYellowcake >= cake)
            {
                static const char* const kCake[8] = {nullptr, nullptr, "PlayerSelectedOptionYellowCake2",
                                                     "PlayerSelectedOptionYellowCake3", "PlayerSelectedOptionYellowCake4",
                                                     nullptr, nullptr, "PlayerSelectedOptionYellowCake7"};
                codec.hInputOption = RyHashString(kCake[cake]);
            }
            else
            {
                // Cake was preferred but cannot be used, so uranium serves if there is some; 0
                // means that no input option is named.
                codec.hInputOption = iUranium > 0 ? RyHashString("PlayerSelectedOptionUranium") : 0;
            }
        }
        else
        {
            codec.hInputOption = RyHashString("PlayerSelectedOptionUranium");
        }
    }

    std::uint32_t outputs[2] = {0, 0};
    int outs = 0;
    if (card.iOutOptionFighters == 1)
        outputs[outs++] = RyHashString("PlayerSelectedOptionFighters1");
    else if (card.iOutOptionFighters == 2)
        outputs[outs++] = RyHashString("PlayerSelectedOptionFighters2");
    if (card.iOutOptionBombers == 1)
        outputs[outs++] = RyHashString("PlayerSelectedOptionBombers1");
    else if (card.iOutOptionBombers == 2)
        outputs[outs++] = RyHashString("PlayerSelectedOptionBombers2");
    // Fighters and bombers may already have filled both places, hence the check before money is
    // added.
    if (card.iOutOptionMoney == 2 && outs < 2)
        outputs[outs++] = RyHashString("PlayerSelectedOptionMoney2");
    // This draw is made even for a card without output options, where both entries are 0 and so is
    // the result.
    codec.hOutputOption = Rng().NextFloat() < 0.5f ? outputs[1] : outputs[0];

    int hires = 0;
    // Adds up to count hires and stops at the first failed pick. The counter is shared and never
    // passes three, the number of names the message receives.
    auto hireSeries = [&](int count, bool engineers) {
        for (int k = 0; k < count && hires < 3; ++k)
        {
            KaGameBitWorker* w = engineers ? PickEngineerToHire() : PickScientistToHire();
            if (!w)
                break;
            codec.hHires[hires++] = w->GetNameHash();
        }
    };
    // A fixed scientist output comes before a fixed engineer output, and the option between the
    // two kinds is looked at only if the card has neither.
    if (card.iOutScientist > 0)
        hireSeries(card.iOutScientist, false);
    else if (card.iOutEngineer > 0)
        hireSeries(card.iOutEngineer, true);
    else if (card.iOutOptionEngineer > 0 && card.iOutOptionScientist > 0)
    {
        if (Rng().NextFloat() >= 0.5f)
            hireSeries(card.iOutOptionEngineer, true);
        else
            hireSeries(card.iOutOptionScientist, false);
    }

    ClearReservations();
    SendEncoded(codec, StateIdle);
}

void KaGameBitPlayerMcts::PlaceOnBomb()
{
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    KaGameBitCardBomb* candidates[kMaxBombCandidates];
    int n = 0;
    // CanBuildBomb decides per card, so every candidate is one this seat may build at this moment.
    for (int i = 0; i < deck.GetCount() && n < kMaxBombCandidates; ++i)
        if (pGameState->CanBuildBomb(iSeat, deck.GetCard(i)->iId))
            candidates[n++] = deck.GetCard(i);
    if (n == 0)
    {
        EndTurn();
        return;
    }
    const KaGameBitCardBomb& card = *candidates[Rng().Next() % static_cast<std::uint32_t>(n)];
    KaCodecPlyrMovePlaceOnBomb codec;
    codec.iSeat = iSeat;
    codec.iBombId = card.iId;
    int slot = 0;
    // Each pick reserves its worker, so repeated calls yield different ones; engineers fill the
    // first of the six slots and scientists follow.
    for (int k = 0; k < card.iInEngineer; ++k)
        if (KaGameBitWorker* w = PickEngineerForBomb())
            if (slot < 6)
                codec.hWorkers[slot++] = w->GetNameHash();
    for (int k = 0; k < card.iInScientist; ++k)
        if (KaGameBitWorker* w = PickScientistForBomb())
            if (slot < 6)
                codec.hWorkers[slot++] = w->GetNameHash();
    ClearReservations();
    SendEncoded(codec, StateIdle);
}

namespace
{
// Sends a seat-and-card move of one of the two bomb pick kinds.
template <typename Codec> void SendBombPick(KaGameBitPlayerMcts& p, int cardId)
{
    // Works for any codec with iSeat and iBombId members, which is what lets testing and loading
    // share it.
    Codec codec;
    codec.iSeat = p.iSeat;
    codec.iBombId = cardId;
    p.SendEncoded(codec, KaGameBitPlayerMcts::StateIdle);
}
} // namespace

// Draws among the seat's built, untested plutonium bombs. Unlike FindTestBombToWin it does not
// weigh points, so each has the same chance.
void KaGameBitPlayerMcts::TestBomb()
{
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    int ids[kMaxBombCandidates];
    int n = 0;
    for (int i = 0; i < deck.GetCount() && n < kMaxBombCandidates; ++i)
    {
        const KaGameBitCardBomb* c = deck.GetCard(i);
        if (c->iOwner == iSeat && c->bBuilt && !c->bTested && c->IsPlutonium())
            ids[n++] = c->iId;
    }
    if (n == 0)
    {
        EndTurn();
        return;
    }
    SendBombPick<KaCodecPlyrMoveBombTestPick>(*this, ids[Rng().Next() % static_cast<std::uint32_t>(n)]);
}

void KaGameBitPlayerMcts::LoadBomb()
{
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    int ids[kMaxBombCandidates];
    int n = 0;
    for (int i = 0; i < deck.GetCount() && n < kMaxBombCandidates; ++i)
    {
        const KaGameBitCardBomb* c = deck.GetCard(i);
        // A bomb can be loaded once and only before it is tested, and the seat must have the money
        // for that card's own load cost.
        if (c->iOwner == iSeat && c->bBuilt && !c->bTested && !c->bLoaded && iMoney >= c->iLoadCost)
            ids[n++] = c->iId;
    }
    if (n == 0)
    {
        EndTurn();
        return;
    }
    SendBombPick<KaCodecPlyrMoveBombLoadPick>(*this, ids[Rng().Next() % static_cast<std::uint32_t>(n)]);
}

void KaGameBitPlayerMcts::RetrieveWorkers()
{
    KaCodecPlyrMoveRetrieveWorkers codec;
    codec.iSeat = iSeat;
    SendEncoded(codec, StateIdle);
}

void KaGameBitPlayerMcts::EndTurn()
{
    KaCodecPlyrMoveEndTurn codec;
    codec.iSeat = iSeat;
    SendEncoded(codec, StateIdle);
}

void KaGameBitPlayerMcts::SelectBombDesign()
{
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    int ids[kMaxBombCandidates];
    int n = 0;
    for (int i = 0; i < deck.GetCount() && n < kMaxBombCandidates; ++i)
        if (deck.GetCard(i)->iDealtSlot != -1)
            ids[n++] = deck.GetCard(i)->iId;
    // With nothing dealt the pick still answers (card -1), so the server never waits on us.
    KaCodecPlyrMoveBombDesignPick codec;
    codec.iSeat = iSeat;
    codec.iBombId = n ? ids[Rng().Next() % static_cast<std::uint32_t>(n)] : -1;
    codec.bIsLast = false;
    SendEncoded(codec, StateIdle);
}

// Ends the airstrike phase: bDone is set, and -1 for seat and building names no target.
void KaGameBitPlayerMcts::SendAirstrikeDone()
{
    KaCodecPlyrMoveAirstrike codec;
    codec.iAttackerSeat = iSeat;
    codec.iTargetSeat = -1;
    codec.iBuildingId = -1;
    codec.bDone = true;
    SendEncoded(codec, StateIdle);
}

// Sends one strike per request, or the end of the phase. The state after a strike is an idle one
// too, so a further request brings another call and the strikes follow one by one.
void KaGameBitPlayerMcts::SelectAirstrikeTargets()
{
    // About one call in ten stops here even if targets exist, which varies the number of strikes
    // between playouts.
    if (Rng().NextFloat() > 0.9f)
    {
        SendAirstrikeDone();
        return;
    }
    struct Strike
    {
        // One possible strike. A building of -1 means that it goes against planes, and the two
        // flags then tell which kind.
        int target;
        int building;
        bool fighters;
        bool bombers;
    };
    // Room for two plane strikes against each of five seats, plus the building strikes; every
    // insertion also checks the limit.
    Strike candidates[5 * 2 + kMaxBuildingCandidates];
    int n = 0;
    const int maxCandidates = static_cast<int>(sizeof candidates / sizeof candidates[0]);
    const KaGameState& s = *pGameState;
    for (int seat = 1; seat <= s.GetNumPlayers(); ++seat)
    {
        const KaGameBitPlayer* other = s.GetPlayer(seat);
        if (seat == iSeat || !other)
            continue;
        // Own fighters can strike a seat's bombers and its fighters, each a separate candidate,
        // whatever the number of planes.
        if (iFighters > 0)
        {
            if (other->iBombers > 0 && n < maxCandidates)
                candidates[n++] = {seat, -1, false, true};
            if (other->iFighters > 0 && n < maxCandidates)
                candidates[n++] = {seat, -1, true, false};
        }
        // Bombers reach buildings only when the defender has no fighters left. A seat with 2
        // fighters and 1 bomber thus yields at most two candidates, both against planes, and its
        // buildings stay out until the fighters are gone.
        if (iBombers > 0 && other->iFighters == 0)
            for (int i = 0; i < s.m_BuildingDeck.GetCount() && n < maxCandidates; ++i)
                if (s.m_BuildingDeck.GetCard(i)->iOwner == seat)
                    candidates[n++] = {seat, s.m_BuildingDeck.GetCard(i)->iId, false, false};
    }
    if (n == 0)
    {
        SendAirstrikeDone();
        return;
    }
    // Every entry has the same chance, so a seat with many buildings open to bombers is struck
    // more often.
    const Strike& pick = candidates[Rng().Next() % static_cast<std::uint32_t>(n)];
    KaCodecPlyrMoveAirstrike codec;
    codec.iAttackerSeat = iSeat;
    codec.iTargetSeat = pick.target;
    codec.iBuildingId = pick.building;
    codec.bStrikeFighters = pick.fighters;
    codec.bStrikeBombers = pick.bombers;
    codec.bDone = false;
    SendEncoded(codec, StateIdleAfterStrike);
}

void KaGameBitPlayerMcts::SendRepairDone()
{
    KaCodecPlyrMoveRepairPick codec;
    codec.iSeat = iSeat;
    codec.iBuildingId = -1;
    codec.bDone = true;
    SendEncoded(codec, StateIdle);
}

// Repairs at most one building per request, or declares the repairs done. It declines in about one
// call of ten, after the third repair, when the price is too high, or when the seat has no damaged
// building.
void KaGameBitPlayerMcts::SelectRepairs()
{
    static constexpr int kRepairPrices[3] = {2, 3, 5};
    const KaGameState& s = *pGameState;
    // The seat whose turn it is pays nothing. An ordinal above 3 also counts as free here, which
    // keeps the index below inside the three prices, but the next test still refuses that repair.
    const bool free = iSeat == s.m_iCurrentSeat || iRepairOrdinal > 3;
    // Ordinals count from 1: on another seat's turn the second repair reads index 1 and costs 3.
    // An ordinal below 1 is charged like the first.
    const int price = free ? 0 : kRepairPrices[iRepairOrdinal < 1 ? 0 : iRepairOrdinal - 1];
    const float f = Rng().NextFloat();
    if (f <= 0.9f && iRepairOrdinal <= 3 && iMoney >= price)
    {
        int ids[kMaxBuildingCandidates];
        int n = 0;
        for (int i = 0; i < s.m_BuildingDeck.GetCount() && n < kMaxBuildingCandidates; ++i)
        {
            const KaGameBitCardBuilding* c = s.m_BuildingDeck.GetCard(i);
            if (c->iOwner == iSeat && c->iDamage > 0)
                ids[n++] = c->iId;
        }
        if (n > 0)
        {
            KaCodecPlyrMoveRepairPick codec;
            codec.iSeat = iSeat;
            codec.iBuildingId = ids[Rng().Next() % static_cast<std::uint32_t>(n)];
            codec.bDone = false;
            // Waits in an idle state of its own, from which the next request can start another
            // repair.
            SendEncoded(codec, StateIdleAfterRepair);
            return;
        }
    }
    SendRepairDone();
}
