// An undo snapshot: a complete copy of a game state taken before each move of the current seat.
#pragma once

#include "KaGameState.h"

// Holds its own passive players carrying the players' values. It has no ids and no owner, so it
// never logs, plays sounds or sends.
class KaGameStateUndo : public KaGameState
{
public:
    KaGameStateUndo() = default;
    virtual void MakeCopy(const KaGameState& source);
};
