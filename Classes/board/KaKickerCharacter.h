// One character of a floating text: its own label hopping up, holding, then fading out.
#pragma once

#include <cstdint>
#include <string>

namespace eng
{
class Node;
}
class KaKicker;
class KaLabelBmFont;

class KaKickerCharacter
{
public:
    enum State : std::int32_t
    {
        STATE_HOPPING = 0,
        STATE_HOLDING = 1,
        STATE_FADING = 2,
        STATE_FINISHED = 3,
    };

    // Every floating-text label draws at this z order under the in-game layer.
    static constexpr int kZOrder = 223000;
    static constexpr float kHopHeight = 15.0f;    // times the screen scale
    static constexpr float kHopRate = 20.0f;      // radians per second: a hop lasts pi / 20 s
    static constexpr float kHoldTime = 0.25f;     // seconds
    static constexpr float kFadeRate = 3.0f * 255.0f; // opacity per second
    static constexpr std::uint8_t kShownOpacity = 128;

    KaKickerCharacter() = default;
    KaKickerCharacter(const KaKickerCharacter&) = delete;
    KaKickerCharacter& operator=(const KaKickerCharacter&) = delete;
    // Takes the label out of the parent and releases it.
    virtual ~KaKickerCharacter();

    // A left-aligned label of the text in "Fonts/<font>", half opaque, anchored at its lower-left
    // corner, scaled by the screen scale, retained and added to the parent node at kZOrder.
    // False (no label) when the font cannot be loaded.
    bool CreateLabel(const std::string& text, const char* font);
    // Advances the hop, hold and fade, then places the label over the owner's position.
    void Update(float dt);
    // Puts the label at the owner's position + offset + hop, scaled by the screen scale.
    void PlaceLabel(float hop);

    // The label's width on screen; 0 without a label.
    float GetScreenWidth() const;

    KaKicker* pOwner = nullptr;
    // Starts below 0 so the characters hop one after another.
    float fTimer = 0.0f;
    KaLabelBmFont* pLabel = nullptr;
    eng::Node* pParentNode = nullptr;
    std::int32_t iState = STATE_HOPPING;
    // From the owner's position, in screen pixels.
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
};
