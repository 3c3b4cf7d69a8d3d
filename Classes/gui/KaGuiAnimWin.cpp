// The window base.
#include "KaGuiAnimWin.h"

#include <algorithm>

#include "KaGuiHost.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"

// Presses and outside releases of the window's buttons stop here; every other kind goes on to the
// base handling.
void KaGuiAnimWin::HandleMessage(const KaGuiMessage& message)
{
    if (message.GetKind() == KaGuiMessage::kButtonDown ||
        message.GetKind() == KaGuiMessage::kButtonReleasedOutside)
        return;
    KaGuiAnim::HandleMessage(message);
}

// The event's hash travels as the first int, followed by the caller's ints: hash h with {3, 7}
// arrives as h, 3, 7. A hash above 0x7FFFFFFF reads as negative until it is cast back to unsigned.
void KaGuiAnimWin::RaiseEvent(u32 nameHash, std::initializer_list<std::int32_t> ints, EventRoute route)
{
    auto fill = [&](KaGuiMessage& event) {
        event.AddInt(static_cast<std::int32_t>(nameHash));
        for (std::int32_t v : ints)
            event.AddInt(v);
    };
    // The route is a set of bits, and each destination gets its own message because the kinds
    // differ. With both bits set the listeners hear it first; without a parent the second part is
    // skipped.
    if (route & kToListeners)
    {
        KaGuiMessage event(KaGuiMessage::kEventToListeners, 0);
        fill(event);
        NotifyListeners(event);
    }
    KaGui* parent = (route & kToParent) ? GetParent() : nullptr;
    if (parent)
    {
        KaGuiMessage event(KaGuiMessage::kEventToParent, 0);
        fill(event);
        parent->HandleMessage(event);
    }
}

// Uses the vertical scale for x as well as y, so layouts keep their proportions; FromDesignWide is
// for lengths that follow the screen's width.
float KaGuiAnimWin::FromDesign(float design)
{
    return design * KaUtils::GetScaleY();
}

float KaGuiAnimWin::FromDesignWide(float design)
{
    return design * KaUtils::GetScaleX();
}

void KaGuiAnimWin::InitWindow(eng::Node* parentNode, KaGuiHost* manager, const char* backgroundName,
                              float backgroundAlpha, float designX, float designY)
{
    KaGui::Init(parentNode, manager);
    m_uVisibility = kHiddenAtStart;
    m_uStyle = kStylePop;
    m_uShowSound = kShowSound;
    m_pBackground = AddImage(KaUtils::MakeTexturePath(backgroundName ? backgroundName : ""), kZClipNode);
    // Without a background image the window's size is not set here.
    if (m_pBackground)
    {
        const eng::Size content = m_pBackground->getContentSize();
        SetSize(content.width * KaUtils::GetScaleY(), content.height * KaUtils::GetScaleY());
    }
    SetImagesAlpha(backgroundAlpha);
    SetLocalPosition(FromDesign(designX), FromDesign(designY));
}

std::uint32_t KaGuiAnimWin::AddWindowButton(const char* upImage, float designX, float designY)
{
    return AddButton(upImage ? upImage : "", FromDesign(designX), FromDesign(designY));
}

// ids must have room for count entries. ids[i] belongs to rows[i], the pairing
// HandleEventButtonClick relies on, and is 0 where no button could be made.
void KaGuiAnimWin::AddEventButtons(const EventButton* rows, int count, std::uint32_t* ids)
{
    for (int i = 0; i < count; ++i)
        ids[i] = AddWindowButton(rows[i].upImage, rows[i].designX, rows[i].designY);
}

bool KaGuiAnimWin::HandleEventButtonClick(const KaGuiMessage& message, const EventButton* rows, int count,
                                          const std::uint32_t* ids)
{
    if (message.GetKind() != KaGuiMessage::kButtonClicked)
        return false;
    // A zero id marks a button that was not created, and must not match a message whose sender is
    // 0.
    for (int i = 0; i < count; ++i)
        if (ids[i] != 0 && message.GetSender() == ids[i])
            RaiseEvent(rows[i].event, {}, kToListeners);
    // True for every click, even one that matches no row; false only means that the message was of
    // another kind.
    return true;
}

bool KaGuiAnimWin::OnTouchesDown(RyList* touches)
{
    if (!m_bTakesTouchesOnPanel || !CapturesTouches() || touches == nullptr || touches->IsEmpty())
        return false;
    // Only the first touch of the list decides whether the panel holds it.
    const eng::Touch* touch = static_cast<const eng::Touch*>(touches->FrontItem());
    m_bHoldsTouch = IsTouchInside(touch, GetAbsolutePosition(), 0.0f);
    return m_bHoldsTouch;
}

// Once held, moves are claimed wherever the finger goes, until OnTouchesUp lets go.
bool KaGuiAnimWin::OnTouchesMoved(RyList*)
{
    return m_bHoldsTouch;
}

bool KaGuiAnimWin::OnTouchesUp(RyList*)
{
    const bool held = m_bHoldsTouch;
    m_bHoldsTouch = false;
    return held;
}

// The key counts as handled in every state, but the close event is raised only while the window is
// fully shown, so a press during an animation closes nothing.
bool KaGuiAnimWin::BackKeyToParent()
{
    if (m_uVisibility == kShown)
        RaiseEvent(kEventCloseWindow, {}, kToParent);
    return true;
}

bool KaGuiAnimWin::BackKeyToListeners()
{
    if (m_uVisibility == kShown)
        RaiseEvent(kEventBack, {}, kToListeners);
    return true;
}

// Filters only show and hide: a window with a parent takes them from that parent alone, one
// without a parent takes them from anyone.
bool KaGuiAnimWin::AcceptsShowHide(const KaGuiMessage& message) const
{
    if (message.GetKind() != KaGuiMessage::kShow && message.GetKind() != KaGuiMessage::kHide)
        return true;
    if (!GetParent())
        return true;
    return message.GetSender() == m_uParentId;
}

// Makes a group of toggles exclusive. Zero ids are harmless, since SetToggleOff skips them.
void KaGuiAnimWin::TurnOffOtherToggles(const std::uint32_t* ids, int count, std::uint32_t keepId)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] != keepId)
            SetToggleOff(ids[i]);
}

// Reads the adopted state, so while a toggle's own on or off message is being handled this still
// gives the value from before the tap.
bool KaGuiAnimWin::IsToggleOn(std::uint32_t id)
{
    KaGui* gui = (id != 0 && m_pManager) ? m_pManager->FindGui(id) : nullptr;
    KaGuiAnimToggle* toggle = gui ? gui->AsAnimToggle() : nullptr;
    return toggle && toggle->GetState() == KaGuiAnimToggle::kOn;
}

std::uint32_t KaGuiAnimWin::AddButton(const char* imageName, float x, float y, std::uint32_t disabledStyle)
{
    // Controls are created by KaGuiManager, not by the host interface; with any other host the
    // result is id 0, which the helpers here treat as no control.
    KaGuiManager* manager = dynamic_cast<KaGuiManager*>(m_pManager);
    if (!manager)
        return 0;
    KaGuiAnimButton::SetupParams params;
    params.strUpImage = KaUtils::MakeTexturePath(imageName);
    params.fX = x;
    params.fY = y;
    params.uClickSound = KaGuiAnimButton::kClickSound;
    params.uPressStyle = KaGuiAnimButton::kPressShrink;
    params.uDisabledStyle = disabledStyle;
    return manager->CreateAndAddAnimButton(params, this);
}

std::uint32_t KaGuiAnimWin::AddToggle(const std::string& offImagePath, float x, float y, std::uint32_t disabledStyle)
{
    KaGuiManager* manager = dynamic_cast<KaGuiManager*>(m_pManager);
    if (!manager)
        return 0;
    KaGuiAnimToggle::SetupParams params;
    // Already a full path, unlike the image name AddButton takes. No on image is given: the shrink
    // and the marker show that the toggle is on.
    params.strUpImage = offImagePath;
    params.strOnMarkerImage = KaUtils::MakeTexturePath(kToggleOnMarker);
    params.fX = x;
    params.fY = y;
    // Only the turn-on sound is set; the click sound stays 0, so turning off is silent.
    params.uPressSound = KaGuiAnimButton::kClickSound;
    params.uPressStyle = KaGuiAnimButton::kPressShrink;
    params.uDisabledStyle = disabledStyle;
    return manager->CreateAndAddAnimToggle(params, this);
}

void KaGuiAnimWin::SetButtonEnabled(std::uint32_t id, bool enabled)
{
    KaGui* gui = (id != 0 && m_pManager) ? m_pManager->FindGui(id) : nullptr;
    KaGuiAnimButton* button = gui ? gui->AsAnimButton() : nullptr;
    if (!button)
        return;
    // Disabling drops a press in progress. Enabling touches only a disabled button, because
    // SetState on an active one would drop its press too.
    if (!enabled)
        button->SetState(KaGuiAnimButton::kDisabled);
    else if (button->GetState() == KaGuiAnimButton::kDisabled)
        button->SetState(KaGuiAnimButton::kNormal);
}

void KaGuiAnimWin::SetToggleOff(std::uint32_t id)
{
    KaGui* gui = (id != 0 && m_pManager) ? m_pManager->FindGui(id) : nullptr;
    // A request raises no event and plays no sound, so this can be called while handling another
    // toggle's message.
    if (KaGuiAnimToggle* toggle = gui ? gui->AsAnimToggle() : nullptr)
        toggle->SetRequestedState(KaGuiAnimToggle::kOff);
}

// Keeps the picks newest first, without duplicates. With limit 2, picks {5, 3} and id 7 become {7,
// 5} and toggle 3 goes off; picking 3 instead gives {3, 5} and drops nothing.
void KaGuiAnimWin::SelectWithLimit(std::vector<std::uint32_t>& picks, int limit, std::uint32_t id)
{
    picks.erase(std::remove(picks.begin(), picks.end(), id), picks.end());
    picks.insert(picks.begin(), id);
    // Drops at most one pick per call. With a limit of 0 and no earlier picks, the new one itself
    // is dropped and switched off again.
    if (static_cast<int>(picks.size()) > std::max(limit, 0))
    {
        const std::uint32_t oldest = picks.back();
        picks.pop_back();
        SetToggleOff(oldest);
    }
}

KaLabelBmFont* KaGuiAnimWin::AddTitle(const char* text, const char* fontFile)
{
    KaLabelBmFont* title = AddLabel(text, fontFile, false);
    // Starts fully transparent and stays unseen until its opacity is raised.
    if (title)
        title->setOpacity(0);
    return title;
}

void KaGuiAnimWin::PlaceTitle(KaLabelBmFont* title, float designDx, float designDy) const
{
    const float s = KaUtils::GetScaleY();
    // The right limit is half the base width, turned back into design units, less the margin; a
    // zero scale must not divide.
    PlaceTitle(title, designDx, designDy, (s > 0.0f ? m_fBaseWidth / 2.0f / s : 0.0f) - kTitleMargin);
}

void KaGuiAnimWin::PlaceTitle(KaLabelBmFont* title, float designDx, float designDy, float designRight) const
{
    if (!title)
        return;
    const float x = m_fAbsX + FromDesign(designDx);
    title->setPosition(x, m_fAbsY + FromDesign(designDy));
    // A title that would run past its room is drawn smaller to fit inside it.
    FitLabelToWidth(title, FromDesign(designRight - designDx));
}

// Shrinks but never enlarges beyond the normal scale. A 400 wide label at scale 0.5 takes 200;
// with room for 150 it gets 0.5 * 150 / 200 = 0.375. The scale is worked out anew from the content
// size, so repeated calls don't add up, and a room of zero or less leaves the normal scale.
void KaGuiAnimWin::FitLabelToWidth(KaLabelBmFont* label, float room)
{
    if (!label)
        return;
    const float s = KaUtils::GetScaleY();
    const float width = label->getContentSize().width * s;
    label->setScale(width > room && room > 0.0f ? s * room / width : s);
}
