// The marker on a damaged building card: follows its card actor and shows the damage count from 2.
#pragma once

#include <cstdint>

#include "KaActorVisible.h"

class KaGameBitCardBuilding;
class KaLabelBmFont;

class KaActorVisibleDamage : public KaActorVisible
{
public:
    ~KaActorVisibleDamage() override;

    void Init(eng::Node* parent) override;
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_DAMAGE; }
    // Waits until the card has reached its board slot, then jumps (see Update).
    void Snap() override { bSnap = 1; }
    void SetScale(const eng::Vec2& s) override;

    KaGameBitCardBuilding* pModel = nullptr;
    KaSprite* pShadow = nullptr;
    KaLabelBmFont* pCountLabel = nullptr;
    std::uint8_t bSnap = 0;

protected:
    // The card actor the marker sits on (null when it cannot be found).
    virtual KaActorVisible* FindCardActor() const;
    virtual eng::Vec2 CardOffset() const { return eng::Vec2(-50.0f, -90.0f); }
    virtual const char* MarkerTexture() const { return "Textures/ActorVisibleDamageMarker1.png"; }
    virtual int SpriteZ() const { return 7000; }
    virtual void UpdateLabel();
    void ReleaseLabel();
};
