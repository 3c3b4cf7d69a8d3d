// The offline setup's new-or-continue page.
#include "KaGuiAnimWinNewOrLoadGame.h"

namespace
{
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinNewOrLoadGame::kButtonCount] = {
    {"GuiButtonNewGameUp.png", 0.0f, 150.0f, KaGuiAnimWinNewOrLoadGame::kEventNewGame},
    {"GuiButtonContinueUp.png", 0.0f, 75.0f, KaGuiAnimWinNewOrLoadGame::kEventLoadGame},
    {"GuiButtonBackUp.png", 0.0f, -150.0f, KaGuiAnimWin::kEventBack},
};
} // namespace

void KaGuiAnimWinNewOrLoadGame::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    AddEventButtons(kRows, kButtonCount, m_auButtonIds);
}

void KaGuiAnimWinNewOrLoadGame::HandleMessage(const KaGuiMessage& message)
{
    if (!HandleEventButtonClick(message, kRows, kButtonCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinNewOrLoadGame::GetButtonId(int index) const
{
    return index >= 0 && index < kButtonCount ? m_auButtonIds[index] : 0;
}
