// The tutorial screen: one picture stretched over the window; a tap leaves.
#pragma once

#include <cstdint>

#include "KaFsmTapLayer.h"

class KaSprite;

class KaFsmTutorialLayer : public KaFsmTapLayer
{
public:
    // The state at which the tutorial state returns to the title menu.
    static constexpr std::int32_t kStateLeave = 1;

    // Allocates and initialises the layer; null when init fails. Autoreleased.
    static KaFsmTutorialLayer* create();

    bool init() override;
    void update(float dt) override;

    std::int32_t GetState() const { return m_iState; }
    KaSprite* GetPicture() const { return m_pPicture; }

private:
    std::int32_t m_iState = 0;
    KaSprite* m_pPicture = nullptr;
};
