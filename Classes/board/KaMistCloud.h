// One cloud of the board mist: a huge, faint, slowly turning sprite that fades in, lingers and
// fades out.
#pragma once

#include <cstdint>

#include "Types.h"

namespace eng
{
class Node;
}
class KaSprite;

class KaMistCloud
{
public:
    enum State : std::int32_t
    {
        STATE_FADE_IN = 0,
        STATE_FADE_OUT = 1,
        STATE_LINGER = 3,
        STATE_GONE = 4,
    };

    static constexpr int kZOrder = 180000;
    static constexpr float kMaxStrength = 0.25f;
    // Strength per second: a full fade takes 20 s either way.
    static constexpr float kFadeRate = 0.0125f;
    static constexpr float kMinScale = 5.0f;
    static constexpr float kMaxScale = 20.0f;
    // Opacity = strength x this, so a cloud is never more than 1/8 opaque.
    static constexpr float kOpacityFactor = 128.0f;

    // The current camera's screen point of a world point; (0, 0) without a current camera.
    static eng::Vec2 ScreenPointOf(const eng::Vec2& world);

    KaMistCloud() = default;
    KaMistCloud(const KaMistCloud&) = delete;
    KaMistCloud& operator=(const KaMistCloud&) = delete;
    // Takes the sprite out of the parent and releases it.
    virtual ~KaMistCloud();

    // Makes the sprite and draws the random start values (rotation, spin, life, scale, growth in
    // that order from the shared fast generator), then applies them once.
    void Init(eng::Node* parent, const char* path);
    // The sprite of the data path, scaled by the screen scale, retained, visible, centred and
    // added under the parent at the mist's z order. Null when the image is missing.
    KaSprite* CreateSprite(eng::Node* parent, const char* path);
    // One mist frame of this cloud: age, fade state, spin and growth, then Update.
    void Advance(float dt);
    // Applies scale, opacity, rotation and screen position to the sprite.
    void Update();

    KaSprite* pSprite = nullptr;
    eng::Node* pParentNode = nullptr;
    float fWorldX = 0.0f;
    float fWorldY = 0.0f;
    // Radians per second.
    float fSpin = 0.0f;
    // Radians.
    float fRotation = 0.0f;
    // Seconds in the current state.
    float fAge = 0.0f;
    // Seconds at full strength.
    float fLife = 0.0f;
    float fStrength = 0.0f;
    float fScale = 0.0f;
    // Scale per second.
    float fGrowth = 0.0f;
    std::int32_t iState = STATE_FADE_IN;
};
