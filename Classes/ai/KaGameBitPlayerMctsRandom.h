// The "AiEasy" seat and the random playout of the "AiMedium" search: the plain random policy.
#pragma once

#include "KaGameBitPlayerMcts.h"

class KaGameBitPlayerMctsRandom : public KaGameBitPlayerMcts
{
public:
    int GetType() const override { return TYPE_PLAYER_MCTS_RANDOM; }
    KaGameBitPlayerMctsRandom* AsPlayerMctsRandom() override { return this; }
};
