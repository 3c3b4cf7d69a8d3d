// The loaded-bomb marker finds its bomb card actor through the card's actor id.
#include "KaActorVisibleLoadedBomb.h"

#include "KaActorManager.h"
#include "KaActorVisibleCardBomb.h"
#include "KaGameBitCardBomb.h"

KaActorVisible* KaActorVisibleLoadedBomb::FindCardActor() const
{
    if (pBomb == nullptr || g_pKaActorManager == nullptr || pBomb->uActorId == 0)
        return nullptr;
    KaActor* actor = g_pKaActorManager->FindActor(pBomb->uActorId);
    return actor != nullptr ? actor->AsCardBomb() : nullptr;
}

void KaActorVisibleLoadedBomb::Update(float dt)
{
    KaActorVisibleDamage::Update(dt);
    if (pSprite != nullptr)
        iZOrder = SpriteZ();
}
