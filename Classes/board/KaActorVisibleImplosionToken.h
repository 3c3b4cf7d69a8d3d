// The drawn implosion test token: in the token row until a test gives it to a seat's board.
#pragma once

#include "KaActorVisible.h"

class KaGameBitImplosionToken;

class KaActorVisibleImplosionToken : public KaActorVisible
{
public:
    static constexpr float kRowY = 1225.0f;

    // The base init, then approach speed 2.5.
    void Init(eng::Node* parent) override;
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_IMPLOSION_TOKEN; }
    KaActorVisibleImplosionToken* AsImplosionToken() override { return this; }
    void Snap() override;

    eng::Vec2 GetTargetPosition();

    KaGameBitImplosionToken* pModel = nullptr;
    // Whether the holder's bomb slot offset has been taken (it stays in vExtraOffset).
    bool bHasSlot = false;
};
