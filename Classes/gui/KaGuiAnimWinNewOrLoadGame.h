// The offline setup's first page when a saved game exists: a new game, continue, or back.
#pragma once

#include "KaGuiAnimWinButtonList.h"
#include "RyString.h"

class KaGuiAnimWinNewOrLoadGame : public KaGuiAnimWinButtonList
{
public:
    static constexpr u32 kEventNewGame = RyHashString("NewGameButtonPressed");
    static constexpr u32 kEventLoadGame = RyHashString("LoadGameButtonPressed");
    static constexpr int kButtonCount = 3;

    // At half alpha: new game and continue at the top, back at the bottom (buttons 0, 1, 2).
    KaGuiAnimWinNewOrLoadGame();
};
