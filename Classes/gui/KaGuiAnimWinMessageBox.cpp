// The message box: a background and one left-aligned line under the window centre.
#include "KaGuiAnimWinMessageBox.h"

#include "KaLabelBmFont.h"

namespace
{
// Room kept free at each end of the line (design units).
constexpr float kMargin = 24.0f;
} // namespace

void KaGuiAnimWinMessageBox::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgSmall.png", 0.85f, 0.0f, -220.0f);
    m_pLabel = AddLabel("", kFont, false);
    if (m_pLabel)
    {
        m_pLabel->setOpacity(255);
        m_pLabel->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    }
}

void KaGuiAnimWinMessageBox::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    if (m_pLabel)
    {
        m_pLabel->setPosition(m_fAbsX, m_fAbsY - FromDesign(15.0f));
        // A long line is drawn smaller so that it stays inside the frame.
        FitLabelToWidth(m_pLabel, m_fBaseWidth - 2.0f * FromDesign(kMargin));
    }
}

void KaGuiAnimWinMessageBox::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonClicked:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kShow:
        Show();
        break;
    case KaGuiMessage::kHide:
        Hide();
        break;
    default:
        break;
    }
    ForwardMessageToChildren(message);
}
