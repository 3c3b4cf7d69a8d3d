// The in-game menu.
#include "KaGuiAnimWinCoreMain.h"


// Shows the in-game menu and turns each button click into a named event for the parent alone. Init
// stores the button ids that HandleMessage later compares with the sender. The window never hides
// itself or opens another one; the parent does that by sending show and hide, which are accepted
// from no one else while there is a parent.
void KaGuiAnimWinCoreMain::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    struct Button
    {
        // A reference, so the loop below writes each new id straight into the window's member.
        std::uint32_t& id;
        const char* image;
        float x, y;
    };
    const Button buttons[] = {
        {m_uCloseId, "GuiButtonCloseWindowUp.png", 340.0f, 230.0f},
        {m_uOptionsId, "GuiButtonOptionsUp.png", 0.0f, 105.0f},
        {m_uRulesId, "GuiButtonRuleBookUp.png", 0.0f, 30.0f},
        {m_uQuitGameId, "GuiButtonQuitGameUp.png", 0.0f, -125.0f},
    };
    for (const Button& b : buttons)
        b.id = AddButton(b.image, FromDesign(b.x), FromDesign(b.y));
}

void KaGuiAnimWinCoreMain::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
    {
        const std::uint32_t sender = message.GetSender();
        if (sender == m_uQuitGameId)
            RaiseEvent(kEventQuitGame, {}, kToParent);
        else if (sender == m_uOptionsId)
            RaiseEvent(kEventOptions, {}, kToParent);
        else if (sender == m_uRulesId)
            RaiseEvent(kEventRules, {}, kToParent);
        else if (sender == m_uCloseId)
            RaiseEvent(kEventCloseWindow, {}, kToParent);
        return;
    }
    case KaGuiMessage::kShow:
    case KaGuiMessage::kHide:
        if (AcceptsShowHide(message))
            KaGuiAnim::HandleMessage(message);
        return;
    // Other kinds go directly to the children, without the base handler.
    default:
        ForwardMessageToChildren(message);
        return;
    }
}
