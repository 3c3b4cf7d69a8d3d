// A window of a few buttons that each raise a named event: the setup screens' choice pages.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"

class KaGuiAnimWinButtonList : public KaGuiAnimWin
{
public:
    static constexpr int kMaxButtons = 8;

    // The rows (at most kMaxButtons) outlive the window; the background alpha is the window's.
    KaGuiAnimWinButtonList(const EventButton* rows, int count, float backgroundAlpha);

    // The large background and one button per row.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // A click raises its button's event to the listeners; show and hide go to the buttons too.
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnKeyBack() override { return BackKeyToListeners(); }

    // The id of the row's button (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    const EventButton* m_pRows;
    int m_iCount;
    float m_fBackgroundAlpha;
    std::uint32_t m_auButtonIds[kMaxButtons] = {};
};
