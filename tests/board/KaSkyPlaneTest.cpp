// The sky plane: made hidden at the window centre, then placed at a fifth of the camera's
// movement whatever the zoom; taken out of the scene with its owner.
#include <gtest/gtest.h>

#include "KaSkyPlane.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "MistTestSupport.h"
#include "Node.h"

namespace {

constexpr const char* kSky = "Textures/SkyPlaneCave.jpg";

class SkyPlane : public misttest::CameraTest {};

// The window is set before CreateSprite because the sprite takes its scale when it is made: 384 /
// 768 gives the 0.5 checked on both axes.
TEST_F(SkyPlane, MadeHiddenAtTheWindowCentreAndShownByTheFirstUpdate) {
    KaUtils::SetScaleFactors(512.0f, 384.0f);
    eng::Node* parent = eng::Node::create();
    KaSkyPlane sky;
    KaSprite* sprite = sky.CreateSprite(parent, kSky);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sky.pSprite, sprite);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), CentreX());
    EXPECT_FLOAT_EQ(sprite->getPositionY(), CentreY());

    // The camera has not been moved by this test; one Update is enough to turn the sprite visible.
    sky.Update();
    EXPECT_TRUE(sprite->isVisible());
}

// One camera setting with the window height that fixes s, and the shift it should cause.
struct PlaceCase {
    const char* what;
    float camX, camY, zoom, screenH;
    float dx, dy;  // expected offset from the window centre
};

// The shift is minus a fifth of the camera position times s, where s is screenH / 768. In the
// third row s = 384 / 768 = 0.5, so x moves by 500 / 5 x 0.5 = 50 and y by -250 / 5 x 0.5 = -25.
// Zoom takes no part.
const PlaceCase kPlace[] = {
    {"camera 1000 right at s = 1: 200 pixels left", 1000, 0, 1.0f, 768, -200, 0},
    {"the zoom does not move it", 1000, 0, 0.35f, 768, -200, 0},
    {"both axes, scaled by s", -500, 250, 0.65f, 384, 50, -25},
    {"camera at the origin: centred", 0, 0, 0.1f, 768, 0, 0},
};

TEST_F(SkyPlane, FollowsAFifthOfTheCameraWhateverTheZoom) {
    for (const PlaceCase& c : kPlace) {
        // The width is derived as 4:3 so both scale factors agree: a height of 384 gives a width
        // of 512, and 512 / 1024 = 384 / 768.
        KaUtils::SetScaleFactors(c.screenH * 4.0f / 3.0f, c.screenH);
        eng::Node* parent = eng::Node::create();
        KaSkyPlane sky;
        ASSERT_NE(sky.CreateSprite(parent, kSky), nullptr);
        // Set after the sprite exists and before Update, which reads the camera at the time of the
        // call.
        SetCamera(c.camX, c.camY, c.zoom);
        sky.Update();
        EXPECT_FLOAT_EQ(sky.pSprite->getPositionX(), CentreX() + c.dx) << c.what;
        EXPECT_FLOAT_EQ(sky.pSprite->getPositionY(), CentreY() + c.dy) << c.what;
    }
}

TEST_F(SkyPlane, WithoutACurrentCameraItStaysHiddenInPlace) {
    eng::Node* parent = eng::Node::create();
    KaSkyPlane sky;
    ASSERT_NE(sky.CreateSprite(parent, kSky), nullptr);
    // Removed only after the sprite was made, so Update alone has to cope without a camera
    // manager.
    KaCameraManager::DeleteInstance();
    sky.Update();
    EXPECT_FALSE(sky.pSprite->isVisible());
    EXPECT_FLOAT_EQ(sky.pSprite->getPositionX(), CentreX());
}

TEST_F(SkyPlane, MissingPictureGivesNoSpriteAndUpdatesSafely) {
    eng::Node* parent = eng::Node::create();
    KaSkyPlane sky;
    EXPECT_EQ(sky.CreateSprite(parent, "Textures/NoSuchSky.jpg"), nullptr);
    // No sprite was made, so this checks that Update tolerates a plane without one.
    sky.Update();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(SkyPlane, DeletingThePlaneTakesThePictureOutOfTheScene) {
    eng::Node* parent = eng::Node::create();
    KaSkyPlane* sky = new KaSkyPlane();
    KaSprite* sprite = sky->CreateSprite(parent, kSky);
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    parent->retain();
    // Drops the references that create left in the release pool, so that only lasting owners are
    // counted. The parent was retained above because the drain would otherwise free it.
    eng::ReleasePool::instance().drain();
    // The test's reference, the plane's and the parent's.
    EXPECT_EQ(sprite->referenceCount(), 3u);
    // Must give up two references, the plane's own and the parent's, which leaves the test's
    // single one.
    delete sky;
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(sprite->referenceCount(), 1u);
    sprite->release();
    parent->release();
}

}  // namespace
