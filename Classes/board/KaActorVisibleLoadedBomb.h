// The victory-points marker on a loaded bomb: the damage marker's motion without a count.
#pragma once

#include "KaActorVisibleDamage.h"

class KaGameBitCardBomb;

class KaActorVisibleLoadedBomb : public KaActorVisibleDamage
{
public:
    int GetType() const override { return TYPE_ACTOR_VISIBLE_LOADED_BOMB; }
    // The damage marker's motion; the z order field follows the sprites' z order.
    void Update(float dt) override;

    KaGameBitCardBomb* pBomb = nullptr;

protected:
    KaActorVisible* FindCardActor() const override;
    eng::Vec2 CardOffset() const override { return eng::Vec2(70.0f, 120.0f); }
    const char* MarkerTexture() const override { return "Textures/ActorVisibleLoadBombVictoryPoints.png"; }
    int SpriteZ() const override { return iCreationSequence + 6000; }
    void UpdateLabel() override {}
};
