// The online setup's first page: create a game, join one, or back.
#pragma once

#include "KaGuiAnimWinButtonList.h"
#include "RyString.h"

class KaGuiAnimWinCreateOrJoinGame : public KaGuiAnimWinButtonList
{
public:
    static constexpr u32 kEventCreateGame = RyHashString("CreateGameButtonPressed");
    static constexpr u32 kEventJoinGame = RyHashString("JoinGameButtonPressed");
    static constexpr int kButtonCount = 3;

    // At half alpha: create and join at the top, back at the bottom (buttons 0, 1, 2).
    KaGuiAnimWinCreateOrJoinGame();
};
