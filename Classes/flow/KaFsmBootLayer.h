// The boot screen: two splash pictures of 3 s each, a tap ends either.
#pragma once

#include <cstdint>

#include "KaFsmTapLayer.h"
#include "KaWatermarkPreRelease.h"

class KaSprite;

class KaFsmBootLayer : public KaFsmTapLayer
{
public:
    static constexpr float kSplashSeconds = 3.0f;
    // The step at which the boot state moves on to the title menu.
    static constexpr std::int32_t kStepDone = 2;

    // Allocates and initialises the layer; null when init fails. Autoreleased.
    static KaFsmBootLayer* create();
    ~KaFsmBootLayer() override;

    // Black, both splashes centred (the second hidden), per-frame update, touch, watermark.
    bool init() override;
    // Splash 1, then splash 2, then done: each after more than 3 s or on a tap.
    void update(float dt) override;

    std::int32_t GetStep() const { return m_iStep; }
    KaSprite* GetSplash(int index) const { return index == 0 ? m_pSplash1 : m_pSplash2; }

private:
    std::int32_t m_iStep = 0;
    KaSprite* m_pSplash1 = nullptr;
    KaSprite* m_pSplash2 = nullptr;
    KaWatermarkPreRelease m_Watermark;
};
