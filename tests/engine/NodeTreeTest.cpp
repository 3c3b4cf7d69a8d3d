// Reference counting, two-step creation, child order and per-frame updates of nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Director.h"
#include "Node.h"
#include "RefCounted.h"
#include "Scene.h"
#include "Sprite.h"
#include "EngineTestSupport.h"
#include "../support/NeededTool.h"

namespace {

// These tests pin when a node is deleted, how children are ordered and which nodes a frame
// updates. The destructors of two small node types count into g_deleted, and each test that reads
// the counter sets it to zero first. A created node starts with one reference held by the release
// pool, addChild adds the parent's, and a drain or a frame drops the pool's. A test that uses a
// node after that point must therefore retain it or leave it in a tree that is itself held.
int g_deleted = 0;

struct Tracked : eng::Node {
    ~Tracked() override { ++g_deleted; }
};

struct FailingInit : eng::Node {
    ~FailingInit() override { ++g_deleted; }
    bool init() override { return false; }
};

TEST(NodeLife, CreateHandsOneReferenceToThePool) {
    g_deleted = 0;
    Tracked* n = eng::createNode<Tracked>();
    ASSERT_NE(n, nullptr);
    eng::Node* parent = eng::Node::create();
    // The parent sits in the pool as well. Without this reference the drain would delete it and
    // take the child along.
    parent->retain();
    parent->addChild(n);
    // One reference belongs to the pool and one to the parent.
    EXPECT_EQ(n->referenceCount(), 2u);
    eng::ReleasePool::instance().drain();
    EXPECT_EQ(n->referenceCount(), 1u) << "the parent's reference is left";
    EXPECT_EQ(g_deleted, 0);
    parent->release();
    EXPECT_EQ(g_deleted, 1) << "deleting the parent released its child";
}

TEST(NodeLife, RemovingTheLastReferenceDeletesAndARetainedNodeSurvivesTheDrain) {
    g_deleted = 0;
    eng::Node* parent = eng::Node::create();
    parent->retain();
    Tracked* child = eng::createNode<Tracked>();
    parent->addChild(child);
    // The child's count runs 1 on creation, 2 with the parent, 3 here, 2 after the drain and 1
    // after the removal, so the release below is the one that deletes it.
    child->retain();
    eng::ReleasePool::instance().drain();
    parent->removeChild(child, true);
    EXPECT_EQ(g_deleted, 0) << "still retained by the test";
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(g_deleted, 1);
    Tracked* orphan = eng::createNode<Tracked>();
    parent->addChild(orphan);
    // The orphan outlives its parent here, because the pool still holds its first reference. The
    // drain on the next line brings the count to 2.
    parent->release();  // deleting the parent releases its children
    eng::ReleasePool::instance().drain();
    EXPECT_EQ(g_deleted, 2);
}

TEST(NodeLife, FailedInitDeletesAndReturnsNull) {
    g_deleted = 0;
    EXPECT_EQ(eng::createNode<FailingInit>(), nullptr);
    // The destructor has already run inside createNode; no drain is needed.
    EXPECT_EQ(g_deleted, 1);
    // The size covers the whole pool, so tests that run earlier in the process must leave it
    // drained too.
    EXPECT_EQ(eng::ReleasePool::instance().size(), 0u) << "nothing left in the pool to double-free";
}

TEST(NodeLife, ANodeHasOneParent) {
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* c = eng::Node::create();
    a->addChild(c);
    // The second parent is refused and the first one stays; the child is not moved.
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // Adding a node to itself is refused as well, since it would make a cycle.
    c->addChild(c);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    eng::ReleasePool::instance().drain();
}

// Drawing order of children: each step adds a named child at z, or re-orders one.
struct OrderCase {
    // Also becomes the test's name suffix, so it must be unique and hold only characters that
    // gtest accepts in a name.
    const char* name;
    std::vector<std::pair<std::string, int>> steps;  // "+x" adds x at z, "=x" re-orders x to z
    std::string expected;
};

class ChildOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ChildOrder, SortsByZThenArrival) {
    const OrderCase& c = GetParam();
    eng::Node* parent = eng::Node::create();
    std::vector<std::pair<std::string, eng::Node*>> named;
    for (const auto& s : c.steps) {
        std::string id = s.first.substr(1);
        if (s.first[0] == '+') {
            eng::Node* n = eng::Node::create();
            named.emplace_back(id, n);
            parent->addChild(n, s.second);
        } else {
            // A step that names an unknown child changes nothing, so a typing error in a case
            // shows up only in the final order.
            for (auto& kv : named)
                if (kv.first == id) parent->reorderChild(kv.second, s.second);
        }
    }
    // Turns the child pointers back into their names. For a at 5, b at -1 and c at 0 the children
    // come out as -1, 0, 5, which reads "bca".
    std::string order;
    for (eng::Node* n : parent->getChildren())
        for (auto& kv : named)
            if (kv.second == n) order += kv.first;
    EXPECT_EQ(order, c.expected);
    eng::ReleasePool::instance().drain();
}

// Re-ordering a to the z it already has still counts as a new arrival: with a, b and c all at 0 it
// goes behind the others and gives "bca".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildOrder,
    ::testing::Values(OrderCase{"EqualZKeepsArrival", {{"+a", 0}, {"+b", 0}, {"+c", 0}}, "abc"},
                      OrderCase{"LowerZFirst", {{"+a", 5}, {"+b", -1}, {"+c", 0}}, "bca"},
                      OrderCase{"ReorderIsANewArrival", {{"+a", 0}, {"+b", 0}, {"+c", 0}, {"=a", 0}}, "bca"},
                      OrderCase{"ReorderToLowerZ", {{"+a", 0}, {"+b", 0}, {"=b", -3}}, "ba"},
                      OrderCase{"LaterAddAfterReorder", {{"+a", 1}, {"=a", 1}, {"+b", 1}}, "ab"}),
    [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

struct Counter : eng::Node {
    int updates = 0;
    float lastDt = 0;
    eng::Node* victim = nullptr;  // released during the update, to show the pass survives it
    bool stopAfterFirst = false;
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (victim) {
            victim->removeFromParentAndCleanup(true);
            // Cleared at once, since the node may be gone and the next frame must not touch it.
            victim = nullptr;
        }
        if (stopAfterFirst) unscheduleUpdate();
    }
};

TEST(NodeUpdate, OnlyRunningScheduledNodesUpdateAndUpdatesMayRemoveOthers) {
    if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    Counter* inScene = eng::createNode<Counter>();
    Counter* other = eng::createNode<Counter>();
    Counter* once = eng::createNode<Counter>();
    Counter* detached = eng::createNode<Counter>();
    // Nothing else holds this node while it is outside the scene, and the frames below drain the
    // pool.
    detached->retain();
    scene->addChild(inScene);
    scene->addChild(other);
    scene->addChild(once);
    inScene->victim = other;  // other is removed (and deleted) before its own turn
    once->stopAfterFirst = true;
    // The detached node is scheduled too, so being outside the running scene is the one thing that
    // keeps it from updating.
    for (Counter* c : {inScene, other, once, detached}) c->scheduleUpdate();
    eng::Director::instance().runFrame(1.0f / 60.0f);
    eng::Director::instance().runFrame(0.5f);
    // The removed node is not checked, because its pointer no longer leads to a live object.
    EXPECT_EQ(inScene->updates, 2);
    EXPECT_FLOAT_EQ(inScene->lastDt, 0.5f);
    EXPECT_EQ(once->updates, 1);
    EXPECT_EQ(detached->updates, 0) << "not part of the running scene";
    // Joining the running scene is enough; the earlier scheduleUpdate still holds.
    scene->addChild(detached);
    eng::Director::instance().runFrame(0.1f);
    EXPECT_EQ(detached->updates, 1);
    detached->release();
    eng::Director::instance().shutdown();
}

TEST(NodeLife, EachFrameDrainsThePoolOnce) {
    if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
    g_deleted = 0;
    eng::createNode<Tracked>();  // nobody keeps it
    Tracked* kept = eng::createNode<Tracked>();
    kept->retain();
    eng::Director::instance().runFrame(1.0f / 60.0f);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(g_deleted, 2);
}

TEST(SpriteCreate, MissingTextureGivesNull) {
    if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
    eng::FileUtils::instance().setSearchRoot(enginetest::scratchRoot());
    EXPECT_EQ(eng::Sprite::create("Textures/does-not-exist.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);
    // Failed creation must not leave a half-made sprite waiting for the next drain.
    EXPECT_EQ(eng::ReleasePool::instance().size(), 0u);
}

}  // namespace
