// The window base.
#include "KaGuiAnimWin.h"

#include "KaGuiHost.h"
#include "KaGuiManager.h"
#include "KaSprite.h"
#include "KaUtils.h"

void KaGuiAnimWin::HandleMessage(const KaGuiMessage& message)
{
    if (message.GetKind() == KaGuiMessage::kButtonDown ||
        message.GetKind() == KaGuiMessage::kButtonReleasedOutside)
        return;
    KaGuiAnim::HandleMessage(message);
}

void KaGuiAnimWin::RaiseEvent(u32 nameHash, std::initializer_list<std::int32_t> ints, EventRoute route)
{
    auto fill = [&](KaGuiMessage& event) {
        event.AddInt(static_cast<std::int32_t>(nameHash));
        for (std::int32_t v : ints)
            event.AddInt(v);
    };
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
    KaGuiManager* guiManager = dynamic_cast<KaGuiManager*>(m_pManager);
    if (!guiManager)
        return 0;
    KaGuiAnimButton::SetupParams params;
    params.strUpImage = KaUtils::MakeTexturePath(upImage ? upImage : "");
    params.fX = FromDesign(designX);
    params.fY = FromDesign(designY);
    params.uClickSound = KaGuiAnimButton::kClickSound;
    params.uPressStyle = KaGuiAnimButton::kPressShrink;
    return guiManager->CreateAndAddAnimButton(params, this);
}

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
    for (int i = 0; i < count; ++i)
        if (ids[i] != 0 && message.GetSender() == ids[i])
            RaiseEvent(rows[i].event, {}, kToListeners);
    return true;
}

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

bool KaGuiAnimWin::AcceptsShowHide(const KaGuiMessage& message) const
{
    if (message.GetKind() != KaGuiMessage::kShow && message.GetKind() != KaGuiMessage::kHide)
        return true;
    if (!GetParent())
        return true;
    return message.GetSender() == m_uParentId;
}
