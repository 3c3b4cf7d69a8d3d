// The animated GUI element.
#include "KaGuiAnim.h"

#include <algorithm>
#include <cmath>

#include "KaGuiHost.h"
#include "KaSoundManager.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Also the upper limit of the bump phase, which PopStep compares for equality.
constexpr float kPi = 3.14159265358979f;
// Appear: alpha rate, bump phase rate and bump height (design pixels).
constexpr float kShowAlphaRate = 6.0f;
// At speed 1 the alpha is full when the timer reaches 1 / 6, about 0.17, and the bump ends at pi /
// 15, about 0.21, so the bump decides when appearing ends.
constexpr float kShowPhaseRate = 15.0f;
constexpr float kShowBump = 15.0f;
// Disappear: the same three.
constexpr float kHideAlphaRate = 2.0f;
// At speed 1 the bump is over at pi / 10, about 0.31, well before the alpha reaches zero at 0.5.
constexpr float kHidePhaseRate = 10.0f;
constexpr float kHideBump = 25.0f;

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

void ScaleAlpha(const RyList& list, float alpha)
{
    const std::uint8_t opacity = KaGui::AlphaToOpacity(alpha);
    list.ForEach<eng::Node>([opacity](eng::Node* node) { node->setOpacity(opacity); });
}
} // namespace

// Borrowed and read on each pop step, so the owner must keep the float alive or set the source
// back to null.
const float* KaGuiAnim::s_pZoom = nullptr;

void KaGuiAnim::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGui::Init(parentNode, manager);
    // Both values replace the constructed ones, under which Update animates nothing. A class that
    // wants the fade style sets it after this call.
    m_uVisibility = kHiddenAtStart;
    m_uStyle = kStylePop;
}

void KaGuiAnim::Deinit()
{
    KaGui::Deinit();
    // The background was one of the images, released with them.
    m_pBackground = nullptr;
}

void KaGuiAnim::Update(float dt)
{
    UpdatePosition();
    if (m_pBackground)
    {
        // The cover uses the size left by the previous animation step, as this frame's step runs
        // further down. A bump therefore shows on the background one update later.
        const eng::Size content = m_pBackground->getContentSize();
        // An empty content size would divide by zero, so the scale is then left alone.
        if (content.width > 0.0f && content.height > 0.0f)
        {
            m_pBackground->setScaleX(m_fWidth / content.width);
            m_pBackground->setScaleY(m_fHeight / content.height);
        }
        m_pBackground->setPosition(m_fAbsX, m_fAbsY);
    }
    // The step must follow the cover above: while hidden at start, the pop step sets the scale to
    // 0, which the cover would otherwise overwrite.
    if (m_uStyle == kStyleFade)
        FadeStep(dt);
    else if (m_uStyle == kStylePop)
        PopStep(dt);
}

void KaGuiAnim::HandleMessage(const KaGuiMessage& message)
{
    // The own state changes before the children get the message, so a child that looks at its
    // parent finds the animation already started.
    if (message.GetKind() == KaGuiMessage::kShow)
        Show();
    else if (message.GetKind() == KaGuiMessage::kHide)
        Hide();
    ForwardMessageToChildren(message);
}

void KaGuiAnim::PlaySound(std::uint32_t nameHash)
{
    if (nameHash != 0 && g_pKaSoundManager)
        g_pKaSoundManager->PlaySoundEffect(nameHash);
}

void KaGuiAnim::Show()
{
    StartAnimation(kAppearing, kShown, m_uShowSound);
}

void KaGuiAnim::Hide()
{
    StartAnimation(kDisappearing, kHidden, m_uHideSound);
}

// Starts the animation into the running state unless it runs or has reached its end state.
void KaGuiAnim::StartAnimation(std::uint32_t running, std::uint32_t end, std::uint32_t sound)
{
    // A repeated request neither restarts the timer nor replays the sound. A reversal halfway is
    // accepted, and the new animation then runs from its own beginning, not from the alpha reached
    // so far.
    if (m_uVisibility == running || m_uVisibility == end)
        return;
    m_fTimer = 0.0f;
    PlaySound(sound);
    m_uVisibility = running;
}

void KaGuiAnim::ScaleImagesAlpha(float factor)
{
    // Working from the base keeps repeated calls from compounding: base 0.8 with factor 0.5 gives
    // 0.4 however often it is applied.
    m_fImageAlpha = m_fBaseImageAlpha * factor;
    ScaleAlpha(m_Images, m_fImageAlpha);
}

void KaGuiAnim::ScaleLabelsAlpha(float factor)
{
    m_fLabelAlpha = m_fBaseLabelAlpha * factor;
    ScaleAlpha(m_Labels, m_fLabelAlpha);
}

void KaGuiAnim::FadeStep(float dt)
{
    m_fTimer += dt;
    if (!m_pBackground)
    {
        // Without a background only the state advances.
        if (m_uVisibility == kAppearing && m_fSpeed * m_fTimer >= 1.0f)
            m_fTimer = 0.0f, m_uVisibility = kShown;
        else if (m_uVisibility == kDisappearing && m_fSpeed * m_fTimer >= 1.0f)
            m_fTimer = 0.0f, m_uVisibility = kHidden;
        return;
    }
    // The fade touches only the background; other images and the labels keep their opacity.
    switch (m_uVisibility)
    {
    case kHiddenAtStart:
        m_pBackground->setOpacity(0);
        m_pBackground->setVisible(false);
        break;
    case kHidden:
        m_pBackground->setVisible(false);
        break;
    case kAppearing:
    {
        m_pBackground->setVisible(true);
        const float t = Clamp(m_fSpeed * m_fTimer, 0.0f, 1.0f);
        // The current image alpha is the ceiling and is not changed here. With alpha 0.5, speed 1
        // and timer 0.5 the product is 0.25, an opacity of 63.
        m_pBackground->setOpacity(AlphaToOpacity(m_fImageAlpha * t));
        // The exact comparison holds because Clamp returns the limit itself once it is reached.
        if (t == 1.0f)
            m_fTimer = 0.0f, m_uVisibility = kShown;
        break;
    }
    case kDisappearing:
    {
        const float t = Clamp(1.0f - m_fSpeed * m_fTimer, 0.0f, 1.0f);
        m_pBackground->setOpacity(AlphaToOpacity(m_fImageAlpha * t));
        if (t == 0.0f)
            m_fTimer = 0.0f, m_uVisibility = kHidden;
        break;
    }
    default:
        break;
    }
}

// One frame of a pop animation: the alpha factor, then the size bump; returns the bump's phase.
float KaGuiAnim::PopFrame(float alphaFactor, float phaseRate, float bumpHeight)
{
    ScaleImagesAlpha(alphaFactor);
    ScaleLabelsAlpha(alphaFactor);
    // Stopping at pi leaves a single half wave: the size rises to the full bump and returns to the
    // base without repeating.
    const float phase = Clamp(phaseRate * m_fSpeed * m_fTimer, 0.0f, kPi);
    const float bump = std::sin(phase) * bumpHeight;
    // The same number of pixels goes on both axes: a 200 x 100 base with a bump of 15 peaks at 215
    // x 115.
    m_fWidth = m_fBaseWidth + bump;
    m_fHeight = m_fBaseHeight + bump;
    return phase;
}

void KaGuiAnim::PopStep(float dt)
{
    m_fTimer += dt;
    // Turns design pixels into screen pixels: with a screen scale of 2 and zoom 1 the appear bump
    // is 30.
    const float bumpUnit = KaUtils::GetScaleY() * GetZoom();
    switch (m_uVisibility)
    {
    case kHiddenAtStart:
        if (m_pBackground)
            m_pBackground->setScale(0.0f);
        ScaleImagesAlpha(0.0f);
        ScaleLabelsAlpha(0.0f);
        break;
    case kAppearing:
    {
        if (m_pBackground)
            m_pBackground->setVisible(true);
        const float a = Clamp(kShowAlphaRate * m_fSpeed * m_fTimer, 0.0f, 1.0f);
        const float phase = PopFrame(a, kShowPhaseRate, bumpUnit * kShowBump);
        // Both parts must be finished, or the size would stay stuck partway through the bump.
        if (phase == kPi && a == 1.0f)
            m_fTimer = 0.0f, m_uVisibility = kShown;
        break;
    }
    case kDisappearing:
    {
        const float a = Clamp(1.0f - kHideAlphaRate * m_fSpeed * m_fTimer, 0.0f, 1.0f);
        PopFrame(a, kHidePhaseRate, bumpUnit * kHideBump);
        // The alpha alone decides here, since the bump ends sooner at any positive speed.
        if (a == 0.0f)
        {
            // The fields below are written after this call, so it must only queue the element and
            // not destroy it at once.
            if (m_bDeleteWhenHidden && m_pManager)
                m_pManager->MarkForDeletion(this);
            m_fTimer = 0.0f;
            m_uVisibility = kHidden;
        }
        break;
    }
    case kHidden:
        if (m_pBackground)
            m_pBackground->setVisible(false);
        break;
    default:
        break;
    }
}
