// A HUD log line's label and life.
#include "KaLogMessage.h"

#include <algorithm>

#include "Director.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace
{
// Gives a log line its label and drives its look through a one-way chain of states: fade in, hold,
// dim, then turn white. The label comes from CreateLabel already retained, and the destructor
// gives that reference back. Update restarts the timer at each state change and moves at most one
// state per call. The line never removes itself; its owner decides when it goes.
constexpr float kFadeInRate = 5.0f; // 0.2 s to full opacity
constexpr float kDimmedAlpha = 0.25f;
constexpr std::uint8_t kNewLabelOpacity = 128;

std::uint8_t Opacity(float alpha) { return static_cast<std::uint8_t>(alpha * 255.0f); }

std::uint8_t TowardWhite(std::uint8_t c, float t)
{
    // A channel of 100 at t = 0.5 becomes 100 + 77.5, cut to 177; t = 1 gives 255.
    return static_cast<std::uint8_t>(c + (255 - c) * t);
}
} // namespace

KaLogMessage::~KaLogMessage()
{
    if (m_pLabel)
        m_pLabel->release();
}

KaLabelBmFont* KaLogMessage::CreateLabel(const char* text, const char* fontName, float wrapWidth)
{
    const float lineWidth = wrapWidth > 0.0f ? wrapWidth : eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label = KaLabelBmFont::create(text ? text : "", KaUtils::MakeFontPath(fontName ? fontName : ""),
                                                 lineWidth, eng::TextAlign::Left, eng::Vec2(0.0f, 0.0f));
    if (!label)
        return nullptr;
    // Stands only until the first Update, which sets the opacity from the line's age.
    label->setOpacity(kNewLabelOpacity);
    label->retain();
    label->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    const float s = KaUtils::GetScaleY();
    label->setScaleX(s);
    label->setScaleY(s);
    label->setPosition(0.0f, 0.0f);
    return label;
}

void KaLogMessage::Update(float dt)
{
    m_fTime += dt;
    switch (m_iState)
    {
    case kFadingIn:
    {
        const float a = std::clamp(kFadeInRate * m_fTime, 0.0f, 1.0f);
        if (m_pLabel)
        {
            m_pLabel->setColor(m_Colour);
            m_pLabel->setOpacity(Opacity(a));
        }
        if (a >= 1.0f)
        {
            m_fTime = 0.0f;
            m_iState = kHolding;
        }
        break;
    }
    case kHolding:
        // A hold time of 0 ends the hold at the first update with a positive dt.
        if (m_fHoldTime >= 0.0f && m_fTime > m_fHoldTime)
        {
            m_fTime = 0.0f;
            m_iState = kDimming;
        }
        break;
    case kDimming:
    {
        // Falls from 1 to 0.25 in 0.75 s, an opacity of 63. The clamp returns kDimmedAlpha itself,
        // so the test below is sure to be met.
        const float a = std::clamp(1.0f - m_fTime, kDimmedAlpha, 1.0f);
        if (m_pLabel)
        {
            m_pLabel->setColor(m_Colour);
            m_pLabel->setOpacity(Opacity(a));
        }
        if (a <= kDimmedAlpha)
        {
            m_fTime = 0.0f;
            m_iState = kWhitening;
        }
        break;
    }
    case kWhitening:
    {
        // The last state: the timer runs on, so t is held at 1. Opacity is left alone and stays at
        // the dimmed value.
        const float t = std::clamp(m_fTime, 0.0f, 1.0f);
        if (m_pLabel)
            m_pLabel->setColor(
                eng::Rgb(TowardWhite(m_Colour.r, t), TowardWhite(m_Colour.g, t), TowardWhite(m_Colour.b, t)));
        break;
    }
    default:
        break;
    }
}
