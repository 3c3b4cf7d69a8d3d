// The heuristic playout player of the "AiMediumLevel2" search: the random policy biased toward
// the moves that serve the player's needs.
#pragma once

#include "KaGameBitPlayerMcts.h"
#include "RyFreeList.h"

class KaGameBitCardBomb;

class KaGameBitPlayerMctsHeuristic : public KaGameBitPlayerMcts
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitPlayerMctsHeuristic>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitPlayerMctsHeuristic>::Delete(p, size); }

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
