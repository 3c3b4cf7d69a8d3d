// The passive player: stands for every seat this process does not play; never decides anything.
#pragma once

#include "KaGameBitPlayer.h"
#include "RyFreeList.h"

class KaGameBitPlayerDumb : public KaGameBitPlayer
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitPlayerDumb>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitPlayerDumb>::Delete(p, size); }

    int GetType() const override { return TYPE_PLAYER_DUMB; }
    KaGameBitPlayerDumb* AsPlayerDumb() override { return this; }

    void Init(void* pParent) override;
    void Update(float dt) override;

    void RequestBonusWorkerPick() override {}
    void RequestTakeTurn() override {}
    void RequestRepairs() override {}
    void RequestNextRepair() override {}
    void RequestBombDesign() override {}
    void RequestNextAirstrike() override {}
};
