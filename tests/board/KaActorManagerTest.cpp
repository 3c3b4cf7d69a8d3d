// The actor manager: random unique ids, the id table's limit and clusters, the ordered pass with
// deletion deferred to its end, and the manager's life with the texture purge.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaSprite.h"
#include "KaTextureUtils.h"
#include "RyRandomFast.h"

namespace {

// Records its updates and its end in a shared journal; may queue actors while updated.
struct Probe : KaActor {
    std::vector<int>* journal;
    int tag;
    std::vector<KaActor*> killOnUpdate;
    int* deinits;
    int* deletes;
    Probe(std::vector<int>* j, int t, int* d, int* x) : journal(j), tag(t), deinits(d), deletes(x) {}
    ~Probe() override { ++*deletes; }
    void Update(float) override {
        journal->push_back(tag);
        for (KaActor* a : killOnUpdate) g_pKaActorManager->MarkForDeletion(a);
    }
    void Deinit() override {
        ++*deinits;
        KaActor::Deinit();
    }
};

class ActorManager : public ::testing::Test {
protected:
    void SetUp() override { KaActorManager::CreateInstance(); }
    void TearDown() override { KaActorManager::DeleteInstance(); }
    Probe* Add(int tag) {
        Probe* p = new Probe(&journal, tag, &deinits, &deletes);
        p->Init(nullptr);
        EXPECT_TRUE(g_pKaActorManager->AddActor(p));
        return p;
    }
    std::vector<int> journal;
    int deinits = 0;
    int deletes = 0;
};

TEST_F(ActorManager, IdsAreRandomNonZeroUniqueAndFindable) {
    std::set<std::uint32_t> ids;
    std::vector<Probe*> actors;
    for (int i = 0; i < 3000; ++i) actors.push_back(Add(i));
    for (Probe* p : actors) {
        EXPECT_NE(p->hGuid, 0u);
        ids.insert(p->hGuid);
        EXPECT_EQ(g_pKaActorManager->FindActor(p->hGuid), p);
    }
    EXPECT_EQ(ids.size(), actors.size());
    // Not a counter: consecutive actors are far apart.
    EXPECT_NE(actors[1]->hGuid, actors[0]->hGuid + 1);
}

TEST_F(ActorManager, NewGuidSkipsAnIdTheTableHolds) {
    RyRandomFast& rng = RyRandomFast::GetGlobal();
    const RyRandomFast saved = rng;
    const std::uint32_t first = rng.Next();
    const std::uint32_t second = rng.Next();
    rng = saved;
    int dummy = 0;
    ASSERT_TRUE(g_pKaActorManager->InsertActorId(first, reinterpret_cast<KaActor*>(&dummy)));
    EXPECT_EQ(KaActorManager::NewGuid(), second);
    g_pKaActorManager->RemoveActorId(first);
}

TEST_F(ActorManager, TableRefusesZeroDuplicatesAndTheEntryPastItsLimit) {
    KaActorManager& m = *g_pKaActorManager;
    int a = 0, b = 0;
    KaActor* pa = reinterpret_cast<KaActor*>(&a);
    KaActor* pb = reinterpret_cast<KaActor*>(&b);
    EXPECT_FALSE(m.InsertActorId(0, pa));
    ASSERT_TRUE(m.InsertActorId(77, pa));
    EXPECT_FALSE(m.InsertActorId(77, pb));
    EXPECT_EQ(m.FindActor(77), pa);

    for (std::uint32_t id = 1; m.GetIdCount() < KaActorManager::kMaxIds; ++id)
        if (id != 77) {
            ASSERT_TRUE(m.InsertActorId(id, pb));
        }
    EXPECT_EQ(m.GetIdCount(), 8191);
    EXPECT_FALSE(m.InsertActorId(0xABCDEF01u, pa));
    EXPECT_EQ(m.GetIdCount(), 8191);
    EXPECT_EQ(m.FindActor(0xABCDEF01u), nullptr);

    // An actor added to the full table is updated but cannot be found; its deletion must not
    // unregister the actor that holds the id it carries.
    Probe* late = new Probe(&journal, 9, &deinits, &deletes);
    late->hGuid = 77;
    EXPECT_FALSE(m.AddActor(late));
    m.UpdateAll(0.0f);
    EXPECT_EQ(journal, std::vector<int>({9}));
    m.MarkForDeletion(late);
    m.DeleteAllActorsInPendingDeletionList();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(m.FindActor(77), pa);
    m.DeleteAllActors();
    EXPECT_EQ(m.GetIdCount(), 0);
}

TEST_F(ActorManager, RemovingFromTheMiddleOfAClusterKeepsTheRestFindable) {
    KaActorManager& m = *g_pKaActorManager;
    int marks[4] = {};
    auto p = [&](int i) { return reinterpret_cast<KaActor*>(&marks[i]); };
    // Home slot 8191 for the first three, so the cluster wraps to slots 0 and 1; 8192 lives
    // at home slot 0 and is pushed further along.
    const std::uint32_t ids[] = {8191, 16383, 24575, 8192};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(m.InsertActorId(ids[i], p(i)));
    m.RemoveActorId(16383);
    m.RemoveActorId(12345);  // absent: nothing
    m.RemoveActorId(0);
    EXPECT_EQ(m.FindActor(16383), nullptr);
    for (int i : {0, 2, 3}) EXPECT_EQ(m.FindActor(ids[i]), p(i)) << ids[i];
    EXPECT_EQ(m.GetIdCount(), 3);
}

TEST_F(ActorManager, PassRunsInAdditionOrderAndDeletesQueuedActorsOnceAfterIt) {
    Probe* a = Add(1);
    Probe* b = Add(2);
    Probe* c = Add(3);
    // a queues c (not yet updated), itself and c again; c queues b, already updated.
    a->killOnUpdate = {c, a, c};
    c->killOnUpdate = {b};
    const std::uint32_t idA = a->hGuid, idB = b->hGuid, idC = c->hGuid;
    // A second add neither lists a twice nor enters its id again.
    EXPECT_FALSE(g_pKaActorManager->AddActor(a));
    g_pKaActorManager->UpdateAll(0.016f);

    EXPECT_EQ(journal, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(deinits, 3);
    EXPECT_EQ(deletes, 3);
    EXPECT_TRUE(g_pKaActorManager->GetActors().IsEmpty());
    EXPECT_TRUE(g_pKaActorManager->GetPendingDeletion().IsEmpty());
    for (std::uint32_t id : {idA, idB, idC}) EXPECT_EQ(g_pKaActorManager->FindActor(id), nullptr);
    EXPECT_EQ(g_pKaActorManager->GetIdCount(), 0);
}

TEST_F(ActorManager, SnapReachesEveryVisibleActorOnly) {
    struct Snapper : KaActorVisible {
        int* snaps;
        explicit Snapper(int* s) : snaps(s) {}
        void Snap() override { ++*snaps; }
    };
    int snaps = 0;
    Add(1);
    for (int i = 0; i < 2; ++i) {
        Snapper* s = new Snapper(&snaps);
        s->Init(nullptr);
        g_pKaActorManager->AddActor(s);
    }
    g_pKaActorManager->SnapAllVisible();
    EXPECT_EQ(snaps, 2);
}

TEST_F(ActorManager, DeleteInstanceEndsEveryActorQueuedOrNotAndCreateKeepsAnExistingManager) {
    Add(1);
    Probe* killed = Add(2);
    killed->Kill();  // queued, not deleted: the sound manager is absent here
    EXPECT_EQ(deletes, 0);
    KaActorManager* before = g_pKaActorManager;
    KaActorManager::CreateInstance();
    EXPECT_EQ(g_pKaActorManager, before);
    KaActorManager::DeleteInstance();
    EXPECT_EQ(g_pKaActorManager, nullptr);
    EXPECT_EQ(deletes, 2);
    EXPECT_EQ(deinits, 2);
    KaActorManager::DeleteInstance();  // again: nothing
}

class ActorManagerPurge : public boardtest::BoardTest {};

TEST_F(ActorManagerPurge, TexturePurgeDropsSpritesWhileTheManagerExists) {
    auto makePiece = [] {
        KaActorVisible* v = new KaActorVisible();
        v->Init(nullptr);
        v->pSprite = v->CreateSprite(nullptr, boardtest::kTexture);
        g_pKaActorManager->AddActor(v);
        return v;
    };
    KaActorManager::CreateInstance();
    KaActorVisible* v = makePiece();
    ASSERT_NE(v->pSprite, nullptr);
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
    EXPECT_EQ(v->pSprite, nullptr);
    KaActorManager::DeleteInstance();
    // Unbound with the manager: a purge now touches no deleted actor.
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
}

}  // namespace
