// The building card piece: deck position, market slot or owner slot, grey while damaged.
#include "KaActorVisibleCardBuilding.h"

#include <cstdio>

#include "KaGameBitCardBuilding.h"
#include "KaSprite.h"
#include "KaUtils.h"

// Draws one building card from its model: face down in the deck, face up in the market row or on
// its owner's board. Update builds missing sprites, picks the visible side, eases vPosition toward
// the target and then places the sprites, in that order. Sprite handling and owner placement are
// borrowed from the bomb card's static helpers, with the building slots chosen in place of the
// bomb slots.
KaActorVisibleCardBomb::OwnerSlotFn KaActorVisibleCardBuilding::s_pfnBuildingSlot = nullptr;

namespace
{
constexpr int kDeckZTop = 4100;
constexpr float kSpeedLoose = 5.0f;
constexpr float kSpeedOwned = 2.5f;
} // namespace

KaActorVisibleCardBuilding::~KaActorVisibleCardBuilding()
{
    KaActorVisibleCardBomb::ReleaseSprite(pFace);
    KaActorVisibleCardBomb::ReleaseSprite(pShadow);
}

void KaActorVisibleCardBuilding::Deinit()
{
    // The helpers leave each pointer null, so the destructor finds nothing left to release
    // afterwards.
    DestroySprite();
    KaActorVisibleCardBomb::ReleaseSprite(pFace);
    KaActorVisibleCardBomb::ReleaseSprite(pShadow);
    KaActorVisible::Deinit();
}

void KaActorVisibleCardBuilding::SetScale(const eng::Vec2& s)
{
    KaActorVisible::SetScale(s);
    const float k = KaUtils::GetScaleY();
    // Face and shadow get the factors the base class gave the back, so the card keeps its size
    // when it turns over.
    for (KaSprite* sprite : {pFace, pShadow})
        if (sprite != nullptr)
        {
            sprite->setScaleX(s.x * k);
            sprite->setScaleY(s.y * k);
        }
}

// False without a model; a card with a market slot or an owner counts as out of the deck and shows
// its face.
bool KaActorVisibleCardBuilding::IsInDeck() const
{
    return pModel != nullptr && pModel->iMarketSlot == -1 && pModel->iOwner == -1;
}

void KaActorVisibleCardBuilding::BuildSprites()
{
    if (pModel == nullptr)
        return;
    // A smaller deck index lies higher: index 0 gets 4100 and index 10 gets 4090.
    const int z = kDeckZTop - iDeckIndex;
    bool built = false;
    if (pShadow == nullptr &&
        (pShadow = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, "Textures/ActorVisibleCardDropShadow.png", z)))
    {
        pShadow->setOpacity(KaActorVisibleCardBomb::kShadowOpacity);
        built = true;
    }
    if (pSprite == nullptr)
    {
        const char* back = pModel->bIsStartCard ? "Textures/ActorVisibleCardBuildingBackA.jpg"
                                                : "Textures/ActorVisibleCardBuildingBackB.jpg";
        if ((pSprite = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, back, z)) != nullptr)
            built = true;
    }
    if (pFace == nullptr)
    {
        char path[64];
        std::snprintf(path, sizeof path, "Textures/ActorVisibleCardBuilding%.2i.jpg", pModel->iId);
        if ((pFace = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, path, z)) != nullptr)
            built = true;
    }
    iZOrder = z;
    if (built)
        ApplyFreshSpriteScale();
}

eng::Vec2 KaActorVisibleCardBuilding::GetTargetPosition()
{
    if (pModel == nullptr)
        return vPosition;
    // The result of the placement call is not checked because this start value covers failure:
    // adding the offset back returns the current position, and the card stays where it is.
    eng::Vec2 point(vPosition.x - vExtraOffset.x, vPosition.y - vExtraOffset.y);
    if (pModel->iOwner != -1)
    {
        KaActorVisibleCardBomb::PlaceOnOwnerBoard(*this, s_pfnBuildingSlot, false, pModel->iOwner, pModel->iOrderIndex,
                                                  bHasSlot, point);
        return KaActorVisibleCardBomb::Sum(point, vExtraOffset);
    }
    // Away from a board the offset must be zero, as the hit test adds it to the position, and a
    // cleared flag lets the next owner's slot be taken.
    vExtraOffset = eng::Vec2();
    bHasSlot = false;
    const int slot = pModel->iMarketSlot;
    // The check guards the index into kRowX; any other value, -1 included, leads to the deck
    // position.
    if (slot >= 0 && slot < KaGameBitCardBuilding::kMarketSlots)
        return eng::Vec2(KaActorVisibleCardBomb::kRowX[slot], kMarketRowY);
    return vDeckPosition;
}

void KaActorVisibleCardBuilding::Update(float dt)
{
    KaActorVisible::Update(dt);
    BuildSprites();
    if (pModel == nullptr)
        return;
    const bool deck = IsInDeck();
    if (pSprite != nullptr)
        pSprite->setVisible(deck);
    if (pFace != nullptr)
    {
        pFace->setVisible(!deck);
        // Set on each frame, so the grey goes away as soon as the damage is back to 0.
        pFace->setColor(pModel->iDamage < 1 ? eng::Rgb(255, 255, 255) : eng::Rgb(128, 128, 128));
    }
    if (pShadow != nullptr)
        pShadow->setVisible(!deck);

    // Computed before the speed and the step because it also settles the slot offset for this
    // frame.
    const eng::Vec2 target = GetTargetPosition();
    fApproachSpeed = pModel->iOwner != -1 ? kSpeedOwned : kSpeedLoose;
    Approach(vPosition, target, fApproachSpeed, dt);

    // Comes after Approach so that the sprites show this frame's position.
    KaActorVisibleCardBomb::PlaceCardSprites(*this, pFace, pShadow);
}

void KaActorVisibleCardBuilding::Snap()
{
    // Lands on the slot, row or deck place without easing; the sprites follow when Update next
    // places them.
    vPosition = GetTargetPosition();
}
