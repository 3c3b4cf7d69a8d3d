// The board mist: one new cloud per frame up to the target, placed in the world square and on
// screen through the camera; gone clouds deleted and replaced; the maximum count; clean-up.
#include <gtest/gtest.h>

#include "KaBillboardMist.h"
#include "KaMistCloud.h"
#include "KaSprite.h"
#include "MistTestSupport.h"
#include "Node.h"
#include "OffscreenLayer.h"
#include "RyRandomFast.h"

namespace {

constexpr const char* kCloud = "Textures/MistCloud01.png";

class BillboardMist : public misttest::CameraTest {
protected:
    // A skip raised in the base SetUp only returns from that call, so it is tested again here
    // before any node is made. The extra reference keeps parent alive when a test drains the
    // release pool; TearDown gives it back.
    void SetUp() override {
        misttest::CameraTest::SetUp();
        if (IsSkipped()) return;
        parent = eng::Node::create();
        parent->retain();
        mist.Init(parent, kCloud, 3, 6);
    }
    // Runs after a skipped SetUp too, when parent is still null. The mist goes first because its
    // cloud layer hangs below parent.
    void TearDown() override {
        mist.Deinit();
        if (parent) parent->release();
        misttest::CameraTest::TearDown();
    }
    // Walks the list from its oldest cloud without checking for the end, so index must be below
    // GetCloudCount().
    KaMistCloud* Cloud(int index) const {
        RyList::Node* n = mist.GetClouds().First();
        for (int i = 0; i < index; ++i) n = n->pNext;
        return static_cast<KaMistCloud*>(n->pItem);
    }

    eng::Node* parent = nullptr;
    KaBillboardMist mist;
};

TEST_F(BillboardMist, OneCloudPerFrameUntilTheTargetAllStartingInvisible) {
    for (int frame = 1; frame <= 5; ++frame) {
        mist.Update(1.0f / 60.0f);
        // Frames 1 and 2 give 1 and 2 clouds; frames 3 to 5 stay at the target of 3, below the
        // maximum of 6.
        EXPECT_EQ(mist.GetCloudCount(), frame < 3 ? frame : 3) << "frame " << frame;
    }
    EXPECT_EQ(mist.GetCloudLayer()->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cloud(i)->pSprite->getOpacity(), 0) << i;
}

TEST_F(BillboardMist, NewCloudDrawsItsPositionFirstAndIsPlacedThroughTheCamera) {
    SetCamera(500.0f, -250.0f, 0.25f);
    RyRandomFast::GetGlobal().Seed(77u);
    // The copy yields the numbers the mist is about to draw, so x, y and rotation must be taken in
    // the same order as the cloud takes them.
    RyRandomFast copy = RyRandomFast::GetGlobal();
    const float x = copy.NextFloat() * 8000.0f - 4000.0f;
    const float y = copy.NextFloat() * 8000.0f - 4000.0f;
    const float rotation = copy.NextFloat() * 360.0f * (3.14159265358979323846f / 180.0f);

    mist.CreateAndAddCloud();
    ASSERT_EQ(mist.GetCloudCount(), 1);
    KaMistCloud* cloud = Cloud(0);
    EXPECT_FLOAT_EQ(cloud->fWorldX, x);
    EXPECT_FLOAT_EQ(cloud->fWorldY, y);
    EXPECT_FLOAT_EQ(cloud->fRotation, rotation);
    // A cloud at world x 1300 would land (1300 - 500) * 0.25 = 200 pixels right of the centre.
    EXPECT_FLOAT_EQ(cloud->pSprite->getPositionX(), (x - 500.0f) * 0.25f + CentreX());
    EXPECT_FLOAT_EQ(cloud->pSprite->getPositionY(), (y + 250.0f) * 0.25f + CentreY());
}

TEST_F(BillboardMist, CloudsMoveOnScreenWithTheCameraAndTheZoom) {
    mist.Update(0.1f);
    KaMistCloud* cloud = Cloud(0);
    cloud->fWorldX = 200.0f;
    cloud->fWorldY = 100.0f;
    cloud->fScale = 10.0f;
    // Without growth the scale stays 10 through the next update, so zoom 0.5 shows exactly 5.
    cloud->fGrowth = 0.0f;
    SetCamera(-200.0f, 100.0f, 0.5f);
    mist.Update(0.1f);
    EXPECT_FLOAT_EQ(cloud->pSprite->getPositionX(), CentreX() + 200.0f);
    EXPECT_FLOAT_EQ(cloud->pSprite->getPositionY(), CentreY());
    EXPECT_FLOAT_EQ(cloud->pSprite->getScaleX(), 5.0f);
}

TEST_F(BillboardMist, GoneCloudIsDeletedByTheNextUpdateAndReplacedInIt) {
    for (int i = 0; i < 3; ++i) mist.Update(0.1f);
    // Drops references still waiting in the pool, so that the count of 1 checked below is the
    // test's own retain.
    eng::ReleasePool::instance().drain();
    KaMistCloud* first = Cloud(0);
    KaMistCloud* last = Cloud(2);
    KaMistCloud* gone = Cloud(1);
    KaSprite* goneSprite = gone->pSprite;
    goneSprite->retain();
    gone->iState = KaMistCloud::STATE_GONE;

    mist.Update(0.1f);
    EXPECT_EQ(mist.GetCloudCount(), 3);
    // The two that live keep their order; the replacement joins at the end, not yet advanced.
    EXPECT_EQ(Cloud(0), first);
    EXPECT_EQ(Cloud(1), last);
    // Age 0 after a 0.1 s update shows that the replacement was made after the living clouds were
    // advanced.
    EXPECT_FLOAT_EQ(Cloud(2)->fAge, 0.0f);
    EXPECT_NE(Cloud(2)->pSprite, goneSprite);
    EXPECT_EQ(goneSprite->getParent(), nullptr);
    EXPECT_EQ(goneSprite->referenceCount(), 1u);
    EXPECT_EQ(mist.GetCloudLayer()->getChildrenCount(), 3u);
    goneSprite->release();
}

TEST_F(BillboardMist, NoCloudIsMadeWhileTheMaximumLive) {
    // Direct calls pass the target of 3 and are stopped only by the maximum of 6.
    for (int i = 0; i < 10; ++i) mist.CreateAndAddCloud();
    EXPECT_EQ(mist.GetCloudCount(), 6);
    mist.Update(0.1f);
    EXPECT_EQ(mist.GetCloudCount(), 6);
}

TEST_F(BillboardMist, DeinitTakesEveryCloudOutOfTheScene) {
    for (int i = 0; i < 3; ++i) mist.Update(0.1f);
    mist.Deinit();
    EXPECT_EQ(mist.GetCloudCount(), 0);
    // The cloud layer itself has left parent, not just the clouds in it.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(BillboardMist, MissingCloudImageRunsWithoutSprites) {
    mist.Init(parent, "Textures/NoSuchCloud.png", 3, 6);
    for (int i = 0; i < 5; ++i) mist.Update(0.1f);
    // Clouds count towards the target even when they have no sprite.
    EXPECT_EQ(mist.GetCloudCount(), 3);
    EXPECT_EQ(mist.GetCloudLayer()->getChildrenCount(), 0u);
}

}  // namespace
