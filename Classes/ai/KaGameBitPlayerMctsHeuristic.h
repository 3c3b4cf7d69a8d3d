// The heuristic playout player of the "AiMediumLevel2" search: the random policy biased toward
// the moves that serve the player's needs.
#pragma once

#include "KaGameBitPlayerMcts.h"

class KaGameBitCardBomb;

class KaGameBitPlayerMctsHeuristic : public KaGameBitPlayerMcts
{
public:
    int GetType() const override { return TYPE_PLAYER_MCTS_HEURISTIC; }

    void Update(float dt) override;
    void TakeTurn() override;
    void PlaceOnMainBoard() override;
    void TestBomb() override;
    void SelectBombDesign() override;
    KaGameBitWorker* PickAnyWorker() override;
    KaGameBitWorker* PickEngineerToHire() override;
    KaGameBitWorker* PickScientistToHire() override;
    virtual KaGameBitCardBuilding* ChooseBuildingToConstructByNeed();
    bool PreferEngineerForFactory() override;
    bool PreferScientistHire() override;

    int ChooseMainBoardLocation();
    int CountDamagedBuildings() const;
    void SumMaterialOutputs(int& uranium, int& plutonium) const;
    int RetrieveWorkersWeight() const;
    void SumBombMaterialNeeds(int& uranium, int& plutonium) const;
    void SumWorkerDemand(int& engineers, int& scientists, bool includeUsed, bool includeDamaged) const;
    // 0 when engineers are the more plentiful against their demand, else 2.
    int ChooseWorkerKindByDemand() const;
    int ChooseFreeWorkerKindByDemand() const;
    KaGameBitCardBomb* ShouldTestBomb() const;

private:
    bool HoldsToken() const;
    int HiredCount(int kind) const;
};
