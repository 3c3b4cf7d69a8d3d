// The on/off toggle.
#include "KaGuiAnimToggle.h"

#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

namespace
{
// Applied to both axes of the off image in the shrink press style, so a 100 pixel wide toggle is
// drawn 90 wide while pressed or on.
constexpr float kPressedScale = 0.9f;

void SetVisible(KaSprite* sprite, bool visible)
{
    if (sprite)
        sprite->setVisible(visible);
}

// An empty path gives null instead of an image, and the rest of the class null-checks each sprite
// for that reason.
KaSprite* AddImageIfGiven(KaGui* gui, const std::string& path, int z)
{
    return path.empty() ? nullptr : gui->AddImage(path.c_str(), z);
}
} // namespace

void KaGuiAnimToggle::Setup(const SetupParams& params)
{
    // The off image alone gives the touch size and the background. Both axes use the vertical
    // scale to keep its proportions: a 100x50 image at scale 0.5 makes a 50x25 toggle. Without it,
    // Setup leaves the size as it was.
    m_pOffSprite = AddImageIfGiven(this, params.strUpImage, kZToggle);
    if (m_pOffSprite)
    {
        const eng::Size content = m_pOffSprite->getContentSize();
        const float s = KaUtils::GetScaleY();
        SetSize(content.width * s, content.height * s);
        m_pBackground = m_pOffSprite;
    }
    m_pOnSprite = AddImageIfGiven(this, params.strDownImage, kZToggle);
    m_pDisabledSprite = AddImageIfGiven(this, params.strDisabledImage, kZToggle);
    m_pOnMarkerSprite = AddImageIfGiven(this, params.strOnMarkerImage, kZToggle + 1);
    SetLocalPosition(params.fX, params.fY);
    m_uClickSound = params.uClickSound;
    m_uPressSound = params.uPressSound;
    m_uPressStyle = params.uPressStyle;
    m_uDisabledStyle = params.uDisabledStyle;
}

// The base call drops the images, so the pointers are cleared after it; otherwise a later update
// would reach sprites that are gone.
void KaGuiAnimToggle::Deinit()
{
    KaGuiAnim::Deinit();
    m_pOnSprite = m_pOffSprite = m_pDisabledSprite = m_pOnMarkerSprite = nullptr;
}

void KaGuiAnimToggle::Update(float dt)
{
    KaGuiAnim::Update(dt);
    // Drawn before the requested state is adopted below, so a tap shows one update later: the
    // first update still draws off and then stores on, the second draws on.
    ShowForState();
    if (m_uState != kDisabled)
    {
        // ShowForState touches the disabled image only in the disabled case, so it has to be
        // hidden here for the other states.
        SetVisible(m_pDisabledSprite, false);
        // A disabled toggle does not adopt requests. SetState gets it out of that state, because
        // it writes both fields.
        m_uState = m_uRequestedState;
    }
    const eng::Vec2 at(m_fAbsX, m_fAbsY);
    for (KaSprite* sprite : {m_pOnSprite, m_pOffSprite, m_pDisabledSprite, m_pOnMarkerSprite})
        if (sprite)
            sprite->setPosition(at);
}

void KaGuiAnimToggle::ShowForState()
{
    KaSprite* off = m_pOffSprite;
    if (KaSprite* marker = m_pOnMarkerSprite)
    {
        // The pick is plain: a bright frame round the toggle while it is on.
        marker->setVisible(m_uState == kOn && m_uVisibility == kShown);
        const eng::Size content = marker->getContentSize();
        // An empty image would divide by zero. Otherwise a 56 pixel marker on a 100 pixel toggle
        // gets scale 100 * 1.12 / 56 = 2.
        if (content.width > 0.0f && content.height > 0.0f)
        {
            marker->setScaleX(m_fWidth * kOnMarkerScale / content.width);
            marker->setScaleY(m_fHeight * kOnMarkerScale / content.height);
        }
    }
    switch (m_uState)
    {
    case kOff:
        SetVisible(off, true);
        if (m_uPressStyle == KaGuiAnimButton::kPressShrink && off)
        {
            const eng::Size content = off->getContentSize();
            if (content.width > 0.0f && content.height > 0.0f)
            {
                off->setScaleX(m_fWidth / content.width);
                off->setScaleY(m_fHeight / content.height);
            }
        }
        else
            SetVisible(m_pOnSprite, false);
        // Takes back the darkened colour that the disabled state may have left on the same sprite.
        if (off)
        {
            off->setOpacity(AlphaToOpacity(m_fImageAlpha));
            off->setColor(m_ImageColor);
        }
        break;
    case kPressed:
    case kOn:
        if (m_uPressStyle == KaGuiAnimButton::kPressShrink)
        {
            // The factor multiplies the current scale, so it relies on the base update restoring
            // full size each time; without that the image would shrink to 0.9, 0.81, 0.73 and so
            // on.
            if (off)
            {
                // The background cover has just set the full scale.
                off->setScaleX(off->getScaleX() * kPressedScale);
                off->setScaleY(off->getScaleY() * kPressedScale);
            }
        }
        else
        {
            SetVisible(off, false);
            SetVisible(m_pOnSprite, true);
        }
        break;
    case kDisabled:
        // Everything is hidden first, which is already the whole result for the hide style; the
        // two other styles then bring back one image.
        SetVisible(off, false);
        SetVisible(m_pOnSprite, false);
        if (m_uDisabledStyle == KaGuiAnimButton::kDisabledHalfAlpha && off)
        {
            off->setVisible(true);
            off->setOpacity(AlphaToOpacity(m_fImageAlpha));
            off->setColor(KaGuiAnimButton::DisabledColour(m_ImageColor));
        }
        SetVisible(m_pDisabledSprite, m_uDisabledStyle == KaGuiAnimButton::kDisabledImage);
        break;
    default:
        break;
    }
}

bool KaGuiAnimToggle::OnTouchesDown(RyList* touches)
{
    if (m_uState == kDisabled || m_uVisibility != kShown)
        return false;
    if (!KaGuiAnimButton::FirstTouchInside(*this, touches, eng::Vec2(m_fAbsX, m_fAbsY)))
        return false;
    // An on toggle does not go to pressed, because OnTouchesUp tells turning off from turning on
    // by finding kOn at the release.
    if (m_uState != kOn)
        m_uRequestedState = kPressed;
    return true;
}

bool KaGuiAnimToggle::OnTouchesUp(RyList* touches)
{
    if (m_uState == kDisabled || m_uVisibility != kShown || !touches)
        return false;
    const eng::Vec2 centre(m_fAbsX, m_fAbsY);
    for (RyList::Node* n = touches->First(); n != touches->End(); n = n->pNext)
    {
        if (!IsTouchInside(static_cast<const eng::Touch*>(n->pItem), centre, 0.0f))
        {
            // Letting go outside cancels a press, while a toggle that is on stays on.
            if (m_uState == kPressed)
                m_uRequestedState = kOff;
            continue;
        }
        if (m_uState == kOn)
        {
            m_uRequestedState = kOff;
            SendMessageToParent(KaGuiMessage(KaGuiMessage::kToggleOff, m_uId));
            PlaySound(m_uClickSound);
        }
        else
        {
            // The request is stored before the message goes out, so a parent that answers with
            // SetRequestedState has the last word. GetState still gives the old state during the
            // message.
            m_uRequestedState = kOn;
            SendMessageToParent(KaGuiMessage(KaGuiMessage::kToggleOn, m_uId));
            PlaySound(m_uPressSound);
        }
        return true;
    }
    return false;
}
