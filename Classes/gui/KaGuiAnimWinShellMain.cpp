// The title menu.
#include "KaGuiAnimWinShellMain.h"

namespace
{
// Shows a column of five buttons, 75 design units apart, and turns a click into the event named in
// the same table row. Init and HandleMessage must use the same table and id array; messages that
// are no such click go on to the base window.
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinShellMain::kButtonCount] = {
    {"GuiButtonPlayOnlineUp.png", 0.0f, 150.0f, KaGuiAnimWinShellMain::kEventPlayOnline},
    {"GuiButtonPlayOfflineUp.png", 0.0f, 75.0f, KaGuiAnimWinShellMain::kEventPlayOffline},
    {"GuiButtonRuleBookUp.png", 0.0f, 0.0f, KaGuiAnimWinShellMain::kEventRules},
    {"GuiButtonOptionsUp.png", 0.0f, -75.0f, KaGuiAnimWinShellMain::kEventOptions},
    {"GuiButtonMoreUp.png", 0.0f, -150.0f, KaGuiAnimWinShellMain::kEventMore},
};
} // namespace

void KaGuiAnimWinShellMain::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    AddEventButtons(kRows, kButtonCount, m_auButtonIds);
}

void KaGuiAnimWinShellMain::HandleMessage(const KaGuiMessage& message)
{
    if (!HandleEventButtonClick(message, kRows, kButtonCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinShellMain::GetButtonId(int index) const
{
    // Before Init the ids are 0, and so is the answer for -1 or 5.
    return index >= 0 && index < kButtonCount ? m_auButtonIds[index] : 0;
}
