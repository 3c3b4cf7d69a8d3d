// The passive player: stands for every seat this process does not play; never decides anything.
#pragma once

#include "KaGameBitPlayer.h"

class KaGameBitPlayerDumb : public KaGameBitPlayer
{
public:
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
