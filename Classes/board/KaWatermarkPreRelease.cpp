// The watermark of every screen but the title: an empty text at the bottom centre.
#include "KaWatermarkPreRelease.h"

#include "KaLabelBmFont.h"

void KaWatermarkPreRelease::Init(eng::Node* parent)
{
    KaWatermark::Init(parent);
    if (pLabel == nullptr)
        return;
    pLabel->setString("");
    Colour = eng::Rgb(255, 255, 255);
    pLabel->setColor(Colour);
    if (pLabel->getParent() != nullptr)
        pLabel->getParent()->reorderChild(pLabel, kZOrder);
}
