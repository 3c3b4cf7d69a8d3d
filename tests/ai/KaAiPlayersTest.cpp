// The computer players' own behaviours: the rule moves and their pause, the bonus-worker pick,
// record mode, the search copy, the seat evaluation, the selection rule, move equivalence and the
// generator stepping of the search.
#include <gtest/gtest.h>

#include <cmath>

#include "KaCodec.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayerDumb.h"
#include "KaGameBitPlayerAi.h"
#include "KaGameBitPlayerMctsRandom.h"
#include "KaGameBitWorker.h"
#include "KaGameStateMcts.h"
#include "KaMctsTree.h"
#include "RulesTestKit.h"

using namespace rulestest;

namespace
{
// A client's state whose seats are the given players; the game is started.
template <typename... Players> void StartWith(ClientState& s, std::uint32_t seed, Players*... players)
{
    // The players are added in argument order, so the first one passed is seat 1. Seed and seats
    // must be in place before the new-game command, because HandleMessage starts the game at once
    // with what it finds.
    UseShippedTables();
    s.SetMasterSeed(seed);
    (s.AddPlayer(players), ...);
    KaGameMessage start(0, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
    s.HandleMessage(&start);
}

// Runs frames of 1/60 s until the player sends something; returns the frame count.
int FramesUntilSent(ClientState& s, KaGameBitPlayer& p, int limit)
{
    // Counting from 1 makes the result the number of updates including the one that sent. The
    // toServer queue must be empty on entry, or the first update already counts as an answer. Only
    // this player is stepped, and -1 means the limit passed in silence.
    for (int f = 1; f <= limit; ++f)
    {
        p.Update(1.0f / 60.0f);
        if (!s.toServer.empty())
            return f;
    }
    return -1;
}

// The seat's first own worker of a kind, hired now when it was not.
KaGameBitWorker* HireOwn(KaGameState& s, int seat, int kind)
{
    for (int i = 0; i < s.m_WorkerPool.All.GetCount(); ++i)
    {
        KaGameBitWorker* w = s.m_WorkerPool.All.Get(i);
        // Contract workers, free ones and those already hired are skipped. As the hire sticks, a
        // second call for the same seat and kind gives the next worker, or null when none is left.
        if (w->iOwner == seat && w->iKind == kind && !w->bContract && !w->IsFree() && !w->bHired)
        {
            w->bHired = true;
            return w;
        }
    }
    return nullptr;
}
} // namespace

TEST(KaGameBitPlayerAi, RetrievedPlayerEndsItsTurnAfterThePause)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    StartWith(s, 11, ai, new KaGameBitPlayerMctsRandom());
    ai->Update(0.0f); // new -> idle
    ai->bRetrieved = true;
    // A request is only taken up by the next update. Updates of zero seconds change the player's
    // state without using up any of the pause, so the frames counted below are the pause alone.
    ai->RequestTakeTurn();
    ai->Update(0.0f); // takes the request
    // More than 2.0 s at 60 frames per second: the 121st frame.
    EXPECT_EQ(FramesUntilSent(s, *ai, 400), 121);
    EXPECT_EQ(s.toServer.front().MsgType, KaGameMessage::PlyrMoveEndTurn);
    // The turn was ended by rule, so no search tree is left behind.
    EXPECT_EQ(ai->m_pTree, nullptr);
}

TEST(KaGameBitPlayerAi, PlayerWithAllWorkersOutRetrievesAfterThePause)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    StartWith(s, 12, ai, new KaGameBitPlayerMctsRandom());
    // All of seat 1's workers are put on a board location, hired or not, so none is left to place.
    // bRetrieved is not set here, which is why the answer is a retrieve and not an end of turn.
    for (int i = 0; i < s.m_WorkerPool.All.GetCount(); ++i)
        if (s.m_WorkerPool.All.Get(i)->iOwner == 1)
            s.m_WorkerPool.All.Get(i)->iBoardLocationId = 1;
    ai->Update(0.0f);
    ai->RequestTakeTurn();
    ai->Update(0.0f);
    EXPECT_EQ(FramesUntilSent(s, *ai, 400), 121);
    EXPECT_EQ(s.toServer.front().MsgType, KaGameMessage::PlyrMoveRetrieveWorkers);
}

TEST(KaGameBitPlayerAi, BonusWorkerFollowsTheStateGenerator)
{
    for (std::uint32_t seed : {1u, 2u, 3u, 77u, 1234u})
    {
        ClientState s;
        auto* ai = new KaGameBitPlayerAi();
        StartWith(s, seed, ai, new KaGameBitPlayerMctsRandom());
        ai->Update(0.0f);
        // The expected pick is drawn from a copy of the generator, taken after the set-up update
        // and before the request, so the state's own generator is not moved by the test.
        RyRandomFast expect = s.m_Rng;
        // A draw of 0.50 gives kind 0 and a draw of 0.03 gives kind 2; a draw of exactly 0.05f
        // also gives 2, since the comparison is strict.
        const int kind = expect.NextFloat() > 0.05f ? 0 : 2;
        ai->RequestBonusWorkerPick();
        ai->Update(0.0f);
        ai->Update(0.0f);
        ASSERT_EQ(s.toServer.size(), 1u);
        EXPECT_EQ(s.toServer.front().MsgType, KaGameMessage::PlyrMoveBonusWorkerPick);
        EXPECT_EQ(s.toServer.front().GetInt(1), kind);
        // Equal generators show that the pick cost the state exactly one NextFloat. A further draw
        // would shift what every later user of the seeded generator gets.
        EXPECT_TRUE(s.m_Rng == expect);
    }
}

TEST(KaGameBitPlayerAi, NoAirstrikeOrRepairIsAnsweredOnTheRequestFrame)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    StartWith(s, 5, ai, new KaGameBitPlayerMctsRandom());
    ai->Update(0.0f);
    // With neither fighters nor bombers there is nothing to strike with, so the seat reports
    // itself done at once, without the pause of the turn moves.
    ai->iFighters = 0;
    ai->iBombers = 0;
    ai->RequestNextAirstrike();
    ai->Update(0.0f); // takes the request
    ai->Update(0.0f); // answers
    ASSERT_EQ(s.toServer.size(), 1u);
    KaCodecPlyrMoveAirstrike strike;
    strike.Decode(s.toServer.front());
    EXPECT_TRUE(strike.bDone);
    // The queue is emptied so that the count below sees the repair answer alone.
    s.toServer.clear();
    ai->RequestRepairs();
    // Repairs take one update more than the airstrike: two steps through the player's states, then
    // the answer on the third.
    ai->Update(0.0f); // 19
    ai->Update(0.0f); // 21
    ai->Update(0.0f); // answers
    ASSERT_EQ(s.toServer.size(), 1u);
    EXPECT_EQ(s.toServer.front().MsgType, KaGameMessage::PlyrMoveRepairPick);
}

TEST(KaGameBitPlayerAi, SearchedTurnIsSentOnTheHundredthIterationFrame)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    ai->iPlayoutMode = 0;
    StartWith(s, 21, ai, new KaGameBitPlayerMctsRandom());
    s.m_iCurrentSeat = 1;
    ai->Update(0.0f);
    ai->RequestTakeTurn();
    ai->Update(0.0f); // takes the request
    // Taken after the request is accepted, so draws made by the game start and the set-up do not
    // count towards the search.
    const RyRandomFast before = s.m_Rng;
    ai->Update(1.0f / 60.0f); // rules: nothing applies, the search starts next frame
    ASSERT_TRUE(s.toServer.empty());
    // The rules frame above is not counted, so 100 is the number of search frames, one iteration
    // in each. The bound of 200 ends the loop if no move is ever sent.
    int frames = 0;
    while (s.toServer.empty() && frames < 200)
    {
        ai->Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    // One generator step per iteration, nothing else.
    RyRandomFast expect = before;
    // Whatever the playouts draw must not flow back into the state's generator: 100 iterations
    // move it by 100 steps, however long the playouts were.
    for (int i = 0; i < 100; ++i)
        expect.Next();
    EXPECT_TRUE(s.m_Rng == expect);
    EXPECT_EQ(s.toServer.front().GetInt(0), 1);
    EXPECT_EQ(ai->m_pTree, nullptr);
}

TEST(KaGameBitPlayerMcts, RecordModeKeepsTheMoveAndSendsNothing)
{
    ClientState s;
    auto* p = new KaGameBitPlayerMctsRandom();
    StartWith(s, 8, p, new KaGameBitPlayerMctsRandom());
    p->Update(0.0f);
    p->RequestTakeTurn();
    p->Update(0.0f);
    // Record mode is switched on after the request is taken and before the frame that decides, so
    // the same decision ends in LastMove and not in the queue.
    p->iRecord = 1;
    p->Update(0.0f);
    EXPECT_TRUE(s.toServer.empty());
    EXPECT_GE(p->LastMove.GetMsgLength(), 1);
}

TEST(KaGameBitPlayerMcts, DesignBombPlacementNamesTwoDifferentWorkers)
{
    ClientState s;
    auto* p = new KaGameBitPlayerMctsRandom();
    StartWith(s, 9, p, new KaGameBitPlayerMctsRandom());
    HireOwn(s, 1, KaGameBitWorker::KindEngineer);
    HireOwn(s, 1, KaGameBitWorker::KindScientist);
    KaGameBitWorker* e = p->PickEngineer();
    KaGameBitWorker* sc = p->PickScientist();
    KaGameBitWorker* again = p->PickEngineer();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(sc, nullptr);
    // A picked worker is not handed out again: the second engineer pick is a different worker, or
    // null when no other is available.
    EXPECT_NE(e, again);
}

TEST(KaGameStateMcts, CopyTakesRequestsOnSeatsThatAreNotComputers)
{
    ClientState s;
    auto* human = new KaGameBitPlayerDumb();
    StartWith(s, 3, new KaGameBitPlayerAi(), human);
    human->iState = 1234; // a human seat's own window state
    KaGameStateMcts copy;
    copy.MakeCopy(s, 0);
    ASSERT_EQ(copy.GetNumPlayers(), 2);
    // The copy does not carry 1234 over. The seat is replaced by a random playout player in state
    // 1, where it can take the copy's requests.
    EXPECT_EQ(copy.GetPlayer(2)->iState, 1);
    EXPECT_NE(copy.GetPlayer(2)->AsPlayerMctsRandom(), nullptr);
    // The states compare equal although seat 2 is in state 1 here and 1234 there: player states
    // are outside the default comparison and join it only through bIncludePlayerStates.
    EXPECT_EQ(KaGameStateDigest::FirstDifference(s, copy), "");
}

TEST(KaGameStateMcts, EvaluationTermsOfSmallStates)
{
    KaGameStateMcts s;
    auto* p = new KaGameBitPlayerMctsRandom();
    s.AddPlayer(p);
    s.AddPlayer(new KaGameBitPlayerMctsRandom());
    // Scores are indexed from 0, so seat 1 is entry 0. Each evaluation starts afresh: 10 money
    // gives 100 and 11 then gives 110, not 210.
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], 0.0f);
    p->iMoney = 10;
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], 100.0f);
    p->iMoney = 11;
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], 110.0f);
    p->iMoney = 0;
    p->iYellowcake = 12;
    s.EvaluateSeats();
    // About 56.04. The comparison is exact, so the logarithm is taken in double and narrowed to
    // float before it is multiplied; another order could differ in the last bit.
    EXPECT_EQ(s.m_afSeatScores[0], 55.0f + 1.5f * static_cast<float>(std::log(2.0)));
    p->iYellowcake = 0;
    p->iFighters = 2;
    p->iSpies = 1;
    p->iScore = 3;
    s.EvaluateSeats();
    // The terms follow the order of the assignments above, fighters, spies, score, and make 785.
    // Yellowcake is back at 0 and adds nothing.
    EXPECT_EQ(s.m_afSeatScores[0], 10.0f + 25.0f + 750.0f);
}

TEST(KaGameStateMcts, BuildingsAndDesignsScoreForTheirOwner)
{
    ClientState real;
    StartWith(real, 4, new KaGameBitPlayerMctsRandom(), new KaGameBitPlayerMctsRandom());
    KaGameStateMcts s;
    s.MakeCopy(real, 0);
    s.EvaluateSeats();
    // A started game already gives the seat a score, so the checks below measure the change from
    // this base.
    const float base = s.m_afSeatScores[0];
    // A damaged own building scores 20 instead of 40.
    KaGameBitCardBuilding* own = nullptr;
    for (int i = 0; i < s.m_BuildingDeck.GetCount() && !own; ++i)
        if (s.m_BuildingDeck.GetCard(i)->iOwner == -1)
            own = s.m_BuildingDeck.GetCard(i);
    ASSERT_NE(own, nullptr);
    own->iOwner = 1;
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], base + 40.0f);
    own->iDamage = 1;
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], base + 20.0f);
    // The building is handed back undamaged, so that base holds again and its output is not
    // counted among the seat's plutonium below.
    own->iOwner = -1;
    own->iDamage = 0;
    // Plutonium: 15 a unit, 25 with an unbuilt plutonium design, which also scores 30 and the
    // seat's plutonium output.
    s.GetPlayer(1)->iPlutonium = 2;
    s.EvaluateSeats();
    EXPECT_EQ(s.m_afSeatScores[0], base + 30.0f);
    KaGameBitCardBomb* design = nullptr;
    for (int i = 0; i < s.m_BombDeck.GetCount() && !design; ++i)
        if (s.m_BombDeck.GetCard(i)->IsPlutonium() && s.m_BombDeck.GetCard(i)->iOwner == -1)
            design = s.m_BombDeck.GetCard(i);
    ASSERT_NE(design, nullptr);
    design->iOwner = 1;
    // The output is summed from the cards the seat owns, not written as a number, so the check
    // follows the tables. It stays 0 if the seat owns no plutonium building.
    int plutoniumOut = 0;
    for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
        if (s.m_BuildingDeck.GetCard(i)->iOwner == 1)
            plutoniumOut += s.m_BuildingDeck.GetCard(i)->iOutPlutonium;
    s.EvaluateSeats();
    // With the design, the 2 units count 2 * 25 = 50 where they counted 30 before, hence the extra
    // 20; then come 30 for the design and the output.
    EXPECT_EQ(s.m_afSeatScores[0], base + 30.0f + 20.0f + 30.0f + static_cast<float>(plutoniumOut));
}

TEST(KaMctsTreeNode, SelectionRuleOnAHandBuiltTree)
{
    KaMctsTreeNode root;
    root.iVisits = 2;
    auto* a = new KaMctsTreeNode();
    auto* b = new KaMctsTreeNode();
    a->iVisits = 1;
    b->iVisits = 1;
    // A score counts as its share of the best sibling's: 5/10 and 10/10. The exploration part is
    // about 1.665 for both, which puts a at 2.165 and b at 2.665.
    a->afScores[0] = 5.0f;
    b->afScores[0] = 10.0f;
    root.Children.PushBack(a);
    root.Children.PushBack(b);
    // 1.0 + 1.414212 * sqrt(2 ln 2) passes 2.25; 0.5 + the same does not.
    EXPECT_EQ(root.SelectChildUct(1), b);
    // No positive score for the seat: nothing is chosen.
    EXPECT_EQ(root.SelectChildUct(2), nullptr);
    // Well-visited children do not pass the threshold.
    root.iVisits = 20;
    // Even the best child now reaches only 1 + 1.414212 * sqrt(2 ln 20 / 10), about 2.095, which
    // is below 2.25.
    a->iVisits = 10;
    b->iVisits = 10;
    EXPECT_EQ(root.SelectChildUct(1), nullptr);
    // A child's ratio above about 0.585 is revisited at a parent count of 2.
    root.iVisits = 2;
    a->iVisits = 1;
    b->iVisits = 1;
    a->afScores[0] = 0.0f;
    b->afScores[0] = 0.0f;
    // Entry 2 belongs to seat 3. Here a is the best score and so has share 1, while b's negative
    // score leaves it under the threshold.
    a->afScores[2] = 6.0f;
    b->afScores[2] = -1.0f;
    EXPECT_EQ(root.SelectChildUct(3), a);

    // The exploration weight the selection uses, 1.414212: a once-visited child under a parent of
    // 2 is revisited just above a share of 2.25 - 1.414212 * sqrt(2 ln 2) of the best score, and
    // not just below it. The best-scored child, visited often, stays under the threshold.
    const double edge = 2.25 - 1.414212 * std::sqrt(2.0 * std::log(2.0));
    // With 1000 visits a reaches only about 1.05, yet its score of 1, not divided by those visits,
    // is still the best that b is measured against.
    a->iVisits = 1000;
    a->afScores[3] = 1.0f;
    // The edge is near 0.58489. A margin of 4e-6 is far wider than the float spacing there, about
    // 6e-8, so the narrowing cast cannot carry a share across it.
    for (const double share : {edge + 4e-6, edge - 4e-6})
    {
        b->afScores[3] = static_cast<float>(share);
        EXPECT_EQ(root.SelectChildUct(4), share > edge ? b : nullptr) << share;
    }
}

TEST(KaMctsTreeNode, MovesNamingInterchangeableWorkersAreOneMove)
{
    ClientState s;
    StartWith(s, 6, new KaGameBitPlayerMctsRandom(), new KaGameBitPlayerMctsRandom());
    KaGameBitWorker* l0 = &Worker(s, "p1l0");
    KaGameBitWorker* l1 = &Worker(s, "p1l1");
    KaGameBitWorker* e0 = HireOwn(s, 1, KaGameBitWorker::KindEngineer);
    ASSERT_NE(e0, nullptr);
    // Against a, move b changes only the worker, within one kind; c names a worker of another
    // kind; d changes the second argument from 7 to 8. Only the first difference is ignored.
    const KaGameMessage a = MainBoard(1, 7, l0->GetNameHash());
    const KaGameMessage b = MainBoard(1, 7, l1->GetNameHash());
    const KaGameMessage c = MainBoard(1, 7, e0->GetNameHash());
    const KaGameMessage d = MainBoard(1, 8, l0->GetNameHash());
    EXPECT_TRUE(KaMctsTreeNode::MovesAreEquivalent(a, b, s));
    EXPECT_FALSE(KaMctsTreeNode::MovesAreEquivalent(a, c, s));
    EXPECT_FALSE(KaMctsTreeNode::MovesAreEquivalent(a, d, s));
    // For a move that names no worker the type decides, and the seat does not: seats 1 and 2
    // ending their turn count as one move.
    EXPECT_TRUE(KaMctsTreeNode::MovesAreEquivalent(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1),
                                                   SeatMove(KaGameMessage::PlyrMoveEndTurn, 2), s));
    EXPECT_FALSE(KaMctsTreeNode::MovesAreEquivalent(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1),
                                                    SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, 1), s));
}

TEST(KaMctsTree, AnswersOnlyAfterItsBudgetAndKeepsTheAnswer)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    StartWith(s, 31, ai, new KaGameBitPlayerMctsRandom());
    s.m_iCurrentSeat = 1;
    // The state is set by hand, so the tree is driven directly and the player's own update loop
    // takes no part.
    ai->iState = KaGameBitPlayerMcts::StateTakeTurnSearch;
    KaMctsTree tree(3, 10);
    // With a budget of 3 the first two calls give null and the third gives the answer.
    EXPECT_EQ(tree.RunIteration(*ai, s, 9), nullptr);
    EXPECT_EQ(tree.Root.Children.GetCount(), 1);
    EXPECT_EQ(tree.RunIteration(*ai, s, 9), nullptr);
    const KaGameMessage* answer = tree.RunIteration(*ai, s, 9);
    ASSERT_NE(answer, nullptr);
    // The pointers are compared: a call past the budget returns the very same message and does not
    // choose again.
    EXPECT_EQ(tree.RunIteration(*ai, s, 9), answer);
    EXPECT_EQ(tree.Root.iVisits, 4);
}

namespace
{
// What one search leaves behind: seat 1's mean score for each recorded pick, in the order of the
// root's children, and whether the first of them was the answer.
struct DesignSearch
{
    std::vector<float> means;
    bool choseFirst = false;
};

// A whole search of seat 1's bomb-design pick at the start of a three-seat game.
DesignSearch SearchDesign(std::uint32_t seed, bool copyWaitsOnDecider)
{
    ClientState s;
    auto* ai = new KaGameBitPlayerAi();
    StartWith(s, seed, ai, new KaGameBitPlayerMctsRandom(), new KaGameBitPlayerMctsRandom());
    s.m_iCurrentSeat = 1;
    ai->iState = KaGameBitPlayerMcts::StateBombDesign;
    KaMctsTree tree(KaGameBitPlayerAi::kSearchBudget, KaGameBitPlayerAi::kRolloutLimit);
    // Set before the first iteration, so the whole search runs under one setting.
    tree.bCopyWaitsOnDecider = copyWaitsOnDecider;
    const KaGameMessage* answer = nullptr;
    while (answer == nullptr && tree.iIterations < tree.iBudget)
        answer = tree.RunIteration(*ai, s, KaGameBitPlayerAi::kPhaseBombDesign);
    DesignSearch out;
    for (RyList::Node* n = tree.Root.Children.First(); n != tree.Root.Children.End(); n = n->pNext)
    {
        const KaMctsTreeNode* c = static_cast<const KaMctsTreeNode*>(n->pItem);
        out.means.push_back(c->ScoreOf(1) / static_cast<float>(c->iVisits));
    }
    // The answer points at the Move inside a child of the root, so comparing addresses identifies
    // the pick. This has to happen here, while the tree is alive.
    out.choseFirst = answer != nullptr && tree.Root.Children.GetCount() > 0 &&
                     answer == &static_cast<const KaMctsTreeNode*>(tree.Root.Children.FrontItem())->Move;
    return out;
}

// The comparison is exact. An empty or one-element list counts as equal, so the callers first
// require at least two means.
bool AllEqual(const std::vector<float>& v)
{
    for (float x : v)
        if (x != v.front())
            return false;
    return true;
}
} // namespace

TEST(KaMctsTree, DesignPicksArePlayedOutAndWeighed)
{
    int notFirst = 0;
    for (std::uint32_t seed : {41u, 42u, 43u, 44u, 45u, 46u})
    {
        const DesignSearch d = SearchDesign(seed, true);
        ASSERT_GE(d.means.size(), 2u) << "seed " << seed;
        EXPECT_FALSE(AllEqual(d.means)) << "seed " << seed;
        // A single seed may rightly prefer its first pick, so the seeds are counted together and
        // only one of the six has to choose another.
        notFirst += d.choseFirst ? 0 : 1;
    }
    EXPECT_GT(notFirst, 0);
}

TEST(KaMctsTree, ACopyWaitingOnNoSeatScoresEveryDesignPickTheSame)
{
    // The search of old: each recorded pick is refused, so every playout scores the same state
    // and the first recorded pick always wins the tie.
    const DesignSearch d = SearchDesign(41, false);
    // Seed 41 is also the first seed of the test above, so the two searches differ only in the
    // flag.
    ASSERT_GE(d.means.size(), 2u);
    EXPECT_TRUE(AllEqual(d.means));
    EXPECT_TRUE(d.choseFirst);
}
