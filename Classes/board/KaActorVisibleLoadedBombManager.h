// Keeps one victory-points marker on every loaded bomb that has not been tested.
#pragma once

#include "KaActor.h"
#include "KaGameBitCardBomb.h"

class KaActorVisibleLoadedBomb;

class KaActorVisibleLoadedBombManager : public KaActor
{
public:
    static constexpr int kSlots = KaGameBitCardBomb::kMaxId - KaGameBitCardBomb::kMinId + 1;

    void Init(eng::Node* parent) override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_LOADED_BOMB_MANAGER; }
    void Snap() { Update(0.0f); }

    KaActorVisibleLoadedBomb* GetMarker(int id) const;

    KaActorVisibleLoadedBomb* apMarkers[kSlots] = {};
};
