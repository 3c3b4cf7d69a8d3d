// One node of the search tree.
#include "KaMctsTreeNode.h"

#include <cmath>
#include <cstring>

#include "KaCodec.h"
#include "KaGameBitPlayerMcts.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "KaGameStateMcts.h"

namespace
{
// Copies the bytes with memcpy because reading an integer through a float pointer breaks the
// aliasing rules; the result has exactly the given bits, with no decimal rounding.
float FloatFromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool IsIdleState(int state)
{
    return state == KaGameBitPlayerMcts::StateIdle || state == KaGameBitPlayerMcts::StateIdleAfterStrike ||
           state == KaGameBitPlayerMcts::StateIdleAfterRepair;
}

// Worker slots of a move resolved to pieces (null for an empty or unknown hash).
void Resolve(const KaGameState& s, const std::uint32_t* hashes, int count, const KaGameBitWorker** out)
{
    // An unknown hash ends up the same as an empty slot, so the comparisons that use these arrays
    // must accept null entries.
    for (int i = 0; i < count; ++i)
        out[i] = hashes[i] ? s.m_WorkerPool.FindWorkerByNameHash(hashes[i]) : nullptr;
}
} // namespace

const float KaMctsTreeNode::kExploration = FloatFromBits(0x3FB504E6u);

// Deleting a child runs its destructor, which calls this method again, so the whole subtree goes.
// The list holds plain pointers and is cleared afterwards so that none of them is left dangling.
void KaMctsTreeNode::RemoveAndDeleteAllChildNodes()
{
    Children.ForEach<KaMctsTreeNode>([](KaMctsTreeNode* c) { delete c; });
    Children.Clear();
}

void KaMctsTreeNode::AddScores(const float* scores)
{
    for (int i = 0; i < 5; ++i)
        afScores[i] += scores[i];
}

// Gives each child its share of the highest score sum for the seat plus an exploration part that
// shrinks with the child's visits. Null means that no child is worth a revisit yet, and the caller
// then asks the policy for a move.
KaMctsTreeNode* KaMctsTreeNode::SelectChildUct(int seat) const
{
    if (Children.IsEmpty())
        return nullptr;
    float maxS = 0.0f;
    Children.ForEach<KaMctsTreeNode>([&](KaMctsTreeNode* c) {
        if (c->ScoreOf(seat) > maxS)
            maxS = c->ScoreOf(seat);
    });
    // With 8 visits here, l is 2 * ln 8, about 4.16. A child with 2 visits gets the square root of
    // 2.08, about 1.44, and one with 4 visits about 1.02, each then times kExploration.
    const float l = 2.0f * static_cast<float>(std::log(static_cast<double>(iVisits)));
    KaMctsTreeNode* best = nullptr;
    float bestValue = -1.0f;
    for (RyList::Node* n = Children.First(); n != Children.End(); n = n->pNext)
    {
        KaMctsTreeNode* c = static_cast<KaMctsTreeNode*>(n->pItem);
        const float ratio = l / static_cast<float>(c->iVisits);
        const float value = c->ScoreOf(seat) / maxS + kExploration * static_cast<float>(std::sqrt(static_cast<double>(ratio)));
        if (value > bestValue)
        {
            bestValue = value;
            best = c;
        }
    }
    // The score share is at most 1, so a child passes only when its exploration part is above
    // 1.25. Children with many visits for their parent's total fall below that, which makes room
    // for new moves.
    return bestValue > kRevisitThreshold ? best : nullptr;
}

// A returned node with no visits is new and not yet in Children: the caller owns it until it adds
// it. A node with visits already belongs to this list.
KaMctsTreeNode* KaMctsTreeNode::CreateOrSelectNodeToEvaluate(KaGameBitPlayerMcts* pPlayer, KaGameStateMcts& copy)
{
    if (KaMctsTreeNode* child = SelectChildUct(pPlayer->iSeat))
        return child;

    pPlayer->iRecord = 1;
    // Clearing the last move first matters because the loop below takes any message with a length
    // as the policy's answer; a leftover move would end it at once.
    pPlayer->LastMove.Reset();
    pPlayer->LastMove.ServerId = 0;
    pPlayer->LastMove.ClientId = 0;
    for (int i = 0; i < kMaxRecordUpdates && pPlayer->LastMove.GetMsgLength() < 1; ++i)
        pPlayer->Update(0.0f);
    pPlayer->iRecord = 0;
    if (pPlayer->LastMove.GetMsgLength() < 1)
        return nullptr;

    // The policy may propose a move the tree already has under other worker pieces. Reusing that
    // child gathers the visits in one node instead of splitting them among equal moves.
    for (RyList::Node* n = Children.First(); n != Children.End(); n = n->pNext)
    {
        KaMctsTreeNode* c = static_cast<KaMctsTreeNode*>(n->pItem);
        if (MovesAreEquivalent(c->Move, pPlayer->LastMove, copy))
            return c;
    }
    KaMctsTreeNode* node = new KaMctsTreeNode();
    node->iMoverSeat = pPlayer->iSeat;
    node->SetMove(pPlayer->LastMove);
    return node;
}

// One pass goes down through known children until it reaches a new move, a win, the depth limit or
// a policy without a move. The copy is then evaluated once, and every node on the path adds those
// same seat scores on the way back up.
void KaMctsTreeNode::Iterate(KaGameBitPlayerMcts* pPlayer, KaGameStateMcts& copy, int rolloutLimit, int depth)
{
    KaMctsTreeNode* chosen = CreateOrSelectNodeToEvaluate(pPlayer, copy);
    if (!chosen)
    {
        // The policy gave nothing: the playout ends here and is scored as it stands.
        copy.DeleteMessageLists();
        copy.EvaluateSeats();
    }
    else if (chosen->iVisits == 0)
    {
        chosen->iVisits = 1;
        copy.ServerUpdate(&chosen->Move);
        // The playout stops at a win or after rolloutLimit steps, whichever comes first, so an
        // unfinished game is evaluated too.
        for (int i = 0; i < rolloutLimit && !copy.GetWinner(); ++i)
            copy.Simulate();
        copy.DeleteMessageLists();
        copy.EvaluateSeats();
        std::memcpy(chosen->afScores, copy.m_afSeatScores, sizeof chosen->afScores);
        // The node joins the list only after its visit count is 1 and its scores are set.
        // Selection and the final choice divide by the visits of listed children and rely on this.
        Children.PushBack(chosen);
    }
    else
    {
        ++chosen->iVisits;
        // A child taken by the selection rule skips the policy, so the player can still be in the
        // state that asks for a move. The move comes from the tree here, and the request has to be
        // closed before the copy runs on.
        if (!IsIdleState(pPlayer->iState))
        {
            pPlayer->iState = KaGameBitPlayerMcts::StateIdle;
            pPlayer->iPendingState = KaGameBitPlayer::RequestNone;
        }
        copy.ServerUpdate(&chosen->Move);
        const bool commanded = copy.SimulateUntilNextPlayerMoveCommand();
        KaGameBitPlayerMcts* next = nullptr;
        // Looks for the player the copy now waits on; the first one with a pending request that is
        // a search player makes the next move in the tree.
        if (commanded && !copy.GetWinner() && depth < kMaxDepth)
            for (RyList::Node* n = copy.m_Players.First(); n != copy.m_Players.End() && !next; n = n->pNext)
            {
                KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
                if (p->iPendingState != KaGameBitPlayer::RequestNone)
                    next = p->AsPlayerMcts();
            }
        if (next)
        {
            // Turns the request into the current state and clears it, so that the next level can
            // have this player record a move for it and this search does not find the same request
            // again.
            next->iState = next->iPendingState;
            next->iPendingState = KaGameBitPlayer::RequestNone;
            chosen->Iterate(next, copy, rolloutLimit, depth + 1);
        }
        else
        {
            // A win, or a state the rules should never reach (no command within the bound, no
            // player asked): score the playout as it stands.
            copy.DeleteMessageLists();
            copy.EvaluateSeats();
            chosen->AddScores(copy.m_afSeatScores);
        }
    }
    // Each branch above has left an evaluation in the copy, the recursive one through its deepest
    // level. The chosen node has its share by now, so this adds the scores to the present node
    // once.
    AddScores(copy.m_afSeatScores);
}

// Compares how many workers of each class the two lists hold, not which pieces they are or in
// which slots. Two engineers swapped between slots are therefore equal, while a contract worker
// never stands for a regular one.
bool KaMctsTreeNode::WorkerSetsEqual(const KaGameBitWorker* const* a, const KaGameBitWorker* const* b, int count)
{
    auto classify = [count](const KaGameBitWorker* const* list, int* classes) {
        for (int i = 0; i < count; ++i)
        {
            const KaGameBitWorker* w = list[i];
            if (!w || w->iKind < KaGameBitWorker::KindEngineer || w->iKind > KaGameBitWorker::KindScientist)
                continue;
            // Each kind has two neighbouring counters, the second for contract workers: kind 1 on
            // contract counts at 1 * 2 + 1 = 3. The six counters require the accepted kinds to
            // stay within 0 to 2.
            ++classes[w->iKind * 2 + (w->bContract ? 1 : 0)];
        }
    };
    int ca[6] = {};
    int cb[6] = {};
    classify(a, ca);
    classify(b, cb);
    return std::memcmp(ca, cb, sizeof ca) == 0;
}

// Decides whether two moves may share one tree node. Targets and options must match exactly, while
// workers are compared by class through the pool of the given state.
bool KaMctsTreeNode::MovesAreEquivalent(const KaGameMessage& a, const KaGameMessage& b, const KaGameState& s)
{
    if (a.MsgType != b.MsgType)
        return false;
    switch (a.MsgType)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    {
        KaCodecPlyrMovePlaceOnMainBoard x, y;
        x.Decode(a);
        y.Decode(b);
        if (x.iLocationType != y.iLocationType || x.iChoice != y.iChoice)
            return false;
        const KaGameBitWorker* hx = x.hHiredWorker ? s.m_WorkerPool.FindWorkerByNameHash(x.hHiredWorker) : nullptr;
        const KaGameBitWorker* hy = y.hHiredWorker ? s.m_WorkerPool.FindWorkerByNameHash(y.hHiredWorker) : nullptr;
        // Hiring someone differs from hiring nobody. Two moves without a hire pass on to the
        // worker comparison.
        if ((hx == nullptr) != (hy == nullptr))
            return false;
        if (hx && (hx->iKind != hy->iKind || hx->bContract != hy->bContract))
            return false;
        const std::uint32_t wx[2] = {x.hWorker1, x.hWorker2};
        const std::uint32_t wy[2] = {y.hWorker1, y.hWorker2};
        const KaGameBitWorker* px[2];
        const KaGameBitWorker* py[2];
        Resolve(s, wx, 2, px);
        Resolve(s, wy, 2, py);
        return WorkerSetsEqual(px, py, 2);
    }
    case KaGameMessage::PlyrMovePlaceOnBuilding:
    {
        KaCodecPlyrMovePlaceOnBuilding x, y;
        x.Decode(a);
        y.Decode(b);
        if (x.iBuildingId != y.iBuildingId || x.hOutputOption != y.hOutputOption || x.hInputOption != y.hInputOption)
            return false;
        const KaGameBitWorker* px[3];
        const KaGameBitWorker* py[3];
        Resolve(s, x.hWorkers, 3, px);
        Resolve(s, y.hWorkers, 3, py);
        if (!WorkerSetsEqual(px, py, 3))
            return false;
        // Hires are compared apart from the placed workers, so the same class moved from one group
        // to the other makes a different move.
        Resolve(s, x.hHires, 3, px);
        Resolve(s, y.hHires, 3, py);
        return WorkerSetsEqual(px, py, 3);
    }
    case KaGameMessage::PlyrMovePlaceOnBomb:
    {
        KaCodecPlyrMovePlaceOnBomb x, y;
        x.Decode(a);
        y.Decode(b);
        if (x.iBombId != y.iBombId)
            return false;
        const KaGameBitWorker* px[6];
        const KaGameBitWorker* py[6];
        Resolve(s, x.hWorkers, 6, px);
        Resolve(s, y.hWorkers, 6, py);
        return WorkerSetsEqual(px, py, 6);
    }
    case KaGameMessage::PlyrMoveAirstrike:
    {
        KaCodecPlyrMoveAirstrike x, y;
        x.Decode(a);
        y.Decode(b);
        return x.iTargetSeat == y.iTargetSeat && x.iBuildingId == y.iBuildingId &&
               x.bStrikeFighters == y.bStrikeFighters && x.bStrikeBombers == y.bStrikeBombers && x.bDone == y.bDone;
    }
    case KaGameMessage::PlyrMoveRepairPick:
    {
        KaCodecPlyrMoveRepairPick x, y;
        x.Decode(a);
        y.Decode(b);
        return x.iBuildingId == y.iBuildingId && x.bDone == y.bDone;
    }
    case KaGameMessage::PlyrMoveBombDesignPick:
    {
        KaCodecPlyrMoveBombDesignPick x, y;
        x.Decode(a);
        y.Decode(b);
        return x.iBombId == y.iBombId && x.bIsLast == y.bIsLast;
    }
    // Both picks are read through the test pick's codec and differ only by bomb. A test never
    // equals a load, since the type check at the top has already told them apart.
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
    {
        KaCodecPlyrMoveBombTestPick x, y;
        x.Decode(a);
        y.Decode(b);
        return x.iBombId == y.iBombId;
    }
    // Message types without a case count as equal on type alone, so a node holds at most one child
    // of such a type.
    default:
        return true;
    }
}
