// The offline setup's new-or-continue page.
#include "KaGuiAnimWinNewOrLoadGame.h"

namespace
{
// Row order is button order, so moving a row changes its index. A missing row would still compile,
// as a zero-filled entry without image or event.
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinNewOrLoadGame::kButtonCount] = {
    {"GuiButtonNewGameUp.png", 0.0f, 150.0f, KaGuiAnimWinNewOrLoadGame::kEventNewGame},
    {"GuiButtonContinueUp.png", 0.0f, 75.0f, KaGuiAnimWinNewOrLoadGame::kEventLoadGame},
    {"GuiButtonBackUp.png", 0.0f, -150.0f, KaGuiAnimWin::kEventBack},
};
} // namespace

KaGuiAnimWinNewOrLoadGame::KaGuiAnimWinNewOrLoadGame() : KaGuiAnimWinButtonList(kRows, kButtonCount, 0.5f) {}
