// The title menu's "more" page.
#include "KaGuiAnimWinShellMainMore.h"

namespace
{
// Shows a column of four buttons and turns a click into the event of its table row, passing other
// messages to the base window. The rows stay 75 units apart around the middle, from 112 down to
// -113. Reordering them also changes what GetButtonId returns for an index.
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinShellMainMore::kButtonCount] = {
    {"GuiButtonCreditsUp.png", 0.0f, 112.0f, KaGuiAnimWinShellMainMore::kEventCredits},
    {"GuiButtonQuorvelGamesUp.png", 0.0f, 37.0f, KaGuiAnimWinShellMainMore::kEventPublisher},
    {"GuiButtonTuvUp.png", 0.0f, -38.0f, KaGuiAnimWinShellMainMore::kEventStudio},
    {"GuiButtonBackUp.png", 0.0f, -113.0f, KaGuiAnimWin::kEventBack},
};
} // namespace

void KaGuiAnimWinShellMainMore::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    AddEventButtons(kRows, kButtonCount, m_auButtonIds);
}

void KaGuiAnimWinShellMainMore::HandleMessage(const KaGuiMessage& message)
{
    if (!HandleEventButtonClick(message, kRows, kButtonCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinShellMainMore::GetButtonId(int index) const
{
    // Index 3 is the back button; 4 gives 0.
    return index >= 0 && index < kButtonCount ? m_auButtonIds[index] : 0;
}
