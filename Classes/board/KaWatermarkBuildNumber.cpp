// The title screen's build text, half opaque, ending near the bottom-right corner.
#include "KaWatermarkBuildNumber.h"

#include "KaLabelBmFont.h"
#include "KaUtils.h"

// Reuses the base label for the build text. vPosition is replaced after the base Init sets its
// own, so the inherited Update keeps the text's right end at the new place, x 2030 at a width
// factor of 2.
void KaWatermarkBuildNumber::Init(eng::Node* parent)
{
    KaWatermark::Init(parent);
    vPosition = eng::Vec2(kDesignRightX * KaUtils::GetScaleX(), 0.0f);
    if (pLabel == nullptr)
        return;
    pLabel->setString(kBuildText);
    Colour = eng::Rgb(255, 255, 255);
    pLabel->setColor(Colour);
    pLabel->setOpacity(128);
    pLabel->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
    pLabel->setPosition(vPosition);
    if (pLabel->getParent() != nullptr)
        pLabel->getParent()->reorderChild(pLabel, kBuildZOrder);
}
