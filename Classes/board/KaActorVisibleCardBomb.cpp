// The bomb card piece: placement by the card's owner, dealt slot and the bomb pick in progress.
#include "KaActorVisibleCardBomb.h"

#include <cstdio>

#include "KaGameBitCardBomb.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerHumanBase.h"
#include "KaGameClient.h"
#include "KaGameState.h"
#include "KaMistCloud.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "RyRandomFast.h"

// Draws one bomb card by reading its model anew on each Update and deriving from it which sprites
// exist, which side shows and where the card should be. GetTargetPosition picks the owner's board,
// the display row or the pile, and Approach eases vPosition toward it before the sprites are
// placed. The slot offset on an owner's board lives in vExtraOffset, which the target, the hit
// test and the tester's claimed slot share. The static helpers for sprites and board placement
// also serve the building card.
KaActorVisibleCardBomb::OwnerSlotFn KaActorVisibleCardBomb::s_pfnBombSlot = nullptr;
bool KaActorVisibleCardBomb::s_bShowBombCards = false;

namespace
{
constexpr int kCardZBase = 3000;
constexpr int kBuiltZ = 5000;
constexpr float kBuiltRotation = -45.0f;
constexpr float kBuiltDx = -60.0f;
constexpr float kBuiltDy = 100.0f;
constexpr float kSpeedLoose = 5.0f;
constexpr float kSpeedOwned = 2.5f;
} // namespace

eng::Vec2 KaActorVisibleCardBomb::ScreenPointOf(const eng::Vec2& world)
{
    return KaMistCloud::ScreenPointOf(world);
}

KaActorVisiblePlayerBoard* KaActorVisibleCardBomb::FindBoard(const KaGameState* state, int seat)
{
    const KaGameBitPlayer* player = state != nullptr ? state->GetPlayer(seat) : nullptr;
    return player != nullptr ? player->pBoardPiece : nullptr;
}

// Only the board position goes into point; the slot travels through the piece's vExtraOffset, and
// the caller adds the two. A board at (100, 50) with slot (20, 5) therefore gives a target of
// (120, 55). The lookup runs even when hasSlot is already set, so a board that has gone still
// yields false.
bool KaActorVisibleCardBomb::PlaceOnOwnerBoard(KaActorVisible& piece, OwnerSlotFn slotFn, bool bombSlots, int seat,
                                               int orderIndex, bool& hasSlot, eng::Vec2& point)
{
    eng::Vec2 board, slot;
    if (slotFn != nullptr)
    {
        if (!slotFn(seat, orderIndex, &board, &slot))
            return false;
    }
    else
    {
        const KaActorVisiblePlayerBoard* actor = FindBoard(piece.pGameState, seat);
        // No board actor leads to a null offset, which the check below treats like an index
        // without a slot.
        const eng::Vec2* offset = actor == nullptr ? nullptr
                                  : bombSlots      ? actor->GetBombSlotPos(orderIndex)
                                                   : actor->GetBuildingSlotPos(orderIndex);
        if (offset == nullptr)
            return false;
        board = KaActorVisiblePlayerBoard::GetBoardPosition(seat);
        slot = *offset;
    }
    point = board;
    // Taken once: the slot of a card does not move while it keeps its owner.
    if (!hasSlot)
    {
        piece.vExtraOffset = slot;
        hasSlot = true;
    }
    return true;
}

// Runs before GetTargetPosition in Update, because that method may clear the vExtraOffset being
// lent here. The free flag on the board lets one card at a time hold the slot; a second tested
// card finds it taken and makes no claim.
void KaActorVisibleCardBomb::UpdateClaim()
{
    // A tested card lends its slot to the tester's board while it stays tested.
    if (pModel->bTested)
    {
        KaActorVisiblePlayerBoard* board = FindBoard(pGameState, pModel->iTester);
        if (board != nullptr && board->bClaimableSlotFree)
        {
            board->vClaimableSlot = vExtraOffset;
            board->bClaimableSlotFree = 0;
            bClaim = 1;
            iClaimSeat = pModel->iTester;
        }
    }
    else if (bClaim)
    {
        // The seat saved at claim time is used, not iTester, since the model's tester may have
        // changed by the time the test ends.
        KaActorVisiblePlayerBoard* board = FindBoard(pGameState, iClaimSeat);
        if (board != nullptr)
        {
            board->vClaimableSlot = eng::Vec2();
            board->bClaimableSlotFree = 1;
        }
        bClaim = 0;
        iClaimSeat = -1;
    }
}

// Without a parent the sprite is still returned, just not attached to the scene. The caller keeps
// the pointer and gives it up through ReleaseSprite.
KaSprite* KaActorVisibleCardBomb::MakeSprite(const KaActor& owner, eng::Node* parent, const std::string& path,
                                             int z)
{
    KaSprite* sprite = owner.CreateSprite(nullptr, path);
    if (sprite != nullptr && parent != nullptr)
        parent->addChild(sprite, z);
    return sprite;
}

// Taking the pointer by reference clears the caller's own field, so Deinit followed by the
// destructor does not release a sprite twice.
void KaActorVisibleCardBomb::ReleaseSprite(KaSprite*& sprite)
{
    if (sprite == nullptr)
        return;
    if (sprite->getParent() != nullptr)
        sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
}

// Converts vPosition to screen points, so it must run after the frame's movement or the sprites
// trail by a frame. The shadow's shift is added in world units before the conversion, so it goes
// through the camera too.
void KaActorVisibleCardBomb::PlaceCardSprites(KaActorVisible& piece, KaSprite* face, KaSprite* shadow)
{
    piece.bTouchable = 0;
    piece.fDragThreshold = 0.0f;
    piece.vDragOffset = eng::Vec2();
    const eng::Vec2 screen = ScreenPointOf(Sum(piece.vPosition, piece.vDragOffset));
    if (piece.pSprite != nullptr)
        piece.pSprite->setPosition(screen);
    if (face != nullptr)
        face->setPosition(screen);
    if (shadow != nullptr)
        shadow->setPosition(ScreenPointOf(Sum(piece.vPosition, eng::Vec2(kShadowDx, kShadowDy))));
}

KaActorVisibleCardBomb::~KaActorVisibleCardBomb()
{
    ReleaseSprite(pFace);
    ReleaseSprite(pShadow);
    ReleaseSprite(pBuilt);
}

void KaActorVisibleCardBomb::Deinit()
{
    DestroySprite();
    ReleaseSprite(pFace);
    ReleaseSprite(pShadow);
    ReleaseSprite(pBuilt);
    KaActorVisible::Deinit();
}

void KaActorVisibleCardBomb::SetScale(const eng::Vec2& s)
{
    KaActorVisible::SetScale(s);
    const float k = KaUtils::GetScaleY();
    // The base class scales pSprite alone; the others need the same factors or the face, shadow
    // and marker would not match the back.
    for (KaSprite* sprite : {pFace, pShadow, pBuilt})
        if (sprite != nullptr)
        {
            sprite->setScaleX(s.x * k);
            sprite->setScaleY(s.y * k);
        }
}

// Each sprite is made only while its pointer is null. Calling this every frame therefore restores
// sprites dropped by a purge and tries again for an image that failed to load.
void KaActorVisibleCardBomb::BuildSprites()
{
    if (pModel == nullptr)
        return;
    const int z = iCreationSequence + kCardZBase;
    bool built = false;
    if (pShadow == nullptr && (pShadow = MakeSprite(*this, pParentNode, "Textures/ActorVisibleCardDropShadow.png", z)))
    {
        pShadow->setOpacity(kShadowOpacity);
        built = true;
    }
    if (pSprite == nullptr && (pSprite = MakeSprite(*this, pParentNode, "Textures/ActorVisibleCardBombBack.jpg", z)))
        built = true;
    if (pFace == nullptr)
    {
        char path[64];
        // The id is padded to at least two digits: 7 asks for ActorVisibleCardBomb07.jpg.
        std::snprintf(path, sizeof path, "Textures/ActorVisibleCardBomb%.2i.jpg", pModel->iId);
        if ((pFace = MakeSprite(*this, pParentNode, path, z)) != nullptr)
            built = true;
    }
    iZOrder = z;
    // Rescales only when something new was built, and covers the older sprites as well, since
    // SetScale goes over them all.
    if (built)
        ApplyFreshSpriteScale();
}

// The rules run from weakest to strongest, each able to overwrite the result so far, so their
// order matters. A card in the display row starts face up, turns face down once a bomb pick
// begins, and is shown regardless if it is built or the cheat switch is on.
bool KaActorVisibleCardBomb::IsFaceShown() const
{
    if (pModel == nullptr)
        return false;
    const KaGameState* state = pGameState;
    const bool picking = state != nullptr && state->m_iBombPicker != -1;
    bool shown = pModel->iDealtSlot != -1;
    KaGameBitPlayer* owner = state != nullptr && pModel->iOwner != -1 ? state->GetPlayer(pModel->iOwner) : nullptr;
    const KaGameBitPlayerHumanBase* human = KaGameBitPlayerHumanBase::Of(owner);
    const int localHumans =
        state != nullptr && state->m_pOwningClient != nullptr ? state->m_pOwningClient->GetHumanSeatCount() : 0;
    // A single person at this machine always sees their own cards; people sharing the screen
    // each look at theirs only through their view flag, while it is their decision.
    if (localHumans == 1 && human != nullptr)
        shown = true;
    else if (owner != nullptr)
    {
        // During a pick the result is replaced outright, so an owned card shows only to its
        // picking, viewing human. The repair and turn cases below change it only for the deciding
        // seat and otherwise keep the earlier value.
        if (picking)
            shown = human != nullptr && state->m_iBombPicker == pModel->iOwner && human->IsViewingBombCards();
        else if (state->m_iRepairPicker != -1)
        {
            if (human != nullptr && state->m_iRepairPicker == pModel->iOwner)
                shown = human->IsViewingBombCards();
        }
        else if (human != nullptr && state->m_iCurrentSeat == pModel->iOwner)
            shown = human->IsViewingBombCards();
    }
    // Placed after the owner rules so that a pick hides dealt cards whatever was decided above.
    if (picking && pModel->iDealtSlot != -1)
        shown = false;
    if (pModel->bBuilt)
        shown = true;
    if (pModel->iOwner != -1 && state != nullptr && state->m_iWinner != -1)
        shown = true;
    if (s_bShowBombCards)
        shown = true;
    return shown;
}

// Besides returning the target it updates vExtraOffset and bHasSlot, so call it before using
// either for the frame.
eng::Vec2 KaActorVisibleCardBomb::GetTargetPosition()
{
    // Starting from the position without its offset makes a failed board lookup harmless: at x 300
    // with offset 40, point is 260 and the final sum is 300 again, so the card stays put.
    eng::Vec2 point = Sum(vPosition, eng::Vec2(-vExtraOffset.x, -vExtraOffset.y));
    if (pModel == nullptr)
        return vPosition;
    if (pModel->iOwner != -1)
        PlaceOnOwnerBoard(*this, s_pfnBombSlot, true, pModel->iOwner, pModel->iOrderIndex, bHasSlot, point);
    else
    {
        bool placed = true;
        if (pModel->iDealtSlot != -1)
        {
            const bool picking = pGameState != nullptr && pGameState->m_iBombPicker != -1;
            const int slot = pModel->iDealtSlot;
            // During a pick all dealt cards share one point, whatever their slot.
            if (picking)
                point = eng::Vec2(kPickX, kDisplayRowY);
            else if (slot >= 0 && slot < 7)
                point = eng::Vec2(kRowX[slot], kDisplayRowY);
            else
                placed = false;
        }
        else
        {
            // Seeded by the id, so each card keeps its own place in the pile every frame.
            RyRandomFast rng;
            rng.Seed(hGuid);
            const float r1 = rng.NextFloat();
            const float r2 = rng.NextFloat();
            // Each random value shifts the card around the pile's centre: 0.5 leaves x at 700 and
            // 0.75 gives 705.
            point = eng::Vec2(kPileX + (20.0f * r1 - 10.0f), kPileY + (20.0f * r2 - 10.0f));
        }
        if (!pModel->bTested)
        {
            // A card with no place to go stays where it is drawn.
            if (!placed)
                point = vPosition;
            // Dropping the offset and the flag makes the next owner's slot be taken afresh. A
            // tested card skips this and keeps the offset it has lent to the tester's board.
            vExtraOffset = eng::Vec2();
            bHasSlot = false;
        }
    }
    return Sum(point, vExtraOffset);
}

void KaActorVisibleCardBomb::Update(float dt)
{
    KaActorVisible::Update(dt);
    if (pModel != nullptr)
        UpdateClaim();
    BuildSprites();
    if (pModel == nullptr)
        return;
    // A tested card shows neither side nor a shadow; otherwise exactly one of face and back is
    // visible.
    const bool face = IsFaceShown() && !pModel->bTested;
    const bool back = !IsFaceShown() && !pModel->bTested;
    if (pSprite != nullptr)
        pSprite->setVisible(back);
    if (pFace != nullptr)
        pFace->setVisible(face);
    if (pShadow != nullptr)
        pShadow->setVisible(face);

    const eng::Vec2 target = GetTargetPosition();
    fApproachSpeed = pModel->iOwner != -1 ? kSpeedOwned : kSpeedLoose;
    // At 0.016 s a frame an owned card covers 4% of the remaining way and a loose one 8%.
    Approach(vPosition, target, fApproachSpeed, dt);

    // The marker exists only while the card is built and not being tested; it is released
    // otherwise and made again when needed.
    if (pModel->bBuilt && !pModel->bTested)
    {
        if (pBuilt == nullptr && (pBuilt = MakeSprite(*this, pParentNode, "Textures/Built.png", kBuiltZ)) != nullptr)
        {
            pBuilt->setRotation(kBuiltRotation);
            pBuilt->setVisible(true);
            ApplyFreshSpriteScale();
        }
    }
    else
        ReleaseSprite(pBuilt);

    PlaceCardSprites(*this, pFace, pShadow);
    // Follows the already moved vPosition, so the marker stays fixed to the card.
    if (pBuilt != nullptr)
        pBuilt->setPosition(ScreenPointOf(Sum(vPosition, eng::Vec2(kBuiltDx, kBuiltDy))));
}

void KaActorVisibleCardBomb::Snap()
{
    // Skips the easing only; the sprites reach the new place at the next Update.
    vPosition = GetTargetPosition();
}
