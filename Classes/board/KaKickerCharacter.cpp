// One character of a floating text: its own label hopping up, holding, then fading out.
#include "KaKickerCharacter.h"

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "KaKicker.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace
{
// Plays one character's animation on a label it holds a reference to. CreateLabel makes the label
// under the parent node, and the owner then sets the offsets from the measured widths. Each Update
// moves a single timer through waiting, hopping, holding and fading, then places the label
// relative to the owner's current position. The owner must therefore move before it updates its
// characters. Without a label the states still advance, so a failed label cannot keep the whole
// text from finishing.
constexpr float kPi = 3.14159265358979f;
}

KaKickerCharacter::~KaKickerCharacter()
{
    if (pLabel == nullptr)
        return;
    pLabel->removeFromParentAndCleanup(true);
    pLabel->release();
    pLabel = nullptr;
}

bool KaKickerCharacter::CreateLabel(const std::string& text, const char* font)
{
    // Copied at once: the path buffer is shared by every builder.
    const std::string fontPath = KaUtils::MakeFontPath(font != nullptr ? font : "");
    const float lineWidth = eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label = KaLabelBmFont::create(text, fontPath, lineWidth, eng::TextAlign::Left, eng::Vec2());
    if (label == nullptr)
        return false;
    const float s = KaUtils::GetScaleY();
    label->setVisible(true);
    label->setOpacity(kShownOpacity);
    // The label arrives autoreleased; this reference keeps pLabel valid even without a parent and
    // is given back in the destructor.
    label->retain();
    label->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    label->setScaleX(s);
    label->setScaleY(s);
    if (pParentNode != nullptr)
        pParentNode->addChild(label, kZOrder);
    pLabel = label;
    return true;
}

float KaKickerCharacter::GetScreenWidth() const
{
    return pLabel != nullptr ? pLabel->getContentSize().width * KaUtils::GetScaleY() : 0.0f;
}

void KaKickerCharacter::Update(float dt)
{
    const float s = KaUtils::GetScaleY();
    fTimer += dt;
    float hop = 0.0f;
    std::uint8_t opacity = pLabel != nullptr ? pLabel->getOpacity() : 0;
    // The steps run in turn, so a character that leaves one state this frame enters the next
    // at once (the fade starts at full opacity).
    if (iState == STATE_HOPPING)
    {
        if (fTimer <= 0.0f)
            opacity = 0;
        else
        {
            opacity = kShownOpacity;
            // At scale 1 the peak is 15 pixels, about 0.079 s in. The clamp stops the last step,
            // where the sine is already negative, from dipping below the line.
            hop = std::clamp(std::sin(kHopRate * fTimer) * kHopHeight * s, 0.0f, kHopHeight * s);
            if (kHopRate * fTimer > kPi)
            {
                iState = STATE_HOLDING;
                fTimer = 0.0f;
            }
        }
    }
    // A hop that ended just above has zeroed the timer, so the hold begins with its full 0.25 s.
    if (iState == STATE_HOLDING && fTimer > kHoldTime)
    {
        iState = STATE_FADING;
        fTimer = 0.0f;
    }
    if (iState == STATE_FADING)
    {
        // The fade runs from 255, not from the 128 shown before: after 0.1 s it is 178, and it
        // reaches 0 after a third of a second.
        const float faded = std::clamp(255.0f - kFadeRate * fTimer, 0.0f, 255.0f);
        opacity = static_cast<std::uint8_t>(faded);
        if (faded <= 0.0f)
        {
            iState = STATE_FINISHED;
            fTimer = 0.0f;
        }
    }
    if (pLabel != nullptr)
        pLabel->setOpacity(opacity);
    PlaceLabel(hop);
}

void KaKickerCharacter::PlaceLabel(float hop)
{
    if (pLabel == nullptr || pOwner == nullptr)
        return;
    const float s = KaUtils::GetScaleY();
    pLabel->setPosition(pOwner->vPosition.x + fOffsetX, pOwner->vPosition.y + fOffsetY + hop);
    pLabel->setScaleX(s);
    pLabel->setScaleY(s);
}
