// A loose yellowcake cube in the reserve pool or a seat's pile, placed and flown as the coins.
#pragma once

#include "KaActorVisible.h"

class KaGameBitPlayer;

class KaActorVisibleYellowCake : public KaActorVisible
{
public:
    static constexpr int kRestZ = 2600;
    static constexpr int kFlightZ = 14000;

    void Init(eng::Node* parent) override;
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_YELLOWCAKE; }
    void Snap() override { vPosition = GetTargetPosition(); }

    eng::Vec2 GetTargetPosition() const;

    KaGameBitPlayer* pPlayer = nullptr;
    int iFlightState = 0;
};
