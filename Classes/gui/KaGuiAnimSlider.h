// A horizontal track with a knob button and a caption; its owner reads the value (0..1).
#pragma once

#include <cstdint>
#include <string>

#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"

class KaGuiAnimSlider : public KaGuiAnim
{
public:
    static constexpr int kZTrack = 226000;

    // What a window fills before the manager creates the slider.
    class SetupParams
    {
    public:
        virtual ~SetupParams() = default;
        KaGuiAnimButton::SetupParams knob;
        // Local position, pixels.
        float fX = 0.0f, fY = 0.0f;
        // From the slider's absolute position to the caption's centre, pixels.
        float fLabelOffsetX = 0.0f, fLabelOffsetY = 0.0f;
        // File name under "Textures/".
        std::string strTrackImage;
        std::string strLabelText;
        float fInitialValue = 1.0f;
        // Design units.
        float fTrackLength = 0.0f;
        bool bLocked = false;
    };

    KaGuiAnimSlider() = default;

    // Called once the slider was added to its manager: track, caption, knob (a child button
    // built through the manager), value.
    void Setup(const SetupParams& params);

    void Deinit() override;
    void Update(float dt) override;
    KaGuiAnimSlider* AsAnimSlider() override { return this; }
    // Drags the knob while it is pressed.
    bool OnTouchesMoved(RyList* touches) override;

    float GetValue() const { return m_fValue; }
    // Moves the knob to the value, limited to 0..1.
    void SetValue(float value);
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool locked) { m_bLocked = locked; }
    std::uint32_t GetKnobId() const { return m_uKnobId; }
    KaGuiAnimButton* GetKnob() const;
    // Design units along the track, from its centre.
    float GetKnobX() const { return m_fKnobX; }
    float GetTrackLength() const { return m_fTrackLength; }
    KaLabelBmFont* GetCaption() const { return m_pCaption; }

private:
    void PlaceKnob();

    float m_fLabelOffsetX = 0.0f, m_fLabelOffsetY = 0.0f;
    float m_fKnobX = 0.0f, m_fKnobY = 0.0f;
    float m_fTrackCentreX = 0.0f, m_fTrackCentreY = 0.0f;
    float m_fTrackLength = 0.0f;
    float m_fValue = 0.0f;
    std::uint32_t m_uKnobId = 0;
    KaLabelBmFont* m_pCaption = nullptr;
    bool m_bLocked = false;
};
