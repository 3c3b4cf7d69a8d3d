// The base of every actor that draws: world position, one sprite, touch dragging and picking.
#pragma once

#include <cstdint>

#include "KaActor.h"
#include "KaInputDispatcher.h"
#include "Types.h"

// The gameplay camera's zoom; 1.0 until the camera applies one. Pieces scale themselves by it.
extern float g_fKaGlobalZoom;

class KaActorVisible : public KaActor
{
public:
    // Each frame's time is capped at this before the approach step, so a long frame never
    // overshoots.
    static constexpr float kMaxApproachDt = 0.1f;

    // The fraction of the remaining way that a piece covers this frame: speed x min(dt, 0.1),
    // limited to 0..1.
    static float ApproachFraction(float speed, float dt);
    // Moves the point toward the target by the fraction above.
    static void Approach(eng::Vec2& point, const eng::Vec2& target, float speed, float dt);

    // The counter stamped into each new visible actor; the scene build starts it at 0.
    static void ResetCreationCounter() { s_iCreationCounter = 0; }

    ~KaActorVisible() override;

    // The base init, then the next creation sequence number.
    void Init(eng::Node* parent) override;
    // Full opacity.
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE; }
    KaActorVisible* AsActorVisible() override { return this; }

    // Jumps to the target placement at once (after a replay); pieces override it.
    virtual void Snap() {}
    // Drag handling of the touch that the input dispatcher captured for this piece.
    virtual void HandleTouch(const KaInputDispatcher::InputPacket& packet);
    // True when the world point lies strictly inside the sprite's content rectangle centred on
    // position + drag offset + extra offset; false without a sprite.
    virtual bool HitTest(const eng::Vec2& world) const;
    virtual eng::Vec2 GetPosition() const { return vPosition; }
    virtual void SetPosition(const eng::Vec2& p) { vPosition = p; }
    // The sprite's scale: s times the screen scale on each axis.
    virtual void SetScale(const eng::Vec2& s);
    // 0..1; 0 without a sprite.
    virtual float GetOpacity() const;
    virtual void SetOpacity(float opacity);
    // White without a sprite.
    virtual eng::Rgb GetColor() const;
    virtual void SetColor(const eng::Rgb& colour);
    // The sprite's engine z order; 0 without a sprite.
    virtual int GetZOrder() const;
    // Removes the sprite from its parent, releases it and forgets it; the piece rebuilds it.
    virtual void DestroySprite();

    // The scale of a sprite a piece has just built: zoom / texture scaler on both axes.
    void ApplyFreshSpriteScale();

    eng::Vec2 vPosition;
    KaSprite* pSprite = nullptr;
    std::uint8_t bTouchable = 0;
    eng::Vec2 vDragOffset;
    // The card pieces keep their player-board slot offset here.
    eng::Vec2 vExtraOffset;
    float fDragThreshold = 0.0f;
    std::int32_t iDragging = 0;
    // The sort key of touch picking: the highest is hit-tested first.
    std::int32_t iZOrder = -1;
    std::int32_t iCreationSequence = -1;
    // Per second; see ApproachFraction.
    float fApproachSpeed = 1.0f;

private:
    static std::int32_t s_iCreationCounter;
};
