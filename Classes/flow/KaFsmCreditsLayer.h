// The credits: a roll of names over a picture; a tap leaves.
#pragma once

#include <cstdint>

#include "KaFsmTapLayer.h"
#include "KaGuiManager.h"

class KaGuiScrollText;
class KaSprite;

class KaFsmCreditsLayer : public KaFsmTapLayer
{
public:
    // The state at which the credits state returns to the title menu.
    static constexpr std::int32_t kStateLeave = 1;

    // Allocates and initialises the layer; null when init fails. Autoreleased.
    static KaFsmCreditsLayer* create();

    // White, the picture, the GUI manager and the roll.
    bool init() override;
    // The roll moves; a tap asks to leave.
    void update(float dt) override;

    std::int32_t GetState() const { return m_iState; }
    KaGuiScrollText* GetScrollText();
    KaGuiManager& GetGuiManager() { return m_GuiManager; }

private:
    void AddRoll(KaGuiScrollText* roll);

    std::int32_t m_iState = 0;
    KaSprite* m_pBackground = nullptr;
    std::uint32_t m_uScrollTextId = 0;
    KaGuiManager m_GuiManager;
};
