// The person's seat player: the spots it offers for a turn and what a drop, a tap or a bar
// button on them becomes.
#include "KaGameBitPlayerHuman.h"

#include "KaActorManager.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitWorker.h"
#include "KaGuiAnimWinPlayerFactoryOutputChoice.h"
#include "KaGuiAnimWinPlayerReactorInputChoice.h"
#include "KaGameState.h"
#include "KaHudLog.h"
#include "KaPlayerWindows.h"
#include "RyMemoryTracker.h"
#include "KaWorkerParkingSpot.h"

namespace
{
// A refused drop's line on the log: yellow, as the game's other notices to the person.
const eng::Rgb kRefusalColour(255, 255, 0);
// The main-board locations a turn offers, in the order their spots are made.
constexpr int kOfferedLocations[] = {4, 5, 6, 7, 8, 9, 10, 11, 18, 17, 12, 13, 14, 15, 0, 1, 2, 3, 19, 16};

// Each of the four place fields uses -1 for "not there", so a single other value makes the worker
// count as placed: iBuildingId 7 with the other three at -1 gives false.
bool StandsNowhere(const KaGameBitWorker& w)
{
    return w.iBoardLocationId == -1 && w.iBombId == -1 && w.iBuildingId == -1 && w.iImplosionValue == -1;
}

// These locations need a further choice before the placement can go out, so PlaceDroppedWorkers
// moves to StateUniversityHires for them and sends nothing itself.
bool IsHireLocation(int type)
{
    return type == KaGameBitBoardLocation::UniversityEngineer || type == KaGameBitBoardLocation::UniversityScientist ||
           type == KaGameBitBoardLocation::UniversityHire;
}

// The k-th parked worker's name hash; 0 when the spot holds fewer.
std::uint32_t ParkedHash(const KaWorkerParkingSpot& spot, int k)
{
    // k follows the list order from the front. With two workers parked, k 0 and 1 give their
    // hashes and k 2 gives 0, so callers can fill a fixed number of message slots without asking
    // for the count.
    const RyList& parked = spot.GetParkedWorkers();
    int i = 0;
    for (RyList::Node* n = parked.First(); n != parked.End(); n = n->pNext, ++i)
        if (i == k)
            return static_cast<KaGameBitWorker*>(n->pItem)->GetNameHash();
    return 0;
}

KaActor* FindPiece(std::uint32_t actorId)
{
    // Id 0 means no piece and is not looked up. A missing actor manager gives the same null, which
    // CreateParkingSpotForPiece turns into no spot.
    return actorId != 0 && g_pKaActorManager != nullptr ? g_pKaActorManager->FindActor(actorId) : nullptr;
}

eng::Node* SpotParent()
{
    return g_pKaActorManager != nullptr ? g_pKaActorManager->pSpriteParentNode : nullptr;
}
} // namespace

// ------------------------------------------------------------------------------------------------
// Spots

KaWorkerParkingSpot* KaGameBitPlayerHuman::FindFilledParkingSpot() const
{
    // The first match in list order wins. Spots are appended as they are made, so when several
    // hold workers, the one made earliest is handled first.
    for (RyList::Node* n = m_WorkerParkingSpots.First(); n != m_WorkerParkingSpots.End(); n = n->pNext)
    {
        KaWorkerParkingSpot* spot = static_cast<KaWorkerParkingSpot*>(n->pItem);
        const RyList& parked = spot->GetParkedWorkers();
        for (RyList::Node* w = parked.First(); w != parked.End(); w = w->pNext)
        {
            const KaGameBitWorker* worker = static_cast<const KaGameBitWorker*>(w->pItem);
            // Another seat's workers, unhired ones and those already standing somewhere do not
            // make a spot filled. A worker still listed here after its place fields were set is
            // therefore not taken for a new drop.
            if (worker->iOwner == iSeat && worker->bHired && StandsNowhere(*worker))
                return spot;
        }
    }
    return nullptr;
}

void KaGameBitPlayerHuman::RemoveAndDeleteAllWorkerParkingSpots()
{
    // This deletes the spots but not the list nodes, which hold dead pointers until Clear. Nothing
    // may read the list in between.
    for (RyList::Node* n = m_WorkerParkingSpots.First(); n != m_WorkerParkingSpots.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaGameBitPlayerHuman::RemoveAndDeleteAllWorkerParkingSpots");
        delete static_cast<KaWorkerParkingSpot*>(n->pItem);
    }
    m_WorkerParkingSpots.Clear();
    // The input spot may be one of those just deleted. Without this, MakeParkingSpotInput could
    // hand a dead pointer to its window.
    m_pInputSpot = nullptr;
}

void KaGameBitPlayerHuman::CreateParkingSpotForLocation(KaGameBitBoardLocation* location)
{
    // The result of FindByType is passed straight in, so a null location ends here without a spot.
    if (location == nullptr)
        return;
    RY_MEM_OWNER("KaGameBitPlayerHuman::CreateParkingSpotForLocation");
    KaWorkerParkingSpot* spot = new KaWorkerParkingSpot();
    spot->Init(SpotParent());
    // Setting this pointer is what makes it a location spot: PlaceDroppedWorkers tests
    // pBoardLocation first, then pBuildingCard, then pBombCard.
    spot->pBoardLocation = location;
    m_WorkerParkingSpots.PushBack(spot);
}

void KaGameBitPlayerHuman::CreateParkingSpotForPiece(std::uint32_t actorId, bool bomb)
{
    // A card whose piece is gone from the board gets no spot.
    KaActor* actor = FindPiece(actorId);
    // The flag decides which of the two casts is tried, so at most one pointer is set and a spot
    // stands for one card of one kind.
    KaActorVisibleCardBomb* bombPiece = actor != nullptr && bomb ? actor->AsCardBomb() : nullptr;
    KaActorVisibleCardBuilding* buildingPiece = actor != nullptr && !bomb ? actor->AsCardBuilding() : nullptr;
    if (bombPiece == nullptr && buildingPiece == nullptr)
        return;
    RY_MEM_OWNER("KaGameBitPlayerHuman::CreateParkingSpotForPiece");
    KaWorkerParkingSpot* spot = new KaWorkerParkingSpot();
    spot->Init(SpotParent());
    spot->pBombCard = bombPiece;
    spot->pBuildingCard = buildingPiece;
    m_WorkerParkingSpots.PushBack(spot);
}

// Appends spots in two groups: board locations while bMayPlace holds, then building and bomb cards
// unless bRetrieved is set. It does not empty the list first, so old spots must go through
// RemoveAndDeleteAllWorkerParkingSpots before a new call or they would be doubled.
void KaGameBitPlayerHuman::CreateParkingSpotsForAvailableActions()
{
    KaGameState* s = pGameState;
    if (s == nullptr)
        return;
    if (bMayPlace)
    {
        for (int type : kOfferedLocations)
        {
            bool offered = false;
            switch (type)
            {
            case KaGameBitBoardLocation::Construction:
            {
                const KaWorkerPool& pool = s->m_WorkerPool;
                // One free worker of this seat in any of the three lists is enough. Whether the
                // location is open is not asked here.
                offered = KaWorkerPool::FindFirstFreeWorkerOfPlayer(pool.Laborers, iSeat) != nullptr ||
                          KaWorkerPool::FindFirstFreeWorkerOfPlayer(pool.Engineers, iSeat) != nullptr ||
                          KaWorkerPool::FindFirstFreeWorkerOfPlayer(pool.Scientists, iSeat) != nullptr;
                break;
            }
            case 3:
            case 9:
                // The price is tested together with openness, so a spot the person cannot pay for
                // is not shown. With iMoney 4, open locations 15 and 19 are offered, but 3 and 9
                // are not.
                offered = s->IsMainBoardLocationOpen(type, this) && iMoney >= 5;
                break;
            case 6:
                offered = s->IsMainBoardLocationOpen(type, this) && iYellowcake >= 3;
                break;
            case 15:
            case 19:
                offered = s->IsMainBoardLocationOpen(type, this) && iMoney >= 3;
                break;
            case 8:
                // Types 8, 11, 16, 17 and 18 each have a claim rule in the game state, and that
                // answer alone decides; no openness or price test is added here.
                offered = s->CanClaimFactoryMoney(this);
                break;
            case 11:
                offered = s->CanClaimMineCake(this);
                break;
            case 16:
                offered = s->CanClaimDesignBomb(this);
                break;
            case 17:
                offered = s->CanClaimPlant(this);
                break;
            case 18:
                offered = s->CanClaimReactor(this);
                break;
            default:
                offered = s->IsMainBoardLocationOpen(type, this);
                break;
            }
            if (offered)
                CreateParkingSpotForLocation(s->m_BoardLocations.FindByType(type));
        }
    }
    // Card spots hang on bRetrieved and not on bMayPlace, so cards can still be offered when the
    // locations no longer are.
    if (bRetrieved)
        return;
    const KaCardDeckBuildings& buildings = s->m_BuildingDeck;
    for (int i = 0; i < buildings.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* card = buildings.GetCard(i);
        if (card == nullptr || card->bOccupied || card->iDamage > 0 || !s->HasResourcesForBuildingCard(this, card))
            continue;
        // An owner of -1 means nobody's card. For seat 2 with one spy placement left, a card of
        // seat 0 gets a spot and an unowned one does not; with none left, just seat 2's own cards
        // do.
        if (card->iOwner == iSeat || (iSpyPlacementsLeft > 0 && card->iOwner != -1))
            CreateParkingSpotForPiece(card->uActorId, false);
    }
    const KaCardDeckBombs& bombs = s->m_BombDeck;
    for (int i = 0; i < bombs.GetCount(); ++i)
    {
        const KaGameBitCardBomb* card = bombs.GetCard(i);
        // CanBuildBomb takes the whole decision, so owner and cost are not tested here as they are
        // for buildings.
        if (card != nullptr && s->CanBuildBomb(iSeat, card->iId))
            CreateParkingSpotForPiece(card->uActorId, true);
    }
}

// ------------------------------------------------------------------------------------------------
// Waiting for an action

void KaGameBitPlayerHuman::UpdateWaitAction()
{
    // Found before the taps are read, because a tap counts only when no workers are waiting. One
    // call acts on one thing, in the order tap, bar button, drop.
    KaWorkerParkingSpot* filled = FindFilledParkingSpot();
    for (RyList::Node* n = m_WorkerParkingSpots.First(); n != m_WorkerParkingSpots.End(); n = n->pNext)
    {
        KaWorkerParkingSpot* spot = static_cast<KaWorkerParkingSpot*>(n->pItem);
        if (!spot->bTapped)
            continue;
        // Cleared even when the tap is dropped; otherwise it would open the input window later,
        // once the waiting workers were gone.
        spot->bTapped = false;
        // A tap while workers wait on another spot is dropped; the drop is looked at next.
        if (filled == nullptr)
        {
            LaunchWindowPlayerParkingSpotInput(spot);
            iState = StateSpotInput;
        }
        // The input window is open now: a bar event of this frame must not move the state
        // away from it.
        return;
    }
    if (HandleBarEvent())
        return;
    if (filled != nullptr)
        PlaceDroppedWorkers(*filled);
}

// Turns the last GUI event into the next state. True means the event was one of the six bar
// buttons and is used up, even if its condition failed, and the caller then leaves dropped workers
// for its next call. Any other event stays in m_hLastGuiEvent and gives false.
bool KaGameBitPlayerHuman::HandleBarEvent()
{
    const u32 ev = m_hLastGuiEvent;
    const KaGameState* s = pGameState;
    // -1 marks a refused press: the event is still consumed, but iState stays as it is.
    int next = -1;
    switch (ev)
    {
    case kEndTurnButtonPressed:
        if (!bMayPlace)
            next = StateEndTurn;
        break;
    case kRetrieveWorkersButtonPressed:
        if (s != nullptr && s->CanRetrieveWorkers(iSeat))
            next = StateRetrieveWorkers;
        break;
    case kUndoButtonPressed:
        // Undo is wider than restart. With bMayPlace and bBombActionDone both true, undo is
        // accepted while restart and end turn are refused.
        if (!bMayPlace || bBombActionDone)
            next = StateUndo;
        break;
    case kRestartTurnButtonPressed:
        if (!bMayPlace)
            next = StateRestartTurn;
        break;
    case kTestBombButtonPressed:
        if (!bRetrieved && s != nullptr && s->CanTestBomb(iSeat))
            next = StateTestBomb;
        break;
    case kLoadBombButtonPressed:
        if (!bRetrieved && s != nullptr && s->CanLoadBomb(iSeat))
            next = StateLoadBomb;
        break;
    default:
        return false;
    }
    // The event is cleared so that the same press is not acted on again at the next update.
    m_hLastGuiEvent = 0;
    if (next != -1)
        iState = next;
    return true;
}

// Builds a placement from the spot's parked workers and asks the game state about it. A complete
// one is sent or leads to the state for its remaining choice. A partial one changes neither iState
// nor the workers, so the next update tries again with whoever is parked by then. Anything else is
// refused.
void KaGameBitPlayerHuman::PlaceDroppedWorkers(KaWorkerParkingSpot& spot)
{
    KaGameState* s = pGameState;
    if (s == nullptr)
        return;
    // This message only carries the encoded placement to the game state's tests; sending goes
    // through EncodeAndSend with the placement itself.
    KaGameMessage scratch;
    bool complete = false;
    bool partial = false;
    if (spot.pBoardLocation != nullptr)
    {
        const int type = spot.pBoardLocation->iLocationType;
        // The placement is a member because it outlives this call: MakeUniversityHires reads the
        // location type from it. Reset clears what an earlier drop left.
        m_MainBoardPlacement.Reset();
        m_MainBoardPlacement.iSeat = iSeat;
        m_MainBoardPlacement.iLocationType = type;
        m_MainBoardPlacement.hWorker1 = ParkedHash(spot, 0);
        m_MainBoardPlacement.hWorker2 = ParkedHash(spot, 1);
        m_MainBoardPlacement.Encode(scratch);
        complete = s->IsPlaceOnMainBoardComplete(scratch);
        // Complete is tested before partial, so a placement that is valid as it stands goes ahead
        // without waiting for another worker.
        if (complete)
        {
            if (IsHireLocation(type))
                iState = StateUniversityHires;
            else if (type == KaGameBitBoardLocation::Construction)
            {
                const RyList& parked = spot.GetParkedWorkers();
                LaunchWindowConstructionChoice(parked.IsEmpty() ? nullptr
                                                                : static_cast<KaGameBitWorker*>(parked.FrontItem()));
                iState = StateConstruction;
            }
            else if (type == KaGameBitBoardLocation::Airstrike1 || type == KaGameBitBoardLocation::Airstrike2)
            {
                // Here the placement goes out before the strikes are chosen, while hires and
                // construction leave this method with nothing sent.
                EncodeAndSend(m_MainBoardPlacement);
                iState = StateAirstrikes;
            }
            else
            {
                EncodeAndSend(m_MainBoardPlacement);
                iState = StateIdle;
            }
            return;
        }
        partial = s->IsPlaceOnMainBoardPartial(scratch);
    }
    else if (spot.pBuildingCard != nullptr)
    {
        const KaGameBitCardBuilding* card = spot.pBuildingCard->pModel;
        if (card == nullptr)
        {
            // Without a model there is no building id to place on, so the drop ends in a wait with
            // no line on the log.
            Wait();
            return;
        }
        // Kept for the factory, reactor and university choice windows, which take iBuildingId from
        // it. Three worker slots are filled whatever the card needs: one parked worker gives its
        // hash, 0, 0.
        m_BuildingPlacement.Reset();
        m_BuildingPlacement.iSeat = iSeat;
        m_BuildingPlacement.iBuildingId = card->iId;
        for (int i = 0; i < 3; ++i)
            m_BuildingPlacement.hWorkers[i] = ParkedHash(spot, i);
        m_BuildingPlacement.Encode(scratch);
        complete = s->IsPlaceOnBuildingComplete(scratch);
        if (complete)
        {
            if (card->iBuildingType == KaGameBitCardBuilding::TypeUniversity && card->iOutLaborer == 0)
                iState = StateUniversityOutput;
            else if (card->iBuildingType == KaGameBitCardBuilding::TypeFactory && card->HasOutputOption())
            {
                // A window with nothing to choose could never be left: the drop is refused.
                if (KaGuiAnimWinPlayerFactoryOutputChoice::CanBeAnswered(*card))
                    iState = StateFactoryOutput;
                else
                    Wait();
            }
            else if (card->iBuildingType == KaGameBitCardBuilding::TypeReactor &&
                     (card->iInOptionCake > 0 || card->iInOptionUranium > 0))
            {
                // The answer depends on the player as well as the card here. As with the factory,
                // a refusal returns before the log line below.
                if (KaGuiAnimWinPlayerReactorInputChoice::CanBeAnswered(*card, *this))
                    iState = StateReactorInput;
                else
                    Wait();
            }
            else
            {
                EncodeAndSend(m_BuildingPlacement);
                iState = StateIdle;
            }
            return;
        }
        partial = s->IsPlaceOnBuildingPartial(scratch);
    }
    else if (spot.pBombCard != nullptr)
    {
        const KaGameBitCardBomb* card = spot.pBombCard->pModel;
        if (card == nullptr)
        {
            Wait();
            return;
        }
        m_BombPlacement.Reset();
        m_BombPlacement.iSeat = iSeat;
        m_BombPlacement.iBombId = card->iId;
        for (int i = 0; i < 6; ++i)
            m_BombPlacement.hWorkers[i] = ParkedHash(spot, i);
        m_BombPlacement.Encode(scratch);
        // A bomb has no follow-up choice, so a complete placement is sent at once, with up to six
        // workers and 0 in the unused slots.
        if (s->IsPlaceOnBombComplete(scratch))
        {
            EncodeAndSend(m_BombPlacement);
            iState = StateIdle;
            return;
        }
        partial = s->IsPlaceOnBombPartial(scratch);
    }
    // A refused drop hides every spot for a moment and says why; a partial one waits for more workers.
    if (!partial)
    {
        // A spot has one target, so at most one of these three arguments is set, and that one
        // tells the text which kind of drop was refused.
        const std::string why = KaPlayerWindows::RefusedDropText(
            spot.pBoardLocation, spot.pBuildingCard ? spot.pBuildingCard->pModel : nullptr,
            spot.pBombCard ? spot.pBombCard->pModel : nullptr);
        KaHudLog::Printf(g_pKaHudLog, kRefusalColour, "%s", why.c_str());
        Wait();
    }
}
