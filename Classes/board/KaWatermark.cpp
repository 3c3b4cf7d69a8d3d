// A small text pinned to the bottom of the screen above everything else.
#include "KaWatermark.h"

#include "Director.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

// Builds one text label under a parent node and holds it in place at the bottom edge. Init asks
// CreateLabel for a retained label, then restyles it; Update writes vPosition back to it, so a
// class that moves the label must change vPosition too. Deinit undoes both holds, the parent's and
// this object's, and does nothing when there is no label.
KaWatermark::~KaWatermark()
{
    Deinit();
}

void KaWatermark::Init(eng::Node* parent)
{
    // A second Init replaces the label rather than leaking it.
    Deinit();
    pParentNode = parent;
    const float w = KaUtils::GetScaleX();
    vPosition = eng::Vec2(kDesignX * w, 0.0f);
    pLabel = CreateLabel(".", kFont);
    if (pLabel == nullptr)
        return;
    pLabel->setOpacity(255);
    // Replaces the scale CreateLabel set: a width factor of 2 gives 1.5.
    pLabel->setScale(kScale * w);
    pLabel->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    pLabel->setPosition(vPosition);
    pLabel->setVisible(true);
    Colour = eng::Rgb(255, 255, 255);
    pLabel->setColor(Colour);
    if (pLabel->getParent() != nullptr)
        pLabel->getParent()->reorderChild(pLabel, kZOrder);
}

void KaWatermark::Deinit()
{
    if (pLabel == nullptr)
        return;
    pLabel->removeFromParentAndCleanup(true);
    // Pairs with the retain in CreateLabel; that hold keeps the label alive through the removal
    // above.
    pLabel->release();
    pLabel = nullptr;
}

void KaWatermark::Update(float)
{
    if (pLabel != nullptr)
        pLabel->setPosition(vPosition);
}

KaLabelBmFont* KaWatermark::CreateLabel(const std::string& text, const char* font)
{
    // Copied at once: the path buffer is shared by every builder.
    const std::string fontPath = KaUtils::MakeFontPath(font != nullptr ? font : "");
    const float lineWidth = eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label = KaLabelBmFont::create(text, fontPath, lineWidth, eng::TextAlign::Center, eng::Vec2());
    if (label == nullptr)
        return nullptr;
    const float s = KaUtils::GetScaleY();
    label->setColor(Colour);
    label->setOpacity(255);
    label->retain();
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setScaleX(s);
    label->setScaleY(s);
    if (pParentNode != nullptr)
        pParentNode->addChild(label);
    return label;
}
