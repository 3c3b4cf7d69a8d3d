// An on/off button that reports each change to its parent element (kinds 12 and 13).
#pragma once

#include <cstdint>

#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"

class KaGuiAnimToggle : public KaGuiAnim
{
public:
    static constexpr int kZToggle = 228000;

    enum State : std::uint32_t
    {
        kOff = 0,
        kPressed = 1,
        kOn = 2,
        kDisabled = 3,
    };
    // The button's record, read as: up image = off image, down image = on image, disabled image;
    // the click sound plays when the toggle turns off, the press sound when it turns on. The
    // press and disabled styles take the button's values.
    using SetupParams = KaGuiAnimButton::SetupParams;

    KaGuiAnimToggle() = default;

    // Called once the toggle was added to its manager: images, size, position, sounds, styles.
    void Setup(const SetupParams& params);

    // Drops the images with the element's (the sprite pointers are cleared).
    void Deinit() override;
    void Update(float dt) override;
    KaGuiAnimToggle* AsAnimToggle() override { return this; }
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;

    // Owners read the state (on is 2) and write it to set the toggle on, off or disabled.
    std::uint32_t GetState() const { return m_uState; }
    void SetState(std::uint32_t state) { m_uState = m_uRequestedState = state; }
    std::uint32_t GetRequestedState() const { return m_uRequestedState; }
    // Applied by the next update (not while disabled); raises no event.
    void SetRequestedState(std::uint32_t state) { m_uRequestedState = state; }
    bool IsOn() const { return m_uState == kOn; }

    KaSprite* GetOnSprite() const { return m_pOnSprite; }
    KaSprite* GetOffSprite() const { return m_pOffSprite; }
    KaSprite* GetDisabledSprite() const { return m_pDisabledSprite; }
    KaSprite* GetOnMarkerSprite() const { return m_pOnMarkerSprite; }
    // The on marker stands this much larger than the toggle, so it frames it.
    static constexpr float kOnMarkerScale = 1.12f;
    std::uint32_t GetClickSound() const { return m_uClickSound; }
    std::uint32_t GetPressSound() const { return m_uPressSound; }
    std::uint32_t GetPressStyle() const { return m_uPressStyle; }
    std::uint32_t GetDisabledStyle() const { return m_uDisabledStyle; }

private:
    void ShowForState();

    KaSprite* m_pOnSprite = nullptr;
    KaSprite* m_pOffSprite = nullptr;
    KaSprite* m_pDisabledSprite = nullptr;
    KaSprite* m_pOnMarkerSprite = nullptr;
    std::uint32_t m_uClickSound = 0;
    std::uint32_t m_uPressSound = 0;
    std::uint32_t m_uPressStyle = KaGuiAnimButton::kPressSwap;
    std::uint32_t m_uDisabledStyle = KaGuiAnimButton::kDisabledHalfAlpha;
    std::uint32_t m_uState = kOff;
    std::uint32_t m_uRequestedState = kOff;
};
