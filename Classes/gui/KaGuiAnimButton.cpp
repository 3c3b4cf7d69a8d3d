// The push button.
#include "KaGuiAnimButton.h"

#include <cmath>

#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

namespace
{
// Pulse: angular rate and amplitude (of the horizontal factor).
constexpr float kPulseRate = 3.0f;
// Added to the scale rather than multiplied: with a horizontal factor of 1 the bump is at most
// 0.1, and since the sine's absolute value is used it peaks about every 1.05 seconds.
constexpr float kPulseAmount = 0.1f;

} // namespace

// One converter shared by all buttons. While it is null, every anchored control resolves to the
// screen origin.
KaGuiAnimButton::WorldToScreenFn KaGuiAnimButton::s_pWorldToScreen = nullptr;

// Width and height are the wanted size on screen, so the scale is that size over the image's own:
// a 200 wide image shown at 100 with factor 0.9 gets scale 0.45. An empty image is skipped to
// avoid dividing by zero.
void KaGuiAnimButton::ScaleSpriteTo(KaSprite* sprite, float width, float height, float factor)
{
    if (!sprite)
        return;
    const eng::Size content = sprite->getContentSize();
    if (content.width > 0.0f && content.height > 0.0f)
    {
        sprite->setScaleX(width / content.width * factor);
        sprite->setScaleY(height / content.height * factor);
    }
}

void KaGuiAnimButton::ShowSprite(KaSprite* sprite, bool visible)
{
    if (sprite)
        sprite->setVisible(visible);
}

void KaGuiAnimButton::PlaceSprite(KaSprite* sprite, const eng::Vec2& at)
{
    if (sprite)
        sprite->setPosition(at.x, at.y);
}

eng::Vec2 KaGuiAnimButton::WorldToScreen(float worldX, float worldY)
{
    return s_pWorldToScreen ? s_pWorldToScreen(worldX, worldY) : eng::Vec2(0.0f, 0.0f);
}

// Both drawing and hit tests take their centre from here, so the touch area stays with the
// picture. The board point is converted anew on each call, which lets an anchored button follow
// the camera.
eng::Vec2 KaGuiAnimButton::ControlCentre(const KaGui& gui, bool worldAnchored, float worldX, float worldY)
{
    return worldAnchored ? WorldToScreen(worldX, worldY) : gui.GetAbsolutePosition();
}

const eng::Touch* KaGuiAnimButton::FirstTouch(RyList* touches)
{
    if (!touches || touches->IsEmpty())
        return nullptr;
    return static_cast<const eng::Touch*>(touches->FrontItem());
}

// Returns the first touch in list order that lies inside the control's size around the centre,
// with no extra margin; null when none does or there is no list.
const eng::Touch* KaGuiAnimButton::FirstTouchInside(const KaGui& gui, RyList* touches, const eng::Vec2& centre)
{
    if (!touches)
        return nullptr;
    for (RyList::Node* n = touches->First(); n != touches->End(); n = n->pNext)
    {
        const eng::Touch* touch = static_cast<const eng::Touch*>(n->pItem);
        if (gui.IsTouchInside(touch, centre, 0.0f))
            return touch;
    }
    return nullptr;
}

void KaGuiAnimButton::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGuiAnim::Init(parentNode, manager);
}

void KaGuiAnimButton::Setup(const SetupParams& params)
{
    if (!params.strUpImage.empty())
    {
        m_pUpSprite = AddImage(params.strUpImage.c_str(), kZButton);
        if (m_pUpSprite)
        {
            const eng::Size content = m_pUpSprite->getContentSize();
            const float s = KaUtils::GetScaleY();
            // AddImage scales the sprite by the same screen factor, so the element's size, which
            // the hit test uses, matches the picture: 200 x 80 at 0.5 becomes 100 x 40. Without an
            // up image the size is left alone.
            SetSize(content.width * s, content.height * s);
        }
        // The up image doubles as the background that the base class's animation works on.
        m_pBackground = m_pUpSprite;
    }
    if (!params.strDownImage.empty())
        m_pDownSprite = AddImage(params.strDownImage.c_str(), kZButton);
    if (!params.strDisabledImage.empty())
        m_pDisabledSprite = AddImage(params.strDisabledImage.c_str(), kZButton);
    SetLocalPosition(params.fX, params.fY);
    m_uClickSound = params.uClickSound;
    m_uPressSound = params.uPressSound;
    m_uPressStyle = params.uPressStyle;
    m_uDisabledStyle = params.uDisabledStyle;
}

void KaGuiAnimButton::Update(float dt)
{
    // The base step comes first because it refreshes the absolute position and the image alpha
    // that the code below reads.
    KaGuiAnim::Update(dt);
    switch (m_uState)
    {
    case kNormal:
        UpdateNormal();
        break;
    case kPressed:
        UpdatePressed();
        break;
    case kDisabled:
        UpdateDisabled();
        break;
    default:
        break;
    }
    // The requested state is taken over only after the current one was drawn, so a press accepted
    // by the touch handlers shows one frame later. A disabled button does not pick up requests
    // here.
    if (m_uState == kNormal || m_uState == kPressed)
    {
        ShowSprite(m_pDisabledSprite, false);
        m_uState = m_uRequestedState;
    }
    const eng::Vec2 at = ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    PlaceSprite(m_pDownSprite, at);
    PlaceSprite(m_pUpSprite, at);
    PlaceSprite(m_pDisabledSprite, at);
    // Last on purpose: in shrink style the state step above rewrites the scale, which would wipe
    // out a bump added earlier.
    UpdatePulse(dt);
}

// Darkens each channel by the same factor and drops the fraction.
eng::Rgb KaGuiAnimButton::DisabledColour(const eng::Rgb& colour)
{
    auto shade = [](std::uint8_t c) { return static_cast<std::uint8_t>(static_cast<float>(c) * kDisabledShade); };
    return eng::Rgb(shade(colour.r), shade(colour.g), shade(colour.b));
}

// Shrink style uses the up sprite alone and must restore its full scale here, since UpdatePressed
// left it reduced. The other styles swap the up and down sprites instead.
void KaGuiAnimButton::UpdateNormal()
{
    if (m_uPressStyle == kPressShrink)
    {
        if (m_pUpSprite)
        {
            m_pUpSprite->setVisible(true);
            m_pUpSprite->setOpacity(AlphaToOpacity(m_fImageAlpha));
            m_pUpSprite->setColor(m_ImageColor);
            ScaleSpriteTo(m_pUpSprite, m_fWidth, m_fHeight, 1.0f);
        }
    }
    else
    {
        ShowSprite(m_pUpSprite, true);
        ShowSprite(m_pDownSprite, false);
        if (m_pUpSprite)
            m_pUpSprite->setColor(m_ImageColor);
    }
}

void KaGuiAnimButton::UpdatePressed()
{
    if (m_uPressStyle == kPressShrink)
    {
        if (m_pUpSprite)
            ScaleSpriteTo(m_pUpSprite, m_fWidth, m_fHeight, kPressedScale);
    }
    else
    {
        ShowSprite(m_pUpSprite, false);
        ShowSprite(m_pDownSprite, true);
    }
}

// Both sprites are hidden first, then the style decides what returns: half alpha brings back the
// up sprite in a darkened colour, the image style shows the disabled sprite, and any other style
// leaves nothing visible.
void KaGuiAnimButton::UpdateDisabled()
{
    ShowSprite(m_pUpSprite, false);
    ShowSprite(m_pDownSprite, false);
    if (m_uDisabledStyle == kDisabledHalfAlpha)
    {
        if (m_pUpSprite)
        {
            m_pUpSprite->setVisible(true);
            m_pUpSprite->setOpacity(AlphaToOpacity(m_fImageAlpha));
            m_pUpSprite->setColor(DisabledColour(m_ImageColor));
        }
    }
    else
    {
        ShowSprite(m_pDisabledSprite, m_uDisabledStyle == kDisabledImage);
    }
}

void KaGuiAnimButton::UpdatePulse(float dt)
{
    if (!m_bPulse)
    {
        // Resetting the timer makes the next pulse start from a zero bump instead of jumping into
        // mid-swing.
        m_fPulseTimer = 0.0f;
        return;
    }
    if (!m_pUpSprite)
        return;
    m_fPulseTimer += dt;
    const float p = std::fabs(std::sin(kPulseRate * m_fPulseTimer)) * KaUtils::GetScaleX() * kPulseAmount;
    m_pUpSprite->setScaleX(m_pUpSprite->getScaleX() + p);
    m_pUpSprite->setScaleY(m_pUpSprite->getScaleY() + p);
}

void KaGuiAnimButton::HandleMessage(const KaGuiMessage& message)
{
    KaGuiAnim::HandleMessage(message);
}

bool KaGuiAnimButton::OnTouchesDown(RyList* touches)
{
    // Touches are ignored while the show or hide animation runs, and a button already pressed does
    // not take a second press.
    if (m_uState != kNormal || m_uVisibility != kShown)
        return false;
    const eng::Vec2 centre = ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    if (!FirstTouchInside(*this, touches, centre))
        return false;
    // Only the request changes here; Update moves it into the state. The parent is told at once,
    // without waiting for that frame.
    m_uRequestedState = kPressed;
    SendMessageToParent(KaGuiMessage(KaGuiMessage::kButtonDown, m_uId));
    PlaySound(m_uPressSound);
    return true;
}

bool KaGuiAnimButton::OnTouchesUp(RyList* touches)
{
    // A press taken earlier in the same frame has not reached the state yet; it still completes.
    const bool pressed = m_uState == kPressed || (m_uState == kNormal && m_uRequestedState == kPressed);
    const eng::Touch* touch = FirstTouch(touches);
    if (!pressed || m_uVisibility != kShown || !touch)
        return false;
    // Cleared before the parent is told, so the press has ended whether the finger lifted inside
    // or outside.
    m_uRequestedState = kNormal;
    const eng::Vec2 centre = ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    if (IsTouchInside(touch, centre, 0.0f))
    {
        SendMessageToParent(KaGuiMessage(KaGuiMessage::kButtonClicked, m_uId));
        PlaySound(m_uClickSound);
    }
    else
    {
        SendMessageToParent(KaGuiMessage(KaGuiMessage::kButtonReleasedOutside, m_uId));
    }
    // A release outside still counts as taken, because it ends a press this button owned; the
    // parent gets a different message and no click sound plays.
    return true;
}
