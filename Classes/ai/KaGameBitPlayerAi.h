// The seat player of "AiMedium" and "AiMediumLevel2": a few decisions by fixed rules after a
// human-like pause, every other decision by a time-sliced tree search over copies of its state.
#pragma once

#include "KaGameBitPlayer.h"

class KaGameBitCardBomb;
class KaGameMessage;
class KaMctsTree;

class KaGameBitPlayerAi : public KaGameBitPlayer
{
public:
    static constexpr float kRulePause = 2.0f;
    static constexpr int kSearchBudget = 100;
    static constexpr int kRolloutLimit = 100;
    // Server phases that wait for each kind of searched move.
    static constexpr int kPhaseTurnMove = 9;
    static constexpr int kPhaseAirstrike = 11;
    static constexpr int kPhaseRepair = 13;
    static constexpr int kPhaseBombDesign = 15;

    ~KaGameBitPlayerAi() override;
    int GetType() const override { return TYPE_PLAYER_AI; }

    void Init(void* pParent) override;
    void Deinit() override;
    void Update(float dt) override;

    KaMctsTree* PrepareMctsTree();
    void SelectAction();
    void SelectAirstrikeTargets();
    void SelectRepairs();
    void SelectBombDesign();

    bool TryWinNow(KaGameMessage& move);
    bool FindBuildBombToWin(KaGameMessage& move);
    bool FindLoadBombToWin(KaGameMessage& move) const;
    bool FindTestBombToWin(KaGameMessage& move) const;
    void EncodePlaceOnBomb(KaGameMessage& move, const KaGameBitCardBomb& card);
    bool CanTakeAnyAction() const;
    void SendRetrieveWorkers();
    void SendEndTurn();

    // The points to win for the state's player count (0 for an unknown count).
    int TargetPoints() const;

    KaMctsTree* m_pTree = nullptr;
    float m_fMoveTimer = 0.0f;
    // Passed to each new tree (see KaMctsTree::bCopyWaitsOnDecider).
    bool bSearchCopyWaitsOnDecider = true;

private:
    // One search iteration for the phase; sends the answer once the budget is spent.
    void SearchStep(int phase);
    void Send(KaGameMessage& move);
    // The move that passes in a phase: no airstrike, no repair, no design (-1), or end of turn.
    void SendPass(int phase);
};
