// A window of a few buttons that each raise a named event.
#include "KaGuiAnimWinButtonList.h"

#include <algorithm>

// Builds a window from a caller's table of rows, which is kept by pointer, so it must stay alive.
// The count is clamped to the id array's size, and clicks are matched to rows by index.
KaGuiAnimWinButtonList::KaGuiAnimWinButtonList(const EventButton* rows, int count, float backgroundAlpha)
    : m_pRows(rows), m_iCount(std::clamp(count, 0, kMaxButtons)), m_fBackgroundAlpha(backgroundAlpha)
{
}

void KaGuiAnimWinButtonList::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", m_fBackgroundAlpha, 0.0f, 0.0f);
    AddEventButtons(m_pRows, m_iCount, m_auButtonIds);
}

void KaGuiAnimWinButtonList::HandleMessage(const KaGuiMessage& message)
{
    // Clicks end here, even from an unknown sender; other kinds go on.
    if (!HandleEventButtonClick(message, m_pRows, m_iCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinButtonList::GetButtonId(int index) const
{
    return index >= 0 && index < m_iCount ? m_auButtonIds[index] : 0;
}
