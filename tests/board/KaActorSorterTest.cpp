// The actor sorter: counts of every actor by type, the pick list of touchable pieces and the
// order in which a touch picks them.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorSorter.h"
#include "KaActorVisible.h"
#include "KaSprite.h"

namespace {

// Runs the sorter over actors the fixture adds to the actor manager and checks its three results:
// counts per type, the pick list and the picked piece. Worker only reports another type, so its
// count can be told apart from that of plain visible actors. Each test adds its pieces first and
// then calls Collect, because the counts and the list are a snapshot of that moment.
struct Worker : KaActorVisible {
    int GetType() const override { return TYPE_ACTOR_VISIBLE_WORKER; }
};

class ActorSorter : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the singletons are made.
        if (IsSkipped()) return;
        KaActorManager::CreateInstance();
        KaActorSorter::CreateInstance();
    }
    void TearDown() override {
        KaActorSorter::DeleteInstance();
        KaActorManager::DeleteInstance();
        boardtest::BoardTest::TearDown();
    }
    template <typename T = KaActorVisible>
    T* Piece(bool touchable, int z, float x) {
        T* v = new T();
        v->Init(nullptr);
        v->bTouchable = touchable;
        v->iZOrder = z;
        v->vPosition = eng::Vec2(x, 0.0f);
        v->pSprite = v->CreateSprite(nullptr, boardtest::kTexture);
        g_pKaActorManager->AddActor(v);
        return v;
    }
};

TEST_F(ActorSorter, CountsEveryActorAndListsOnlyTouchableVisibleOnes) {
    KaActor* plain = new KaActor();
    plain->Init(nullptr);
    g_pKaActorManager->AddActor(plain);
    KaActorVisible* hidden = Piece(false, 5, 0.0f);
    Worker* w1 = Piece<Worker>(true, 1, 0.0f);
    Worker* w2 = Piece<Worker>(true, 2, 0.0f);
    g_pKaActorSorter->Collect();
    EXPECT_EQ(g_aKaActorTypeCounts[TYPE_ACTOR], 1);
    EXPECT_EQ(g_aKaActorTypeCounts[TYPE_ACTOR_VISIBLE], 1);
    EXPECT_EQ(g_aKaActorTypeCounts[TYPE_ACTOR_VISIBLE_WORKER], 2);
    EXPECT_EQ(g_KaActorPickList.GetCount(), 2);
    EXPECT_FALSE(g_KaActorPickList.Contains(hidden));
    EXPECT_TRUE(g_KaActorPickList.Contains(w1) && g_KaActorPickList.Contains(w2));

    // The next pass starts from zero: a deleted piece leaves counts and list.
    g_pKaActorManager->MarkForDeletion(w1);
    // MarkForDeletion only queues w1. This pass, with a zero time step, deletes it at its end, so
    // it has to come before the second Collect.
    g_pKaActorManager->UpdateAll(0.0f);
    g_pKaActorSorter->Collect();
    EXPECT_EQ(g_aKaActorTypeCounts[TYPE_ACTOR_VISIBLE_WORKER], 1);
    EXPECT_EQ(g_KaActorPickList.GetCount(), 1);
    EXPECT_STREQ(KaActorTypeName(TYPE_ACTOR_VISIBLE_WORKER), "TYPE_ACTOR_VISIBLE_WORKER");
}

TEST_F(ActorSorter, TouchPicksTheHighestZOrderThatTheHitTestTakes) {
    // Pieces 88 wide: low spans -44..44, top 16..104, mid and tie -104..-16.
    KaActorVisible* low = Piece(true, 1, 0.0f);
    KaActorVisible* top = Piece(true, 9, 60.0f);
    KaActorVisible* mid = Piece(true, 4, -60.0f);
    Piece(false, 50, 0.0f);  // above all, but not touchable
    KaActorVisible* apart = Piece(true, 0, 500.0f);
    KaActorVisible* tie = Piece(true, 4, -60.0f);  // equal z: the earlier one wins
    g_pKaActorSorter->Collect();

    std::vector<KaActorVisible*> order;
    KaActorSorter::GetPickOrder(order);
    EXPECT_EQ(order, std::vector<KaActorVisible*>({top, mid, tie, low, apart}));

    // At 30 both low and top are hit, and top wins with z 9 against 1. At -30 low, mid and tie are
    // hit, and mid comes first. At 0 only low is left among the touchable pieces, as mid ends at
    // -16 and top starts at 16.
    struct { float x; KaActorVisible* picked; } cases[] = {
        {30.0f, top}, {-30.0f, mid}, {0.0f, low}, {500.0f, apart}, {250.0f, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(KaActorSorter::Pick(eng::Vec2(c.x, 0.0f)), c.picked) << c.x;
}

}  // namespace
