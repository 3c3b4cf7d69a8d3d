// Keeps one damage marker on every damaged building card, created and deleted by the state.
#pragma once

#include "KaActor.h"
#include "KaGameBitCardBuilding.h"

class KaActorVisibleDamage;

class KaActorVisibleDamageManager : public KaActor
{
public:
    static constexpr int kSlots = KaGameBitCardBuilding::kMaxId - KaGameBitCardBuilding::kMinId + 1;

    // The base init, then an empty marker table.
    void Init(eng::Node* parent) override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_DAMAGE_MANAGER; }
    // Brings the markers in line with the state at once (after a replay).
    void Snap() { Update(0.0f); }

    // The marker of a card ID, or null.
    KaActorVisibleDamage* GetMarker(int id) const;

    KaActorVisibleDamage* apMarkers[kSlots] = {};
};
