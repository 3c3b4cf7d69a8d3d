// A mist cloud: random start values, the fade states and the mapping onto its sprite.
#include "KaMistCloud.h"

#include <algorithm>

#include "KaActorVisible.h"
#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "RyRandomFast.h"

namespace
{
// Animates one sprite as a drifting patch of mist, working in world coordinates, radians and a
// strength value until the last step. Init draws the random look and lifetime, Advance moves the
// state and values on by one frame, and Update converts them to screen terms. The states run fade
// in, linger, fade out, gone, which is not their numeric order. A cloud that is gone stays at
// strength 0; its state tells the holder so.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadiansPerDegree = kPi / 180.0f;
// Spin limit, degrees per second either way.
constexpr float kMaxSpinDegrees = 8.0f;
constexpr float kMinLife = 5.0f;
constexpr float kLifeRange = 25.0f;
constexpr float kMinStartScale = 15.0f;
constexpr float kStartScaleRange = 6.0f;
constexpr float kMinGrowth = 0.1f;
constexpr float kGrowthRange = 0.4f;
} // namespace

eng::Vec2 KaMistCloud::ScreenPointOf(const eng::Vec2& world)
{
    const KaCamera* camera = g_pKaCameraManager ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    return camera ? camera->WorldToScreen(world) : eng::Vec2(0.0f, 0.0f);
}

KaMistCloud::~KaMistCloud()
{
    if (pSprite == nullptr)
        return;
    pSprite->removeFromParentAndCleanup(true);
    pSprite->release();
    pSprite = nullptr;
}

KaSprite* KaMistCloud::CreateSprite(eng::Node* parent, const char* path)
{
    KaSprite* sprite = KaUtils::CreateSprite(parent, path);
    if (sprite == nullptr)
        return nullptr;
    // The sprite is already a child of the parent at this point, so it is moved to the mist's
    // order instead of being added again.
    if (parent != nullptr)
        parent->reorderChild(sprite, kZOrder);
    sprite->setVisible(true);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return sprite;
}

void KaMistCloud::Init(eng::Node* parent, const char* path)
{
    pParentNode = parent;
    pSprite = CreateSprite(parent, path);
    RyRandomFast& rng = RyRandomFast::GetGlobal();
    iState = STATE_FADE_IN;
    fRotation = rng.NextFloat() * 360.0f * kRadiansPerDegree;
    // A draw of 0.25 gives 4 degrees per second, and one of 0.75 gives the same speed the other
    // way.
    fSpin = (0.5f - rng.NextFloat()) * 2.0f * kMaxSpinDegrees * kRadiansPerDegree;
    fStrength = 0.0f;
    fLife = rng.NextFloat() * kLifeRange + kMinLife;
    fScale = rng.NextFloat() * kStartScaleRange + kMinStartScale;
    fGrowth = rng.NextFloat() * kGrowthRange + kMinGrowth;
    Update();
}

void KaMistCloud::Advance(float dt)
{
    fAge += dt;
    switch (iState)
    {
    case STATE_FADE_IN:
        fStrength += kFadeRate * dt;
        if (fStrength >= kMaxStrength)
        {
            fStrength = kMaxStrength;
            iState = STATE_LINGER;
            // Restarting the age here makes fLife count from full strength, without the fade-in.
            fAge = 0.0f;
        }
        break;
    case STATE_LINGER:
        if (fAge > fLife)
        {
            iState = STATE_FADE_OUT;
            fAge = 0.0f;
        }
        break;
    case STATE_FADE_OUT:
        fStrength -= kFadeRate * dt;
        if (fStrength <= 0.0f)
        {
            fStrength = 0.0f;
            iState = STATE_GONE;
            fAge = 0.0f;
        }
        break;
    default:
        break;
    }
    fRotation += fSpin * dt;
    // The start scale may exceed the limit: a draw of 0.9 gives 20.4, which the first Advance cuts
    // to 20.
    fScale = std::min(std::max(fScale + fGrowth * dt, kMinScale), kMaxScale);
    Update();
}

void KaMistCloud::Update()
{
    if (pSprite == nullptr)
        return;
    const float scale = fScale * KaUtils::GetScaleY() * g_fKaGlobalZoom;
    pSprite->setScaleX(scale);
    pSprite->setScaleY(scale);
    pSprite->setColor(eng::Rgb(255, 255, 255));
    // Full strength gives 0.25 x 128 = 32 of 255.
    pSprite->setOpacity(static_cast<std::uint8_t>(static_cast<int>(fStrength * kOpacityFactor)));
    pSprite->setRotation(fRotation / kRadiansPerDegree);
    // Projected anew on each call, so the cloud keeps its place on the board when the camera
    // moves.
    pSprite->setPosition(ScreenPointOf(eng::Vec2(fWorldX, fWorldY)));
}
