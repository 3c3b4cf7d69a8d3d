// The confirm window.
#include "KaGuiAnimWinConfirm.h"

#include "KaLabelBmFont.h"

namespace
{
// Design units.
constexpr float kWidth = 500.0f;
constexpr float kHeight = 345.0f;
// Used with both signs: Cancel stands at -130, Ok at 130.
constexpr float kButtonX = 130.0f;
constexpr float kButtonY = -110.0f;
constexpr float kQuestionY = 50.0f;

} // namespace

// InitWindow takes a size from the background picture; the SetSize after it replaces that with the
// window's own size.
void KaGuiAnimWinConfirm::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    // The width follows the window's width, the height its height.
    SetSize(FromDesignWide(kWidth), FromDesign(kHeight));
    m_pQuestion = AddLabel("", kFont, true);
    if (m_pQuestion)
    {
        m_pQuestion->setOpacity(255);
        // The label stays hidden until a show message is accepted, and is hidden again by the hide
        // message.
        m_pQuestion->setVisible(false);
        m_pQuestion->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    }
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(-kButtonX), FromDesign(kButtonY));
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(kButtonX), FromDesign(kButtonY));
}

void KaGuiAnimWinConfirm::SetText(const char* text)
{
    if (m_pQuestion)
        m_pQuestion->setString(text ? text : "");
}

// Runs after the base update so that the label uses this frame's position. Fitting on each update
// also covers text changed by SetText since the last one.
void KaGuiAnimWinConfirm::Update(float dt)
{
    KaGuiAnim::Update(dt);
    if (m_pQuestion)
    {
        m_pQuestion->setPosition(m_fAbsX, m_fAbsY + FromDesign(kQuestionY));
        // A long question is drawn smaller so that it stays inside the window's frame.
        FitLabelToWidth(m_pQuestion, m_fBaseWidth - 2.0f * FromDesign(kTitleMargin));
    }
}

void KaGuiAnimWinConfirm::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // The click only reports an answer; the window stays open until its parent sends hide.
        if (message.GetSender() == m_uCancelId)
            SendCancel();
        else if (message.GetSender() == m_uOkId)
            SendOk();
        return;
    case KaGuiMessage::kShow:
    case KaGuiMessage::kHide:
        // A refused message must return before the label changes, or the question could appear
        // without its window.
        if (!AcceptsShowHide(message))
            return;
        if (m_pQuestion)
            m_pQuestion->setVisible(message.GetKind() == KaGuiMessage::kShow);
        KaGuiAnim::HandleMessage(message);
        return;
    // Other kinds go straight to the children and bypass the base handler.
    default:
        ForwardMessageToChildren(message);
        return;
    }
}

bool KaGuiAnimWinConfirm::OnKeyBack()
{
    // A hidden window sends no answer, but the key still counts as taken.
    if (m_uVisibility == kShown)
        SendCancel();
    return true;
}

void KaGuiAnimWinConfirm::SendCancel() { RaiseEvent(kEventCancel); }

void KaGuiAnimWinConfirm::SendOk() { RaiseEvent(kEventOk); }
