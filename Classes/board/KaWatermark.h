// A small text pinned to the bottom of the screen above everything else.
#pragma once

#include <string>

#include "Types.h"

namespace eng
{
class Node;
}
class KaLabelBmFont;

class KaWatermark
{
public:
    static constexpr const char* kFont = "old_sans_black_20.fnt";
    // Above the in-game fader.
    static constexpr int kZOrder = 400000;
    // Design x of the text's anchor on the 1024-wide layout, times the width factor.
    static constexpr float kDesignX = 512.0f;
    // Label scale, times the width factor.
    static constexpr float kScale = 0.75f;

    KaWatermark() = default;
    KaWatermark(const KaWatermark&) = delete;
    KaWatermark& operator=(const KaWatermark&) = delete;
    // Deinitialises a watermark whose layer forgot to.
    virtual ~KaWatermark();

    // A "." label centred on the bottom edge at the window's middle, under the parent.
    virtual void Init(eng::Node* parent);
    // Takes the label out of the parent and releases it.
    virtual void Deinit();
    // Puts the label at the position again.
    virtual void Update(float dt);

    // A centred label of the text in "Fonts/<font>" in the watermark's colour, opaque, retained,
    // anchored at its centre, scaled by the screen scale and added to the parent. Null when the
    // font cannot be loaded.
    KaLabelBmFont* CreateLabel(const std::string& text, const char* font);

    eng::Node* pParentNode = nullptr;
    eng::Vec2 vPosition;
    KaLabelBmFont* pLabel = nullptr;
    eng::Rgb Colour;
};
