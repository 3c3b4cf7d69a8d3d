// The combo button.
#include "KaGuiAnimComboButton.h"

#include "KaGuiAnimButton.h"
#include "KaSprite.h"
#include "KaUtils.h"

using Button = KaGuiAnimButton;

// Runs a button that moves to the next entry of a value list on each completed click. The current
// value supplies the background, the size and the images that get drawn. Touch handlers change
// only the requested state; Update draws the state in force and then lets the requested one take
// over, so a press shows one update later. The value records are owned here and deleted on Deinit
// or destruction, while their sprites belong to the base element.
KaGuiAnimComboButton::~KaGuiAnimComboButton()
{
    DeleteValues();
}

void KaGuiAnimComboButton::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGuiAnim::Init(parentNode, manager);
}

void KaGuiAnimComboButton::Deinit()
{
    // The values' sprites are the element's images, released here.
    KaGuiAnim::Deinit();
    DeleteValues();
}

// Deletes only the records, not their sprites. The list is emptied and the current pointer nulled,
// so a second call, as when the destructor follows Deinit, finds nothing left to delete.
void KaGuiAnimComboButton::DeleteValues()
{
    m_Values.ForEach<KaComboButtonValue>([](KaComboButtonValue* v) { delete v; });
    m_Values.Clear();
    m_pCurrent = nullptr;
}

// Leaves size and background alone: they come from the first value added.
void KaGuiAnimComboButton::Setup(const SetupParams& params)
{
    SetLocalPosition(params.fX, params.fY);
    m_uClickSound = params.uClickSound;
    m_uPressSound = params.uPressSound;
    m_uPressStyle = params.uPressStyle;
    m_uDisabledStyle = params.uDisabledStyle;
}

KaComboButtonValue* KaGuiAnimComboButton::SetupAndAddComboButtonValue(std::int32_t value, const char* upPath,
                                                                      const char* downPath,
                                                                      const char* disabledPath)
{
    KaComboButtonValue* v = new KaComboButtonValue;
    v->iValue = value;
    // A null or empty path leaves that sprite pointer null, so a value may have fewer than three
    // images.
    if (upPath && *upPath)
        v->pUpSprite = AddImage(upPath, Button::kZButton);
    if (downPath && *downPath)
        v->pDownSprite = AddImage(downPath, Button::kZButton);
    if (disabledPath && *disabledPath)
        v->pDisabledSprite = AddImage(disabledPath, Button::kZButton);
    m_Values.PushBack(v);
    // Later values leave the current one alone; they are reached through NextValue or SetValue.
    if (!m_pCurrent)
        MakeCurrent(v);
    return v;
}

// The value becomes current: its up image is the background and gives the size.
void KaGuiAnimComboButton::MakeCurrent(KaComboButtonValue* value)
{
    m_pCurrent = value;
    m_pBackground = value->pUpSprite;
    if (value->pUpSprite)
    {
        // The control's size is the image's content size times the vertical scale on both axes:
        // 120 x 60 at scale 0.5 gives 60 x 30. The touch test therefore follows whichever value is
        // current.
        const eng::Size content = value->pUpSprite->getContentSize();
        const float s = KaUtils::GetScaleY();
        SetSize(content.width * s, content.height * s);
    }
    else
    {
        // Without an up image there is nothing to measure, so the previous value's size must not
        // linger.
        SetSize(0.0f, 0.0f);
    }
}

void KaGuiAnimComboButton::NextValue()
{
    if (!m_pCurrent)
        return;
    if (m_pCurrent->pUpSprite)
    {
        m_pCurrent->pUpSprite->setOpacity(255);
        m_pCurrent->pUpSprite->setVisible(false);
    }
    // The old value's other images would otherwise stay drawn behind the new one.
    Button::ShowSprite(m_pCurrent->pDownSprite, false);
    Button::ShowSprite(m_pCurrent->pDisabledSprite, false);
    // The step wraps round: with values 1, 2, 3 and 3 current, pNext is End() and the first value
    // is taken. A lone value follows itself, and the next Update shows its images again.
    RyList::Node* node = m_Values.Find(m_pCurrent);
    RyList::Node* next = node ? node->pNext : m_Values.First();
    if (next == m_Values.End())
        next = m_Values.First();
    MakeCurrent(static_cast<KaComboButtonValue*>(next->pItem));
}

bool KaGuiAnimComboButton::SetValue(std::int32_t value)
{
    for (RyList::Node* n = m_Values.First(); n != m_Values.End(); n = n->pNext)
    {
        KaComboButtonValue* v = static_cast<KaComboButtonValue*>(n->pItem);
        if (v->iValue != value)
            continue;
        // Choosing the value that is already current skips the hiding, so its images do not vanish
        // until the next Update.
        if (v != m_pCurrent && m_pCurrent)
        {
            Button::ShowSprite(m_pCurrent->pUpSprite, false);
            Button::ShowSprite(m_pCurrent->pDownSprite, false);
            Button::ShowSprite(m_pCurrent->pDisabledSprite, false);
        }
        MakeCurrent(v);
        return true;
    }
    return false;
}

void KaGuiAnimComboButton::Update(float dt)
{
    KaGuiAnim::Update(dt);
    if (m_pCurrent)
    {
        // Set again on each update so that the background stays the current value's up image.
        m_pBackground = m_pCurrent->pUpSprite;
        UpdateSprites(*m_pCurrent);
    }
    else if (m_uState == Button::kNormal || m_uState == Button::kPressed)
    {
        // With no value to draw, the requested state still has to take over here, as UpdateSprites
        // does it otherwise.
        m_uState = m_uRequestedState;
    }
}

// Shows the image that fits the state, then advances the state, then places all three images. The
// state is advanced after drawing, so a request made by a touch is seen on the following update.
void KaGuiAnimComboButton::UpdateSprites(KaComboButtonValue& value)
{
    KaSprite* up = value.pUpSprite;
    switch (m_uState)
    {
    case Button::kNormal:
        // The shrink style uses the up image alone and shows a press by scaling it; the other
        // style swaps the up and down images.
        if (m_uPressStyle == Button::kPressShrink)
        {
            if (up)
            {
                up->setVisible(true);
                Button::ScaleSpriteTo(up, m_fWidth, m_fHeight, 1.0f);
            }
        }
        else
        {
            Button::ShowSprite(up, true);
            Button::ShowSprite(value.pDownSprite, false);
        }
        break;
    case Button::kPressed:
        if (m_uPressStyle == Button::kPressShrink)
        {
            if (up)
                Button::ScaleSpriteTo(up, m_fWidth, m_fHeight, Button::kPressedScale);
        }
        else
        {
            Button::ShowSprite(up, false);
            Button::ShowSprite(value.pDownSprite, true);
        }
        break;
    case Button::kDisabled:
        Button::ShowSprite(up, false);
        Button::ShowSprite(value.pDownSprite, false);
        // With the hide style no image is shown at all while disabled.
        if (m_uDisabledStyle != Button::kDisabledHide)
            Button::ShowSprite(value.pDisabledSprite, true);
        break;
    default:
        break;
    }
    // Disabled is left out on purpose: a pending request cannot end it, only SetState can.
    if (m_uState == Button::kNormal || m_uState == Button::kPressed)
    {
        Button::ShowSprite(value.pDisabledSprite, false);
        m_uState = m_uRequestedState;
    }
    // One centre serves all three images, so swapping them does not shift the button. The touch
    // handlers compute the same centre, which keeps the hit area on the drawn image, world
    // anchored or not.
    const eng::Vec2 at = Button::ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    Button::PlaceSprite(value.pDownSprite, at);
    Button::PlaceSprite(up, at);
    Button::PlaceSprite(value.pDisabledSprite, at);
}

void KaGuiAnimComboButton::HandleMessage(const KaGuiMessage& message)
{
    KaGuiAnim::HandleMessage(message);
}

bool KaGuiAnimComboButton::OnTouchesDown(RyList* touches)
{
    if (m_uState != Button::kNormal || m_uVisibility != kShown)
        return false;
    const eng::Vec2 centre = Button::ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    if (!Button::FirstTouchInside(*this, touches, centre))
        return false;
    // Only the request changes here; m_uState follows at the end of the next update.
    m_uRequestedState = Button::kPressed;
    SendMessageToParent(KaGuiMessage(KaGuiMessage::kComboDown, m_uId));
    PlaySound(m_uPressSound);
    return true;
}

bool KaGuiAnimComboButton::OnTouchesUp(RyList* touches)
{
    // A press taken earlier in the same frame has not reached the state yet; it still completes.
    const bool pressed = m_uState == Button::kPressed || (m_uState == Button::kNormal && m_uRequestedState == Button::kPressed);
    const eng::Touch* touch = Button::FirstTouch(touches);
    if (!pressed || m_uVisibility != kShown || !touch)
        return false;
    // The request is dropped for a release outside as well, and before any message goes out, so
    // that a state set by the parent in reply is not overwritten.
    m_uRequestedState = Button::kNormal;
    const eng::Vec2 centre = Button::ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY);
    // Must be tested before NextValue, which may change the size the touch is checked against.
    if (!IsTouchInside(touch, centre, 0.0f))
    {
        SendMessageToParent(KaGuiMessage(KaGuiMessage::kComboReleasedOutside, m_uId));
        return true;
    }
    // Advances before the message is built, so GetValue() below already returns the new value.
    NextValue();
    KaGuiMessage changed(KaGuiMessage::kComboChanged, m_uId);
    changed.AddInt(GetValue());
    SendMessageToParent(changed);
    PlaySound(m_uClickSound);
    return true;
}
