// The Monte-Carlo search of one decision of a computer player, one iteration per frame.
#pragma once

#include "KaGameStateMcts.h"
#include "KaMctsTreeNode.h"

class KaGameBitPlayer;
class KaGameState;

class KaMctsTree
{
public:
    KaMctsTree(int budget, int rolloutLimit);
    KaMctsTree(const KaMctsTree&) = delete;
    KaMctsTree& operator=(const KaMctsTree&) = delete;
    virtual ~KaMctsTree() = default;

    // One iteration while the budget lasts; then the move of the best root child (owned by the
    // tree), or null while iterating or when the root has no child.
    const KaGameMessage* RunIteration(const KaGameBitPlayer& player, KaGameState& real, int phase);

    KaMctsTreeNode Root;
    // Constructed and destroyed with the tree; not used.
    KaGameStateMcts Scratch;
    int iBudget = 100;
    int iIterations = 0;
    int iRolloutLimit = 100;
    // False only to compare with the search of old, whose copy waited on no seat for repair and
    // design picks (the match runner's "AiMediumOldCopy").
    bool bCopyWaitsOnDecider = true;

private:
    const KaGameMessage* BestMove() const;
};
