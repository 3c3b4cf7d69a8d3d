// A mist cloud: its random start values, its mapping onto the sprite through the camera and the
// zoom, the growth limits and the fade states' timing.
#include <gtest/gtest.h>

#include <cmath>

#include "KaMistCloud.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "MistTestSupport.h"
#include "Node.h"
#include "RyRandomFast.h"

namespace {

// Each test drives a single cloud by setting its fields and reading its sprite back. Init draws
// the random start values and makes the sprite, so it comes before everything else. Advance moves
// rotation, scale and fade state on by the frame time and refreshes the sprite. Update takes no
// time and maps the fields onto the sprite through the current camera, the global zoom and the
// screen scale.
constexpr const char* kCloud = "Textures/MistCloud01.png";
constexpr float kPi = 3.14159265358979323846f;

class MistCloud : public misttest::CameraTest {};

TEST_F(MistCloud, InitDrawsRotationSpinLifeScaleGrowthInOrderAndStartsInvisible) {
    eng::Node* parent = eng::Node::create();
    RyRandomFast::GetGlobal().Seed(1234u);
    // The copy starts in the same state and so yields the same numbers the cloud will draw. It has
    // to be taken after the seeding and before Init.
    RyRandomFast copy = RyRandomFast::GetGlobal();
    KaMistCloud cloud;
    cloud.Init(parent, kCloud);
    ASSERT_NE(cloud.pSprite, nullptr);

    // Each NextFloat moves the copy on, so these lines must keep the order in which Init draws.
    // Swapping two of them fails even with the right formulas.
    EXPECT_FLOAT_EQ(cloud.fRotation, copy.NextFloat() * 360.0f * (kPi / 180.0f));
    // For draws from 0 to 1 the spin lies within 8 degrees per second either way, the life between
    // 5 and 30, the scale between 15 and 21 and the growth between 0.1 and 0.5.
    EXPECT_FLOAT_EQ(cloud.fSpin, (0.5f - copy.NextFloat()) * 16.0f * (kPi / 180.0f));
    EXPECT_FLOAT_EQ(cloud.fLife, copy.NextFloat() * 25.0f + 5.0f);
    EXPECT_FLOAT_EQ(cloud.fScale, copy.NextFloat() * 6.0f + 15.0f);
    EXPECT_FLOAT_EQ(cloud.fGrowth, copy.NextFloat() * 0.4f + 0.1f);
    // Equal generators show that Init took these five draws and no others, so it does not shift
    // the sequence for later users.
    EXPECT_EQ(RyRandomFast::GetGlobal(), copy);

    EXPECT_EQ(cloud.iState, KaMistCloud::STATE_FADE_IN);
    EXPECT_FLOAT_EQ(cloud.fStrength, 0.0f);
    EXPECT_EQ(cloud.pSprite->getParent(), parent);
    EXPECT_EQ(cloud.pSprite->getZOrder(), 180000);
    EXPECT_TRUE(cloud.pSprite->isVisible());
    EXPECT_EQ(cloud.pSprite->getOpacity(), 0);
    EXPECT_FLOAT_EQ(cloud.pSprite->getScaleX(), cloud.fScale);
}

// A row gives the camera and screen, the cloud's own values and the sprite they must produce.
// Distance and size are multiplied by zoom x screenH / 768: in the last row 0.5 x 0.5 = 0.25 turns
// -400 into -100 and a scale of 8 into 2. Opacity is strength x 128 with the fraction cut off, so
// 0.1 gives 12.8 and then 12.
struct MapCase {
    const char* what;
    float camX, camY, zoom, screenH;
    float worldX, worldY, scale, strength;
    float screenDx, screenDy;  // from the window centre
    float spriteScale;
    int opacity;
};

const MapCase kMap[] = {
    {"centred camera, no zoom", 0, 0, 1.0f, 768, 100, -50, 10, 0.25f, 100, -50, 10, 32},
    {"the zoom shrinks distance and size alike", 0, 0, 0.5f, 768, 100, -50, 10, 0.1f, 50, -25, 5, 12},
    {"the camera's position is subtracted first", 1000, 200, 0.25f, 768, 1400, 0, 16, 0.0f, 100, -50, 4, 0},
    {"the screen scale multiplies both", 0, 0, 0.5f, 384, -400, 400, 8, 0.2f, -100, 100, 2, 25},
};

TEST_F(MistCloud, SpriteFollowsTheCameraAndTheZoomWithTruncatedOpacity) {
    for (const MapCase& c : kMap) {
        // The width follows from the height at 4:3, so 384 gives a 512 x 384 window and a screen
        // scale of 0.5.
        KaUtils::SetScaleFactors(c.screenH * 4.0f / 3.0f, c.screenH);
        SetCamera(c.camX, c.camY, c.zoom);
        eng::Node* parent = eng::Node::create();
        KaMistCloud cloud;
        cloud.Init(parent, kCloud);
        ASSERT_NE(cloud.pSprite, nullptr);
        cloud.fWorldX = c.worldX;
        cloud.fWorldY = c.worldY;
        cloud.fScale = c.scale;
        cloud.fStrength = c.strength;
        // The cloud keeps radians and the sprite takes degrees, so this must come out as 90.
        cloud.fRotation = kPi / 2.0f;
        cloud.Update();
        EXPECT_FLOAT_EQ(cloud.pSprite->getPositionX(), CentreX() + c.screenDx) << c.what;
        EXPECT_FLOAT_EQ(cloud.pSprite->getPositionY(), CentreY() + c.screenDy) << c.what;
        EXPECT_FLOAT_EQ(cloud.pSprite->getScaleX(), c.spriteScale) << c.what;
        EXPECT_FLOAT_EQ(cloud.pSprite->getScaleY(), c.spriteScale) << c.what;
        EXPECT_EQ(cloud.pSprite->getOpacity(), c.opacity) << c.what;
        EXPECT_NEAR(cloud.pSprite->getRotation(), 90.0f, 1e-4f) << c.what;
    }
}

TEST_F(MistCloud, WithoutACurrentCameraTheSpriteSitsAtTheOrigin) {
    eng::Node* parent = eng::Node::create();
    KaMistCloud cloud;
    cloud.Init(parent, kCloud);
    ASSERT_NE(cloud.pSprite, nullptr);
    KaCameraManager::DeleteInstance();
    // A place away from zero shows that the origin below comes from the missing camera and not
    // from the cloud's own position.
    cloud.fWorldX = 300.0f;
    cloud.Update();
    EXPECT_FLOAT_EQ(cloud.pSprite->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(cloud.pSprite->getPositionY(), 0.0f);
}

TEST_F(MistCloud, SpinsAndGrowsByTheFrameTimeWithinFiveToTwenty) {
    eng::Node* parent = eng::Node::create();
    KaMistCloud cloud;
    cloud.Init(parent, kCloud);
    cloud.fRotation = 1.0f;
    cloud.fSpin = -0.1f;
    cloud.fGrowth = 0.5f;
    cloud.fScale = 20.7f;  // a start above the limit is cut on the first frame
    // Rotation goes to 1 - 0.1 x 0.5 = 0.95. The scale would reach 20.7 + 0.25 = 20.95 and is cut
    // to 20.
    cloud.Advance(0.5f);
    EXPECT_FLOAT_EQ(cloud.fRotation, 0.95f);
    EXPECT_FLOAT_EQ(cloud.fScale, 20.0f);
    EXPECT_FLOAT_EQ(cloud.pSprite->getScaleX(), 20.0f);

    cloud.fScale = 4.0f;
    cloud.fGrowth = 0.1f;
    // 4.0 + 0.1 = 4.1 is still below the lower limit and is raised to 5. The next step adds 0.1 x
    // 2 to that and gives 5.2, so growth goes on from the limit.
    cloud.Advance(1.0f);
    EXPECT_FLOAT_EQ(cloud.fScale, 5.0f);
    cloud.Advance(2.0f);
    EXPECT_FLOAT_EQ(cloud.fScale, 5.2f);
}

TEST_F(MistCloud, LifeFiveLastsTwentyPlusFivePlusTwentySeconds) {
    eng::Node* parent = eng::Node::create();
    KaMistCloud cloud;
    cloud.Init(parent, kCloud);
    cloud.fLife = 5.0f;
    // A quarter second is exact in binary, so t adds up without rounding and the tolerances below
    // are needed only for the cloud's own sums.
    const float dt = 0.25f;
    float t = 0.0f, lingerAt = -1.0f, fadeOutAt = -1.0f;
    int maxOpacity = 0;
    while (cloud.iState != KaMistCloud::STATE_GONE && t < 100.0f) {
        // The state is taken before the step, so each change is stamped once, on the frame it
        // happens.
        const int before = cloud.iState;
        cloud.Advance(dt);
        t += dt;
        if (before == KaMistCloud::STATE_FADE_IN && cloud.iState != before) {
            EXPECT_EQ(cloud.iState, KaMistCloud::STATE_LINGER);
            lingerAt = t;
        }
        if (before == KaMistCloud::STATE_LINGER && cloud.iState != before) {
            EXPECT_EQ(cloud.iState, KaMistCloud::STATE_FADE_OUT);
            fadeOutAt = t;
        }
        if (cloud.pSprite->getOpacity() > maxOpacity) maxOpacity = cloud.pSprite->getOpacity();
    }
    // Float steps of 1/80 x dt may take one frame more to reach the limits.
    EXPECT_NEAR(lingerAt, 20.0f, dt + 1e-3f);
    // Twenty steps reach exactly 5.0, which is not yet past the life, so the change comes on the
    // next one, at 5.25.
    EXPECT_NEAR(fadeOutAt - lingerAt, 5.0f + dt, 1e-3f);  // strictly longer than its life
    EXPECT_NEAR(t - fadeOutAt, 20.0f, dt + 1e-3f);
    EXPECT_NEAR(t, 45.0f, 3.0f * dt);
    // Strength rises by 1/80 a second for 20 s to 0.25, and 0.25 x 128 = 32 is the brightest a
    // cloud gets.
    EXPECT_EQ(maxOpacity, 32);
    EXPECT_FLOAT_EQ(cloud.fStrength, 0.0f);
    EXPECT_EQ(cloud.pSprite->getOpacity(), 0);
}

}  // namespace
