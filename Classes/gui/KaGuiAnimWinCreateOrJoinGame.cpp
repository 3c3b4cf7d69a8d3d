// The online setup's create-or-join page.
#include "KaGuiAnimWinCreateOrJoinGame.h"

namespace
{
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinCreateOrJoinGame::kButtonCount] = {
    {"GuiButtonCreateGameUp.png", 0.0f, 150.0f, KaGuiAnimWinCreateOrJoinGame::kEventCreateGame},
    {"GuiButtonJoinGameUp.png", 0.0f, 75.0f, KaGuiAnimWinCreateOrJoinGame::kEventJoinGame},
    {"GuiButtonBackUp.png", 0.0f, -150.0f, KaGuiAnimWin::kEventBack},
};
} // namespace

void KaGuiAnimWinCreateOrJoinGame::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    AddEventButtons(kRows, kButtonCount, m_auButtonIds);
}

void KaGuiAnimWinCreateOrJoinGame::HandleMessage(const KaGuiMessage& message)
{
    if (!HandleEventButtonClick(message, kRows, kButtonCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinCreateOrJoinGame::GetButtonId(int index) const
{
    return index >= 0 && index < kButtonCount ? m_auButtonIds[index] : 0;
}
