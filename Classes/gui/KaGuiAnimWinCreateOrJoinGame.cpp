// The online setup's create-or-join page.
#include "KaGuiAnimWinCreateOrJoinGame.h"

namespace
{
// Hands the base button list a fixed table of three rows, each with an image, an offset and an
// event; the class adds no behaviour beyond this setup.
constexpr KaGuiAnimWin::EventButton kRows[KaGuiAnimWinCreateOrJoinGame::kButtonCount] = {
    {"GuiButtonCreateGameUp.png", 0.0f, 150.0f, KaGuiAnimWinCreateOrJoinGame::kEventCreateGame},
    {"GuiButtonJoinGameUp.png", 0.0f, 75.0f, KaGuiAnimWinCreateOrJoinGame::kEventJoinGame},
    {"GuiButtonBackUp.png", 0.0f, -150.0f, KaGuiAnimWin::kEventBack},
};
} // namespace

KaGuiAnimWinCreateOrJoinGame::KaGuiAnimWinCreateOrJoinGame() : KaGuiAnimWinButtonList(kRows, kButtonCount, 0.5f) {}
