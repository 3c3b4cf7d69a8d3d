// One line of a HUD log: its label and its fade-in, hold, dim and whiten life.
#pragma once

#include <cstdint>

#include "Types.h"

class KaLabelBmFont;

class KaLogMessage
{
public:
    enum State
    {
        kFadingIn = 0,
        kHolding = 1,
        kDimming = 2,
        kWhitening = 3,
    };

    KaLogMessage() = default;
    KaLogMessage(const KaLogMessage&) = delete;
    KaLogMessage& operator=(const KaLogMessage&) = delete;
    // Releases the label (the owner takes it off its parent first).
    virtual ~KaLogMessage();

    // A left-aligned label of the text in "Fonts/<font name>", wrapped at the window width (or at
    // the given width in the font's units), at half opacity, anchored at its bottom-left, scaled by
    // the screen scale, retained; null when the font cannot be loaded.
    static KaLabelBmFont* CreateLabel(const char* text, const char* fontName, float lineWidth = 0.0f);

    // Ages the line by dt seconds and sets its label's colour and opacity.
    void Update(float dt);

    float m_fTime = 0.0f;
    // Bright time; a negative value holds for ever.
    float m_fHoldTime = 0.0f;
    KaLabelBmFont* m_pLabel = nullptr;
    eng::Rgb m_Colour;
    int m_iState = kFadingIn;
};
