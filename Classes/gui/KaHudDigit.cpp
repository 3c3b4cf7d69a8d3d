// Rolling figures of the HUD counters.
#include "KaHudDigit.h"

#include <algorithm>
#include <cstdio>

#include "Director.h"
#include "KaHudNumber.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"
#include "Node.h"

namespace
{
// Takes the pointer by reference and nulls it, so dropping the same label again does nothing.
void DropLabel(KaLabelBmFont*& label)
{
    if (label == nullptr)
        return;
    if (label->getParent() != nullptr)
        label->removeFromParentAndCleanup(true);
    label->release();
    label = nullptr;
}

std::uint8_t Opacity(float k)
{
    // Clamped first because converting a float outside the range of the byte is undefined; 0.5
    // gives 127.
    return static_cast<std::uint8_t>(std::clamp(k, 0.0f, 1.0f) * 255.0f);
}
} // namespace

KaHudDigit::~KaHudDigit() { ReleaseLabels(); }

void KaHudDigit::Setup(KaHudNumber* owner, eng::Node* parent, const char* fontName, int zOrder,
                       const eng::Rgb& colour)
{
    pOwner = owner;
    pParent = parent;
    sFontName = fontName != nullptr ? fontName : "";
    iZOrder = zOrder;
    Colour = colour;
}

void KaHudDigit::ReleaseLabels()
{
    DropLabel(pLabel);
    DropLabel(pIncoming);
    // A roll cannot go on without its labels, so the state goes back with them.
    iRollState = kStill;
}

KaLabelBmFont* KaHudDigit::CreateLabel(const char* text)
{
    const std::string path = KaUtils::MakeFontPath(sFontName.c_str());
    const float lineWidth = eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label = KaLabelBmFont::create(text != nullptr ? text : "", path, lineWidth,
                                                 eng::TextAlign::Left, eng::Vec2());
    if (label == nullptr)
        return nullptr;
    // Stays hidden until Update has placed it, so it does not flash up at a wrong spot.
    label->setVisible(false);
    label->setOpacity(255);
    // The digit's own reference, given back in DropLabel; it holds even when there is no parent.
    label->retain();
    label->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    // Both axes take the height factor, which keeps the figures' proportions on any screen shape.
    label->setScaleX(KaUtils::GetScaleY());
    label->setScaleY(KaUtils::GetScaleY());
    if (pParent != nullptr)
        pParent->addChild(label, iZOrder);
    return label;
}

eng::Vec2 KaHudDigit::Place() const
{
    const eng::Vec2 origin = pOwner != nullptr ? pOwner->GetPosition() : eng::Vec2();
    return eng::Vec2(origin.x + fOffsetX, origin.y + fOffsetY);
}

KaLabelBmFont* KaHudDigit::SetDigit(int figure)
{
    char text[16];
    std::snprintf(text, sizeof text, "%i", figure);
    KaLabelBmFont* label = CreateLabel(text);
    if (label == nullptr)
        return nullptr;
    label->setPosition(Place());
    label->setColor(Colour);
    return label;
}

void KaHudDigit::ShowNow(int figure)
{
    ReleaseLabels();
    // With both equal, the next Update has no roll to start.
    iShown = iTarget = figure;
    pLabel = SetDigit(figure);
}

void KaHudDigit::SetZOrder(int z)
{
    iZOrder = z;
    for (KaLabelBmFont* label : {pLabel, pIncoming})
        if (label != nullptr)
            label->setZOrder(z);
}

void KaHudDigit::SetColour(const eng::Rgb& colour)
{
    Colour = colour;
    for (KaLabelBmFont* label : {pLabel, pIncoming})
        if (label != nullptr)
            label->setColor(colour);
}

void KaHudDigit::Update(float dt)
{
    // A hidden digit returns before a roll can start, so iShown keeps the old figure. After 100
    // turns to 99 the first of the three still holds 1, and reappears without a roll if its next
    // target is 1.
    if (bHidden && pOwner != nullptr && !pOwner->bShowLeadingZeros)
    {
        if (pLabel != nullptr)
            pLabel->setVisible(false);
        if (pIncoming != nullptr)
            pIncoming->setVisible(false);
        return;
    }
    const eng::Vec2 p = Place();
    fRollTimer += dt;
    if (iRollState == kStill)
    {
        if (pLabel != nullptr)
        {
            pLabel->setPosition(p);
            pLabel->setVisible(true);
        }
        if (iShown != iTarget)
        {
            // The timer also runs while the digit is still; left as it is, it could finish the new
            // roll at once.
            fRollTimer = 0.0f;
            DropLabel(pIncoming);
            // The incoming label is fixed here, but iShown takes iTarget when the roll ends, so
            // iTarget must not change in between. KaHudNumber keeps to this by waiting for its
            // digits.
            pIncoming = SetDigit(iTarget);
            iRollState = kRolling;
        }
        return;
    }
    const float t = kRollRate * fRollTimer;
    // The square makes the roll start slowly, and the cap stops it exactly at the end. After 1/30
    // s, t is 0.5 and k is 0.25: at scale 1 the old label is 2.5 below its place with opacity 191,
    // the incoming one 7.5 above with opacity 63.
    const float k = std::min(t * t, 1.0f);
    const float d = kRollDistance * KaUtils::GetScaleY();
    if (pLabel != nullptr)
    {
        pLabel->setVisible(true);
        pLabel->setOpacity(Opacity(1.0f - k));
        pLabel->setPosition(p.x, p.y - d * k);
    }
    if (pIncoming != nullptr)
    {
        pIncoming->setVisible(true);
        pIncoming->setOpacity(Opacity(k));
        pIncoming->setPosition(p.x, p.y + d - d * k);
    }
    if (k >= 1.0f)
    {
        DropLabel(pLabel);
        iShown = iTarget;
        // Ownership passes to pLabel, so pIncoming is nulled to keep one label from being released
        // through both. It already stands in place, as k is 1.
        pLabel = pIncoming;
        pIncoming = nullptr;
        iRollState = kStill;
    }
}
