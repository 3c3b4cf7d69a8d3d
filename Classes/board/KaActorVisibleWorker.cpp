// The worker piece: texture by kind and seat colour, the placement state machine and dragging.
#include "KaActorVisibleWorker.h"

#include "KaActorManager.h"
#include "KaActorVisibleImplosionToken.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerHumanBase.h"
#include "KaGameBitWorker.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameState.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "KaWorkerParkingSpot.h"
#include "RyList.h"
#include "RyRandomFast.h"

namespace
{
// Draws one worker piece and keeps it where the rules, or the player's finger, put it. Each Update
// looks up the rules worker, builds the sprites if needed, asks UpdatePlacement for a target,
// eases vPosition toward it and then sets the sprites and the z order. UpdatePlacement is a state
// machine that leads from the supply to the owner's pool and on to a held, parked or placed state.
// While in the pool the piece is listed on the owner's player board, whose list gives its column.
// HandleTouch passes a finished drag to the next Update through m_bReleased.
const eng::Vec2 kSupplyPosition(-500.0f, 1700.0f);
constexpr float kSupplyScatter = 100.0f;
constexpr float kPoolScatterY = 10.0f;
constexpr float kConstructionScatterX = 100.0f;
constexpr float kConstructionScatterY = 35.0f;
constexpr float kPoolStep = 25.0f;
const eng::Vec2 kShadowOffset(7.5f, -7.5f);

const char* KindWord(int kind)
{
    switch (kind)
    {
    case KaGameBitWorker::KindEngineer:
        return "Engineer";
    case KaGameBitWorker::KindLaborer:
        return "Laborer";
    case KaGameBitWorker::KindScientist:
        return "Scientist";
    default:
        // An unknown kind ends as an empty texture name, and BuildSprites then builds nothing.
        return nullptr;
    }
}

bool IsPlacedAnywhere(const KaGameBitWorker& w)
{
    // The value for "not placed" is -1 in all four fields, so an id or value of 0 counts as
    // placed.
    return w.iBoardLocationId != -1 || w.iBombId != -1 || w.iBuildingId != -1 || w.iImplosionValue != -1;
}

// The client whose game state this is; its human seat count decides whether a resting worker
// of a human seat is raised above the others. The seats are all taken before the scene that
// shows them is built, so the count is final by then.
int HumanSeatCountOf(const KaGameState* state)
{
    const RyList& clients = KaGameGlobals::GetClients();
    for (RyList::Node* n = clients.First(); n != clients.End(); n = n->pNext)
    {
        const KaGameClient* client = static_cast<const KaGameClient*>(n->pItem);
        if (client != nullptr && client->GetGameState() == state)
            return client->GetHumanSeatCount();
    }
    // With no client for the state the count is 0, so Update raises just the workers of a human
    // seat on turn.
    return 0;
}

// True while the actor manager still holds this very actor under the id.
bool StillRegistered(const KaActor* actor, std::uint32_t guid)
{
    // The stored pointer is compared and not read, so it may belong to an actor that is gone. Id
    // and address both have to match, which catches another actor at the same address.
    return actor != nullptr && guid != 0 && g_pKaActorManager != nullptr && g_pKaActorManager->FindActor(guid) == actor;
}
// The piece a rules card names by actor id; null for id 0 or without a manager.
KaActor* FindCardActor(std::uint32_t actorId)
{
    return actorId != 0 && g_pKaActorManager != nullptr ? g_pKaActorManager->FindActor(actorId) : nullptr;
}
} // namespace

std::string KaActorVisibleWorker::GetTextureName(int kind, const char* colourWord)
{
    const char* kindWord = KindWord(kind);
    if (kindWord == nullptr || colourWord == nullptr)
        return std::string();
    return std::string("Textures/ActorVisibleWorker") + kindWord + colourWord + ".png";
}

const char* KaActorVisibleWorker::GetColourWordFor(const KaGameBitWorker& worker)
{
    // A contract worker keeps the supply colour even while it has an owner, so this test comes
    // before the owner's colour is looked up.
    if (worker.bContract || worker.iOwner < 1)
        return KaPlayerColours::kSupplyWord;
    const char* word = KaPlayerColours::GetColourWord(KaPlayerColours::GetSeatColourIndex(worker.iOwner));
    return word != nullptr ? word : KaPlayerColours::kSupplyWord;
}

// Has to agree with KaActorVisiblePlayerBoard::GetBoardPosition, since the pools are laid out
// relative to these points.
eng::Vec2 KaActorVisibleWorker::GetOwnerBoardPosition(int seat)
{
    switch (seat)
    {
    case 1:
        return eng::Vec2(0.0f, -1400.0f);
    case 2:
        return eng::Vec2(-1930.0f, 0.0f);
    case 3:
        return eng::Vec2(-1745.0f, 1400.0f);
    case 4:
        return eng::Vec2(1745.0f, 1400.0f);
    case 5:
        return eng::Vec2(1930.0f, 0.0f);
    default:
        return eng::Vec2(0.0f, 0.0f);
    }
}

// Starts at the owner's board, moves to the block of the kind and then 25 along the row per index.
// Seat 2, scientist, index 2 gives x = -1930 + 670 + 50 = -1210 and y = 325 - 300 = 25; seat 4,
// engineer, index 1 gives (1050, 1125).
eng::Vec2 KaActorVisibleWorker::GetPoolPosition(int seat, int kind, int index)
{
    eng::Vec2 p = GetOwnerBoardPosition(seat);
    // GetPoolIndex returns -1 for a worker it does not find in the pool; such a worker is laid at
    // the first place.
    const float k = static_cast<float>(index < 0 ? 0 : index);
    if (seat == 1)
    {
        // Seat 1 has its kinds side by side in one row above the board, 275 apart. At 25 per
        // worker, index 11 of one kind reaches the start of the next; the other seats stack the
        // kinds 300 apart in height.
        p.x += -400.0f;
        p.y += 600.0f;
        if (kind == KaGameBitWorker::KindScientist)
            p.x += 275.0f;
        else if (kind == KaGameBitWorker::KindEngineer)
            p.x += 550.0f;
        p.x += kPoolStep * k;
        return p;
    }
    // Seats 2 and 3 sit on the left and put their pool on the board's right; 4 and 5 mirror them.
    const bool right = seat == 4 || seat == 5;
    p.x += right ? -670.0f : 670.0f;
    p.y += 325.0f;
    if (kind == KaGameBitWorker::KindScientist)
        p.y -= 300.0f;
    else if (kind == KaGameBitWorker::KindEngineer)
        p.y -= 600.0f;
    p.x += right ? -kPoolStep * k : kPoolStep * k;
    return p;
}

eng::Vec2 KaActorVisibleWorker::GetScatter(std::uint32_t guid, float ax, float ay)
{
    RyRandomFast rng;
    // Seeding with the actor's id gives the same offset on each call, so a resting worker keeps
    // still. Fresh random numbers would move the target on every frame.
    rng.Seed(guid);
    const float r1 = rng.NextFloat();
    const float r2 = rng.NextFloat();
    // Maps 0..1 to -a..+a: 0.75 with a range of 100 gives 50, and a range of 0 gives no offset.
    return eng::Vec2((2.0f * r1 - 1.0f) * ax, (2.0f * r2 - 1.0f) * ay);
}

void KaActorVisibleWorker::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    // Not touchable until Update finds that the owner is a human on turn.
    bTouchable = 0;
    fDragThreshold = 0.0f;
    fApproachSpeed = kApproachSpeed;
}

void KaActorVisibleWorker::HandleTouch(const KaInputDispatcher::InputPacket& packet)
{
    // The base handler changes iDragging, so the old value has to be read first to notice the
    // moment of release. The flag keeps a drag that both began and ended between two frames from
    // going unseen.
    const bool wasDragging = iDragging != 0;
    KaActorVisible::HandleTouch(packet);
    if (wasDragging && iDragging == 0)
        m_bReleased = true;
}

void KaActorVisibleWorker::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}

void KaActorVisibleWorker::DestroySprite()
{
    // The shadow belongs to this class, so it is taken down here before the base destroys the
    // piece's own sprite. Clearing the pointer makes a second call skip it.
    if (pShadowSprite != nullptr)
    {
        if (pShadowSprite->getParent() != nullptr)
            pShadowSprite->removeFromParentAndCleanup(true);
        pShadowSprite->release();
        pShadowSprite = nullptr;
    }
    KaActorVisible::DestroySprite();
}

void KaActorVisibleWorker::SetScale(const eng::Vec2& s)
{
    KaActorVisible::SetScale(s);
    if (pShadowSprite == nullptr)
        return;
    // Both axes use the y scale, so the shadow keeps its shape on screens of other proportions.
    pShadowSprite->setScaleX(s.x * KaUtils::GetScaleY());
    pShadowSprite->setScaleY(s.y * KaUtils::GetScaleY());
}

KaGameBitWorker* KaActorVisibleWorker::GetWorker() const
{
    if (pGameState == nullptr || hWorker == 0)
        return nullptr;
    // The pool's workers never move once the game is set up; a search every frame for every
    // worker would grow with the square of the workers.
    if (m_pWorker == nullptr || m_pWorkerState != pGameState || m_hWorkerFound != hWorker)
    {
        // State and handle together are the key of the cached result, so a change of either starts
        // a new search. A search that finds nothing is repeated on the next call.
        m_pWorker = pGameState->m_WorkerPool.FindWorkerByNameHash(hWorker);
        m_pWorkerState = pGameState;
        m_hWorkerFound = hWorker;
    }
    return m_pWorker;
}

int KaActorVisibleWorker::HumanSeatCount()
{
    // Counted once per game state, because Update may ask for it on each frame.
    if (m_pSeatCountState != pGameState)
    {
        m_iHumanSeatCount = HumanSeatCountOf(pGameState);
        m_pSeatCountState = pGameState;
    }
    return m_iHumanSeatCount;
}

bool KaActorVisibleWorker::BuildSprites(const KaGameBitWorker& worker)
{
    eng::Node* parent = pParentNode;
    if (parent == nullptr)
        return false;
    const std::string path = GetTextureName(worker.iKind, GetColourWordFor(worker));
    if (path.empty())
        return false;
    pSprite = CreateSprite(parent, path);
    if (pSprite == nullptr)
        return false;
    pShadowSprite = CreateSprite(parent, kShadowTexture);
    // Piece and shadow start at the same z order. Update later changes it for the piece alone, so
    // the shadow stays at the resting level while the piece is lifted.
    const int z = iCreationSequence + kZOrderResting;
    // A missing shadow image does not stop the build; the piece then goes without a shadow.
    if (pShadowSprite != nullptr)
    {
        pShadowSprite->setVisible(true);
        pShadowSprite->setOpacity(kShadowOpacity);
        pShadowSprite->setZOrder(z);
    }
    pSprite->setVisible(true);
    pSprite->setZOrder(z);
    iZOrder = z;
    ApplyFreshSpriteScale();
    return true;
}

bool KaActorVisibleWorker::IsOwnerHuman(const KaGameBitWorker& worker) const
{
    if (pGameState == nullptr)
        return false;
    KaGameBitPlayer* owner = pGameState->GetPlayer(worker.iOwner);
    return owner != nullptr && owner->AsPlayerHuman() != nullptr;
}

bool KaActorVisibleWorker::IsOwnerHumanOnTurn(const KaGameBitWorker& worker) const
{
    // IsOwnerHuman has to come first: it returns false without a game state, which keeps the
    // second half from reading a null pointer.
    return IsOwnerHuman(worker) && worker.iOwner == pGameState->m_iCurrentSeat;
}

void KaActorVisibleWorker::Update(float dt)
{
    KaActorVisible::Update(dt);
    KaGameBitWorker* worker = GetWorker();
    // A newly built piece is put straight on its place instead of gliding in from wherever
    // vPosition stood.
    if (pSprite == nullptr && worker != nullptr && BuildSprites(*worker))
        vPosition = UpdatePlacement();
    if (pSprite != nullptr)
        pSprite->setOpacity(255);

    if (worker != nullptr && IsOwnerHumanOnTurn(*worker))
        bTouchable = 1;
    else
    {
        bTouchable = 0;
        // Dropping the offset here takes a worker that is still off its place back to it when the
        // owner's turn ends.
        vDragOffset = eng::Vec2();
    }

    const KaCamera* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    if (camera != nullptr)
    {
        // A dragged worker stays under the finger while the camera pans.
        if (iDragging != 0)
        {
            // The camera's movement since the last frame is added to the offset: a pan from 100 to
            // 130 in x adds 30.
            vDragOffset.x += camera->fPositionX - vLastCameraPosition.x;
            vDragOffset.y += camera->fPositionY - vLastCameraPosition.y;
        }
        // Kept up to date without a drag as well, so that a new drag does not pick up earlier
        // panning.
        vLastCameraPosition = eng::Vec2(camera->fPositionX, camera->fPositionY);
    }

    fDragThreshold = (worker == nullptr || worker->bHired) ? kDragThresholdHired : kDragThresholdOther;

    if (worker == nullptr)
        return;
    // Called after the touch and camera steps, since the states read iDragging and the corrected
    // vDragOffset.
    const eng::Vec2 target = UpdatePlacement();
    // A release that the current state had no use for, as in the supply or on a card, must not
    // count as a drop in a later frame.
    m_bReleased = false;
    Approach(vPosition, target, fApproachSpeed, dt);

    if (pSprite == nullptr)
        return;
    // vPosition leaves the drag out, so the easing and the finger do not work against each other;
    // the offsets are added just for drawing.
    const eng::Vec2 world(vPosition.x + vDragOffset.x + vExtraOffset.x, vPosition.y + vDragOffset.y + vExtraOffset.y);
    const eng::Vec2 screen = camera != nullptr ? camera->WorldToScreen(world) : world;
    pSprite->setPosition(screen);
    // The shadow offset is in world units, as every piece's, so it shrinks and grows with the zoom.
    if (pShadowSprite != nullptr)
    {
        const eng::Vec2 shade(world.x + kShadowOffset.x, world.y + kShadowOffset.y);
        pShadowSprite->setPosition(camera != nullptr ? camera->WorldToScreen(shade) : shade);
    }

    const float dx = target.x - vPosition.x;
    const float dy = target.y - vPosition.y;
    // Three levels: resting, raised within the resting level, and moving. A worker counts as
    // moving while dragged or while its distance to the target, measured after this frame's step,
    // is still above the limit, so it passes over resting pieces.
    int z = iCreationSequence + kZOrderResting;
    if (iDragging != 0 || dx * dx + dy * dy > kMovingDistanceSq)
        z = iCreationSequence + kZOrderMoving;
    else if (IsOwnerHuman(*worker) &&
             (HumanSeatCount() == 1 || worker->iOwner == pGameState->m_iCurrentSeat))
        z = iCreationSequence + kZOrderResting + kZOrderOwnSeat;
    pSprite->setZOrder(z);
    iZOrder = z;
}

KaActorVisiblePlayerBoard* KaActorVisibleWorker::GetOwnerBoard(const KaGameBitWorker& worker) const
{
    KaGameBitPlayer* owner = pGameState != nullptr ? pGameState->GetPlayer(worker.iOwner) : nullptr;
    return owner != nullptr ? owner->pBoardPiece : nullptr;
}

void KaActorVisibleWorker::LeavePoolList(const KaGameBitWorker& worker)
{
    // Called on each way out of the pool state. Without it the board's list would keep a column
    // for a worker that lies elsewhere.
    if (KaActorVisiblePlayerBoard* board = GetOwnerBoard(worker))
        board->RemoveWorkerFromSlotList(worker.iKind, this);
}

KaWorkerParkingSpot* KaActorVisibleWorker::FindParkingSpotUnderWorker() const
{
    const KaGameBitWorker* worker = GetWorker();
    const KaGameBitPlayerHumanBase* human =
        worker != nullptr && pGameState != nullptr ? KaGameBitPlayerHumanBase::Of(pGameState->GetPlayer(worker->iOwner))
                                                   : nullptr;
    if (human == nullptr)
        return nullptr;
    // The place where the worker is seen during a drag, not the place it eases to, decides which
    // spot it is over.
    const eng::Vec2 at(vPosition.x + vDragOffset.x, vPosition.y + vDragOffset.y);
    const RyList& spots = human->GetWorkerParkingSpots();
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
    {
        KaWorkerParkingSpot* spot = static_cast<KaWorkerParkingSpot*>(n->pItem);
        const eng::Vec2 anchor = spot->GetWorldPosition();
        const float dx = anchor.x - at.x;
        const float dy = anchor.y - at.y;
        // Compares squares, so no root is needed. The first spot within the radius is taken, which
        // need not be the nearest, so the order of the list decides where spots overlap.
        if (dx * dx + dy * dy < kSpotRadius * kSpotRadius)
            return spot;
    }
    return nullptr;
}

void KaActorVisibleWorker::RemoveFromParkingSpots() const
{
    KaGameBitWorker* worker = GetWorker();
    const KaGameBitPlayerHumanBase* human =
        worker != nullptr && pGameState != nullptr ? KaGameBitPlayerHumanBase::Of(pGameState->GetPlayer(worker->iOwner))
                                                   : nullptr;
    if (human == nullptr)
        return;
    const RyList& spots = human->GetWorkerParkingSpots();
    // The piece does not remember which spot holds the worker, so the removal goes to each spot of
    // the owner.
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
        static_cast<KaWorkerParkingSpot*>(n->pItem)->RemoveParkedWorker(worker);
}

int KaActorVisibleWorker::GetPoolIndex() const
{
    const KaGameBitWorker* self = GetWorker();
    if (self == nullptr || !self->bHired || pGameState == nullptr)
        return -1;
    // The owner's board keeps the pool order; without a board the rules order stands in.
    if (const KaActorVisiblePlayerBoard* board = GetOwnerBoard(*self))
        return board->FindWorkerSlotIndex(self->iKind, this);
    // Stands in for the board's list by counting the hired, unplaced workers of the same owner and
    // kind that come earlier in the pool. With two of them ahead, the index is 2.
    const RyArray<KaGameBitWorker>& all = pGameState->m_WorkerPool.All;
    int index = 0;
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const KaGameBitWorker* w = all.Get(i);
        // Tested before the counting, so the worker does not count itself and the first one gets
        // 0.
        if (w == self)
            return index;
        if (w != nullptr && w->iOwner == self->iOwner && w->iKind == self->iKind && w->bHired &&
            !IsPlacedAnywhere(*w))
            ++index;
    }
    return -1;
}

KaActorVisible* KaActorVisibleWorker::FindBuildingPiece(const KaGameBitWorker& worker) const
{
    if (worker.iBuildingId == -1 || pGameState == nullptr)
        return nullptr;
    const KaGameBitCardBuilding* card = pGameState->m_BuildingDeck.FindCard(worker.iBuildingId);
    KaActor* actor = FindCardActor(card != nullptr ? card->uActorId : 0);
    // The id might name an actor of another type, so it is accepted just when it really is a
    // building card.
    return actor != nullptr && actor->AsCardBuilding() != nullptr ? actor->AsActorVisible() : nullptr;
}

KaActorVisible* KaActorVisibleWorker::FindBombPiece(const KaGameBitWorker& worker) const
{
    if (worker.iBombId == -1 || pGameState == nullptr)
        return nullptr;
    const KaGameBitCardBomb* card = pGameState->m_BombDeck.FindCard(worker.iBombId);
    KaActor* actor = FindCardActor(card != nullptr ? card->uActorId : 0);
    return actor != nullptr && actor->AsCardBomb() != nullptr ? actor->AsActorVisible() : nullptr;
}

KaActorVisible* KaActorVisibleWorker::FindImplosionTokenPiece(int value)
{
    // Gives back the token if the actor is an implosion token whose model has the wanted value,
    // else null; used for the remembered piece and for the search.
    auto holds = [value](KaActor* actor) {
        KaActorVisibleImplosionToken* token = actor != nullptr ? actor->AsImplosionToken() : nullptr;
        return token != nullptr && token->pModel != nullptr && token->pModel->iValue == value ? token : nullptr;
    };
    // The registration test must come first, because holds reads the actor and the remembered
    // pointer may be out of date. The value is tested again since the worker may have moved to
    // another token.
    if (StillRegistered(m_pTokenPiece, m_hTokenPieceGuid) && holds(m_pTokenPiece) != nullptr)
        return m_pTokenPiece;
    m_pTokenPiece = nullptr;
    m_hTokenPieceGuid = 0;
    if (g_pKaActorManager == nullptr)
        return nullptr;
    const RyList& actors = g_pKaActorManager->GetActors();
    for (RyList::Node* n = actors.First(); n != actors.End(); n = n->pNext)
        if (KaActorVisibleImplosionToken* token = holds(static_cast<KaActor*>(n->pItem)))
        {
            m_pTokenPiece = token;
            // The id is stored beside the pointer so that the next call can check that the piece
            // still exists.
            m_hTokenPieceGuid = token->hGuid;
            return token;
        }
    return nullptr;
}

eng::Vec2 KaActorVisibleWorker::UpdatePlacement()
{
    const KaGameBitWorker* worker = GetWorker();
    if (worker == nullptr)
        return vPosition;

    // The possible places are looked up once before the loop, so its passes all work with the same
    // answers.
    const KaGameBitBoardLocation* location =
        (worker->iBoardLocationId != -1 && pGameState != nullptr)
            ? pGameState->m_BoardLocations.FindById(worker->iBoardLocationId)
            : nullptr;
    KaActorVisible* building = FindBuildingPiece(*worker);
    KaActorVisible* bomb = FindBombPiece(*worker);
    KaActorVisible* token = worker->iImplosionValue != -1 ? FindImplosionTokenPiece(worker->iImplosionValue) : nullptr;

    auto onPiece = [](const KaActorVisible* piece) {
        // The card's own drag offset is included, so a worker lying on a card travels with it
        // while it is dragged.
        return eng::Vec2(piece->vPosition.x + piece->vDragOffset.x, piece->vPosition.y + piece->vDragOffset.y);
    };
    // The first place found wins, in the order location, building, bomb, token. An id whose piece
    // is not found counts as no place, so the worker stays in the pool meanwhile.
    auto placedState = [&]() {
        if (location != nullptr)
            return static_cast<int>(StateLocation);
        if (building != nullptr)
            return static_cast<int>(StateBuilding);
        if (bomb != nullptr)
            return static_cast<int>(StateBomb);
        if (token != nullptr)
            return static_cast<int>(StateImplosionToken);
        return -1;
    };

    eng::Vec2 target = vPosition;
    float ax = 0.0f;
    float ay = 0.0f;
    // Every transition moves to a state that leads only forward or settles, so a handful of
    // passes always suffices; the cap keeps a mistake from hanging the frame.
    for (int pass = 0; pass < 8; ++pass)
    {
        // The loop ends once a pass leaves the state as it was. A hired worker already on a
        // location takes three passes: supply to pool, pool to location, and one that sets the
        // target there.
        const int before = iPlacementState;
        switch (iPlacementState)
        {
        case StateSupply:
            target = kSupplyPosition;
            ax = ay = kSupplyScatter;
            if (worker->bHired)
                iPlacementState = StatePool;
            break;
        case StatePool:
        {
            ax = 0.0f;
            ay = kPoolScatterY;
            const float dragSq = vDragOffset.x * vDragOffset.x + vDragOffset.y * vDragOffset.y;
            // A small drag still counts as lying in the pool. Beyond the limit the target stays at
            // vHeldPosition, so changes in the pool do not shift a worker that is being pulled
            // out.
            if (dragSq < kPoolDragSq)
            {
                // The worker must be listed before GetPoolIndex is asked; otherwise the index
                // would be -1 and the piece would head for the first column.
                if (KaActorVisiblePlayerBoard* board = GetOwnerBoard(*worker))
                    board->AddWorkerToSlotList(worker->iKind, this);
                target = GetPoolPosition(worker->iOwner, worker->iKind, GetPoolIndex());
                // Where a drag holds it, even one whose first moves come before this frame sees
                // the press.
                vHeldPosition = target;
            }
            else
                target = vHeldPosition;
            // Being dismissed goes before a drag or a placement, so an unhired worker returns to
            // the supply in any case.
            if (!worker->bHired)
            {
                LeavePoolList(*worker);
                iPlacementState = StateSupply;
            }
            // A drag that began and ended since the last frame is held and dropped at once.
            else if (iDragging != 0 || m_bReleased)
            {
                // Freezes the base point of the drag, since the worker loses its column in the
                // next step.
                vHeldPosition = target;
                LeavePoolList(*worker);
                iPlacementState = StateHeld;
            }
            else if (placedState() != -1)
            {
                LeavePoolList(*worker);
                // The new place is reached without the rest of a drag; a leftover offset would
                // draw the piece beside it.
                vDragOffset = eng::Vec2();
                iPlacementState = placedState();
            }
            break;
        }
        case StateHeld:
            target = vHeldPosition;
            ax = 0.0f;
            ay = kPoolScatterY;
            // A held worker lies on no spot. It is taken off before the drop is handled, so the
            // drop can enter it on one spot afresh.
            RemoveFromParkingSpots();
            if (iDragging == 0)
            {
                // The release is used up by this drop, so that StateParked does not take it for a
                // second one in the next pass.
                m_bReleased = false;
                if (KaWorkerParkingSpot* spot = FindParkingSpotUnderWorker())
                {
                    spot->AddParkedWorker(GetWorker());
                    target = vParkedPosition = spot->GetWorldPosition();
                    ay = 0.0f;
                    iPlacementState = StateParked;
                }
                else
                    iPlacementState = StatePool;
            }
            break;
        case StateLocation:
            // The placement was taken back or changed. The pool state then decides in the next
            // pass where the worker belongs.
            if (location == nullptr)
            {
                iPlacementState = StatePool;
                break;
            }
            {
                const KaGameBitBoardLocation::Position p =
                    KaGameBitBoardLocation::GetBoardPosition(location->iLocationType);
                target = eng::Vec2(p.x, p.y);
            }
            // Construction spreads its workers over up to 100 in x and 35 in y to either side; on
            // other locations they lie exactly on the point.
            if (location->iLocationType == KaGameBitBoardLocation::Construction)
            {
                ax = kConstructionScatterX;
                ay = kConstructionScatterY;
            }
            else
                ax = ay = 0.0f;
            break;
        case StateBuilding:
        case StateBomb:
        case StateImplosionToken:
        {
            const KaActorVisible* piece = iPlacementState == StateBuilding ? building
                                          : iPlacementState == StateBomb   ? bomb
                                                                           : token;
            ax = ay = 0.0f;
            // Without its card or token the worker goes by way of the pool, where placedState
            // looks for another place.
            if (piece == nullptr)
                iPlacementState = StatePool;
            else
                target = onPiece(piece);
            break;
        }
        case StateParked:
        // A state number not listed above is treated as parked and so finds its way to a spot, a
        // placement or the pool.
        default:
        {
            ax = ay = 0.0f;
            // Carried off its spot and let go since the last frame: dropped anew, off every spot.
            if (m_bReleased)
            {
                m_bReleased = false;
                const KaWorkerParkingSpot* under = FindParkingSpotUnderWorker();
                // Let go over the spot that already holds it, the worker just stays. Anywhere else
                // it goes through StateHeld, which clears the old entry before the drop.
                if (under == nullptr || !under->GetParkedWorkers().Contains(worker))
                {
                    // StateHeld aims at vHeldPosition, so it takes over the point of the spot from
                    // which the drag began.
                    vHeldPosition = vParkedPosition;
                    iPlacementState = StateHeld;
                    break;
                }
            }
            if (KaWorkerParkingSpot* spot = FindParkingSpotUnderWorker())
            {
                spot->AddParkedWorker(GetWorker());
                target = vParkedPosition = spot->GetWorldPosition();
                // Moves the drag into the position before clearing it, so the piece does not jump:
                // 100 with an offset of 30 becomes 130 with none, and the worker glides to the
                // spot from there.
                vPosition.x += vDragOffset.x;
                vPosition.y += vDragOffset.y;
                vDragOffset = eng::Vec2();
                break;
            }
            // The spot is gone (placed, refused or undone): follow the placement or the pool.
            target = vParkedPosition;
            // A worker whose move was carried out goes directly to its new place; one without a
            // placement returns to the pool.
            const int next = placedState();
            iPlacementState = next != -1 ? next : static_cast<int>(StatePool);
            break;
        }
        }
        if (iPlacementState == before)
            break;
    }

    // Added once after the loop, so the ranges of the state that settled count and not those of
    // states passed on the way.
    const eng::Vec2 scatter = GetScatter(hGuid, ax, ay);
    return eng::Vec2(target.x + scatter.x, target.y + scatter.y);
}
