// The "AiEasy" seat and the random playout of the "AiMedium" search: the plain random policy.
#pragma once

#include "KaGameBitPlayerMcts.h"
#include "RyFreeList.h"

class KaGameBitPlayerMctsRandom : public KaGameBitPlayerMcts
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitPlayerMctsRandom>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitPlayerMctsRandom>::Delete(p, size); }

    int GetType() const override { return TYPE_PLAYER_MCTS_RANDOM; }
    KaGameBitPlayerMctsRandom* AsPlayerMctsRandom() override { return this; }
};
