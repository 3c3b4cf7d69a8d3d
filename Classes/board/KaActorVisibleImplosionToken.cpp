// The implosion token piece: the token row by value, or its holder's bomb slot.
#include "KaActorVisibleImplosionToken.h"

#include <cstdio>

#include "KaActorVisibleCardBomb.h"
#include "KaGameBitImplosionToken.h"
#include "KaSprite.h"

namespace
{
constexpr float kSpeed = 2.5f;
constexpr int kZBase = 3000;
constexpr int kValues = 5;

// The row and texture index of a token value 0, 2, 4, 6, 8; -1 for any other value.
int IndexOfValue(int value)
{
    return value >= 0 && value <= 2 * (kValues - 1) && value % 2 == 0 ? value / 2 : -1;
}
} // namespace

void KaActorVisibleImplosionToken::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    fApproachSpeed = kSpeed;
}

void KaActorVisibleImplosionToken::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}

eng::Vec2 KaActorVisibleImplosionToken::GetTargetPosition()
{
    if (pModel == nullptr)
        return vPosition;
    eng::Vec2 point(vPosition.x - vExtraOffset.x, vPosition.y - vExtraOffset.y);
    if (pModel->iHolder != -1)
    {
        KaActorVisibleCardBomb::PlaceOnOwnerBoard(*this, KaActorVisibleCardBomb::s_pfnBombSlot, true, pModel->iHolder,
                                                  pModel->iOrderIndex, bHasSlot, point);
        return KaActorVisibleCardBomb::Sum(point, vExtraOffset);
    }
    vExtraOffset = eng::Vec2();
    bHasSlot = false;
    const int index = IndexOfValue(pModel->iValue);
    // A token of a value the row has no place for stays where it is.
    return index >= 0 ? eng::Vec2(KaActorVisibleCardBomb::kRowX[index], kRowY) : vPosition;
}

void KaActorVisibleImplosionToken::Update(float dt)
{
    KaActorVisible::Update(dt);
    if (pModel == nullptr)
        return;
    const int index = IndexOfValue(pModel->iValue);
    if (pSprite == nullptr && index >= 0)
    {
        char path[64];
        std::snprintf(path, sizeof path, "Textures/ActorVisibleImplosionTest%i.png", 2 * index);
        iZOrder = iCreationSequence + kZBase;
        if ((pSprite = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, path, iZOrder)) != nullptr)
        {
            pSprite->setVisible(true);
            ApplyFreshSpriteScale();
        }
    }
    Approach(vPosition, GetTargetPosition(), kSpeed, dt);
    KaActorVisibleCardBomb::PlaceCardSprites(*this, nullptr, nullptr);
}

void KaActorVisibleImplosionToken::Snap()
{
    vPosition = GetTargetPosition();
}
