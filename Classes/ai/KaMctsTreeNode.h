// One node of the search tree: one move of one player, the children seen after it, its visits
// and the summed evaluation of every seat over the iterations that passed through it.
#pragma once

#include <cstdint>

#include "KaGameMessage.h"
#include "RyList.h"

class KaGameBitPlayerMcts;
class KaGameBitWorker;
class KaGameState;
class KaGameStateMcts;

class KaMctsTreeNode
{
public:
    // Exploration weight: the float with bits 0x3FB504E6.
    static const float kExploration;
    // A child is revisited only when its selection value exceeds this.
    static constexpr float kRevisitThreshold = 2.25f;
    // Policy updates allowed to produce one recorded move.
    static constexpr int kMaxRecordUpdates = 64;
    // Depth of one pass below the root before the playout is evaluated as it stands.
    static constexpr int kMaxDepth = 200;

    KaMctsTreeNode() = default;
    KaMctsTreeNode(const KaMctsTreeNode&) = delete;
    KaMctsTreeNode& operator=(const KaMctsTreeNode&) = delete;
    ~KaMctsTreeNode() { RemoveAndDeleteAllChildNodes(); }

    // One selection, expansion, playout and backup pass below this node.
    void Iterate(KaGameBitPlayerMcts* pPlayer, KaGameStateMcts& copy, int rolloutLimit, int depth = 0);
    // An existing child by the selection rule, or the child of the policy's move (maybe new).
    // Null when the policy gave no move within its bound.
    KaMctsTreeNode* CreateOrSelectNodeToEvaluate(KaGameBitPlayerMcts* pPlayer, KaGameStateMcts& copy);
    KaMctsTreeNode* SelectChildUct(int seat) const;
    static bool MovesAreEquivalent(const KaGameMessage& a, const KaGameMessage& b, const KaGameState& state);
    static bool WorkerSetsEqual(const KaGameBitWorker* const* a, const KaGameBitWorker* const* b, int count);
    void SetMove(const KaGameMessage& msg) { Move = msg; }
    void RemoveAndDeleteAllChildNodes();

    // The score of a seat 1..5 (0 outside).
    float ScoreOf(int seat) const { return seat >= 1 && seat <= 5 ? afScores[seat - 1] : 0.0f; }

    bool bRoot = false;
    // KaMctsTreeNode* in the order added.
    RyList Children;
    int iVisits = 0;
    int iMoverSeat = -1;
    KaGameMessage Move;
    float afScores[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

private:
    void AddScores(const float* scores);
};
