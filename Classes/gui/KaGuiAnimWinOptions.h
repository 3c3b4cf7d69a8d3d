// The options window: music, effects and camera-pan sliders that act at once, the display size
// for the next start; Back writes them to "Ini/Settings.ini".
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"

class KaGuiAnimSlider;

class KaGuiAnimWinOptions : public KaGuiAnimWin
{
public:
    // Rows of the display-size table; an index of kResolutionCount means "no row fits".
    static constexpr int kResolutionCount = 21;

    struct Resolution
    {
        int width, height;
    };

    KaGuiAnimWinOptions() = default;

    // Background, the desktop's and the window's rows, the back button and the four sliders.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Applies the volumes and the pan speed at once; works out the selected display size.
    void Update(float dt) override;
    // The back button saves and reports; show and hide only from the parent (or with none).
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnTouchesDown(RyList*) override { return CapturesTouches(); }
    bool OnTouchesMoved(RyList*) override { return CapturesTouches(); }
    bool OnTouchesUp(RyList*) override { return CapturesTouches(); }
    // While shown, the same as the back button; always taken.
    bool OnKeyBack() override;

    // "BackButtonPressed" to the listeners and the parent, then SaveSettings.
    void SendBack();
    // The four settings into the "Settings.ini" layer, then that file is written. The display
    // size only when the player moved its slider, so an untouched window keeps the saved one.
    void SaveSettings();

    // The row's size; 0 x 0 outside the table.
    static Resolution GetResolution(int index);
    // The smallest row that holds the size (first by width, then by height in that width's
    // band); kResolutionCount when none does.
    static int ResolutionIndexFromSize(int width, int height);
    // The largest row that fits inside the size on both sides; 0 when even the first does not.
    static int LargestIndexWithin(int width, int height);
    // The row the resolution slider points at: the row nearest desktop index x value.
    static int SelectedIndexFromValue(int desktopIndex, float value);
    // The desktop's size in pixels (the primary screen); tests pin it, (0, 0) returns to the
    // screen's own.
    static void SetDesktopSizeOverride(int width, int height);

    std::uint32_t GetBackButtonId() const { return m_uBackId; }
    std::uint32_t GetMusicSliderId() const { return m_uMusicId; }
    std::uint32_t GetEffectsSliderId() const { return m_uEffectsId; }
    std::uint32_t GetResolutionSliderId() const { return m_uResolutionId; }
    std::uint32_t GetPanSliderId() const { return m_uPanId; }
    KaGuiAnimSlider* FindSlider(std::uint32_t id) const;
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    int GetDesktopIndex() const { return m_iDesktopIndex; }
    int GetSelectedIndex() const { return m_iSelectedIndex; }
    bool WasResolutionMoved() const { return m_bResolutionMoved; }
    // The pan speed in force: the settings' value until the player moves its knob, then the knob's.
    float GetPanSpeed() const;

private:
    std::uint32_t AddSlider(const char* caption, float x, float y, float value);

    std::uint32_t m_uBackId = 0;
    std::uint32_t m_uMusicId = 0;
    std::uint32_t m_uEffectsId = 0;
    std::uint32_t m_uResolutionId = 0;
    std::uint32_t m_uPanId = 0;
    int m_iCurrentIndex = 0;
    int m_iDesktopIndex = 0;
    int m_iSelectedIndex = 0;
    // The resolution slider's value when the window was built.
    float m_fResolutionStart = 0.0f;
    bool m_bResolutionMoved = false;
    // The pan speed the settings held (finite, maybe beyond 0..1) and the knob's first value.
    float m_fPanStored = 1.0f;
    float m_fPanStart = 1.0f;
    bool m_bPanMoved = false;
};
