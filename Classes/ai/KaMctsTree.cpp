// The Monte-Carlo search of one decision.
#include "KaMctsTree.h"

#include <cfloat>

#include "KaGameBitPlayerMcts.h"
#include "KaGameState.h"

namespace
{
// Mixed into each iteration's seed so the copies' dice differ from the real state's.
constexpr std::uint32_t kIterationSeedMix = 0x904416D1u;
} // namespace

KaMctsTree::KaMctsTree(int budget, int rolloutLimit) : iBudget(budget), iRolloutLimit(rolloutLimit)
{
    Root.bRoot = true;
    // Starting at one makes the selection rule take the logarithm of 1, which is 0, on the first
    // pass; the logarithm of 0 has no finite value.
    Root.iVisits = 1;
}

// With a budget of 100, the first 99 calls return null; the hundredth runs its iteration and
// returns the move in the same call. Further calls search no more and pick from the same tree.
const KaGameMessage* KaMctsTree::RunIteration(const KaGameBitPlayer& player, KaGameState& real, int phase)
{
    if (iIterations < iBudget)
    {
        ++iIterations;
        KaGameStateMcts copy;
        copy.MakeCopy(real, player.iPlayoutMode);
        if (bCopyWaitsOnDecider)
            copy.StartSearchPhase(phase, player.iSeat);
        else
            copy.m_iPhase = phase;
        // Stepping the real generator once per iteration changes the seed taken from it, so
        // playouts of the same move can run differently.
        real.m_Rng.Next();
        const std::uint32_t seed = real.m_Rng.a ^ kIterationSeedMix;
        copy.m_uMasterSeed = seed;
        copy.m_Rng.Seed(seed);
        KaGameBitPlayer* p = copy.GetPlayer(player.iSeat);
        KaGameBitPlayerMcts* mover = p ? p->AsPlayerMcts() : nullptr;
        if (mover)
        {
            Root.iMoverSeat = mover->iSeat;
            Root.Iterate(mover, copy, iRolloutLimit);
        }
        ++Root.iVisits;
    }
    if (iIterations != iBudget)
        return nullptr;
    return BestMove();
}

// Compares means, not sums: 6.0 over 10 visits (0.6) loses to 1.4 over 2 visits (0.7). On a tie
// the child added first stays.
const KaGameMessage* KaMctsTree::BestMove() const
{
    const KaMctsTreeNode* best = nullptr;
    float bestMean = -FLT_MAX;
    for (RyList::Node* n = Root.Children.First(); n != Root.Children.End(); n = n->pNext)
    {
        const KaMctsTreeNode* c = static_cast<const KaMctsTreeNode*>(n->pItem);
        const float mean = c->ScoreOf(Root.iMoverSeat) / static_cast<float>(c->iVisits);
        if (mean > bestMean)
        {
            bestMean = mean;
            best = c;
        }
    }
    return best ? &best->Move : nullptr;
}
