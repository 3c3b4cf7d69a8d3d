// The gameplay camera: settings, zoom levels and easing, zoom on every visible actor, drag and
// per-frame inertia, limits, the pull onto the boards, edge pan, pinch and fly-to.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CameraTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaActorVisibleWorker.h"
#include "KaCameraGameplay.h"

namespace {

using cameratest::CameraTest;
using cameratest::Fingers;
using Packet = KaInputDispatcher::InputPacket;

// At this step a speed of 500 units a second is 8.33 units a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Drives the camera directly: a helper wraps touches or a key in a packet for HandleInput, and
// Update then runs one frame. Input only changes position, velocity, level or mode; easing,
// inertia, limits and pulls happen in Update, which is why many tests check between the two calls.
class CameraGameplay : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        cam.Init();
    }
    // Zoom 0.5 at screen scale 2: one view pixel is one world unit.
    void UnitZoom() {
        // The target is set along with the zoom, otherwise the next Update would ease away from
        // 0.5.
        cam.ApplyZoom(0.5f);
        cam.fTargetZoom = 0.5f;
    }
    void Began(Fingers& f) {
        Packet p;
        p.pTouchesBegan = f.List();
        cam.HandleInput(p);
    }
    void Moved(Fingers& f) {
        Packet p;
        p.pTouchesMoved = f.List();
        cam.HandleInput(p);
    }
    void Ended(Fingers& f) {
        Packet p;
        p.pTouchesEnded = f.List();
        cam.HandleInput(p);
    }
    void Key(int code) {
        Packet p;
        p.iKeyDown = code;
        cam.HandleInput(p);
    }
    // One finger pressed at `from`, dragged by `by` pixels, lifted.
    void Flick(eng::Vec2 from, eng::Vec2 by) {
        // No Update runs between the drag and the lift, so the velocity comes from the last drag
        // step alone.
        Fingers f({from});
        Began(f);
        f.Move({eng::Vec2(from.x + by.x, from.y + by.y)}, 1);
        Moved(f);
        Ended(f);
    }
    // Writes the position without any limit, so tests can start near or beyond an edge.
    void Place(float x, float y) {
        cam.fPositionX = x;
        cam.fPositionY = y;
    }
    KaCameraGameplay cam;
};

TEST_F(CameraGameplay, PanSpeedFactorComesFromItsSetting) {
    struct Case {
        bool present;
        const char* word;
        float factor;
    };
    // An absent setting means full speed (1), while one that is present without a value reads as 0
    // and not as the default.
    const Case cases[] = {{false, nullptr, 1.0f}, {true, nullptr, 0.0f}, {true, "0.25", 0.25f}};
    for (const Case& c : cases) {
        // A fresh config for each case, so that one case's key does not carry over to the next.
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        if (c.present) SetKey("fVelocityPanMaxSpeedPercent", c.word);
        KaCameraGameplay g;
        EXPECT_EQ(g.fPanSpeedFactor, 0.0f);
        g.Init();
        EXPECT_FLOAT_EQ(g.fPanSpeedFactor, c.factor) << (c.word ? c.word : "-");
        EXPECT_FLOAT_EQ(g.fDamping, 0.9f);
    }
}

TEST_F(CameraGameplay, ZoomKeysAndWheelStepTheLevelWithinItsLimits) {
    struct Case {
        const char* what;
        const char* farOut;  // bAllowFarOutZoom, null for absent
        int from;
        int key;  // 0: wheel
        int wheel;
        int to;
    };
    // A key of 0 marks a wheel case. The values 120 and -1 both move one level, so only the sign
    // of the wheel counts. Without far-out zoom the lowest level is 2, with it 0.
    const Case cases[] = {
        {"minus at 2 stays without far-out zoom", nullptr, 2, KaCameraGameplay::kKeyZoomOut, 0, 2},
        {"far-out zoom set false", "false", 2, KaCameraGameplay::kKeyZoomOut, 0, 2},
        {"far-out zoom lets 2 go to 1", "true", 2, KaCameraGameplay::kKeyZoomOut, 0, 1},
        {"far-out zoom stops at 0", "true", 0, KaCameraGameplay::kKeyZoomOut, 0, 0},
        {"equals at 7 stays", nullptr, 7, KaCameraGameplay::kKeyZoomIn, 0, 7},
        {"equals steps in", nullptr, 4, KaCameraGameplay::kKeyZoomIn, 0, 5},
        {"wheel up zooms in", nullptr, 4, 0, 120, 5},
        {"wheel down zooms out", nullptr, 4, 0, -1, 3},
    };
    // The event itself holds nothing of use; the amount travels in the packet. Its presence is
    // what makes a wheel value count.
    const OIS::MouseEvent mouse(nullptr, OIS::MouseState());
    for (const Case& c : cases) {
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        if (c.farOut) SetKey("bAllowFarOutZoom", c.farOut);
        cam.bZoomInputEnabled = true;
        cam.iZoomLevel = c.from;
        Packet p;
        p.iKeyDown = c.key;
        p.iMouseWheel = c.wheel;
        if (c.key == 0) p.pMouseEvent = &mouse;
        cam.HandleInput(p);
        EXPECT_EQ(cam.iZoomLevel, c.to) << c.what;
        // Without zoom input nothing changes.
        cam.bZoomInputEnabled = false;
        cam.HandleInput(p);
        EXPECT_EQ(cam.iZoomLevel, c.to) << c.what;
    }
    // A wheel value without a mouse event is no wheel.
    cam.bZoomInputEnabled = true;
    cam.iZoomLevel = 4;
    Packet p;
    p.iMouseWheel = 1;
    cam.HandleInput(p);
    EXPECT_EQ(cam.iZoomLevel, 4);
}

TEST_F(CameraGameplay, SetZoomLevelClampsBothWays) {
    // The limits hold for direct calls too, not just for keys: 2 to 7 by default, and down to 0
    // once the setting allows far-out zoom.
    cam.SetZoomLevel(-3);
    EXPECT_EQ(cam.iZoomLevel, 2);
    cam.SetZoomLevel(11);
    EXPECT_EQ(cam.iZoomLevel, 7);
    SetKey("bAllowFarOutZoom", "true");
    EXPECT_TRUE(KaCameraGameplay::IsFarOutZoomAllowed());
    cam.SetZoomLevel(-3);
    EXPECT_EQ(cam.iZoomLevel, 0);
}

TEST_F(CameraGameplay, LevelSetsTheTargetAndTheZoomEasesOntoItExactly) {
    cam.SetZoomLevel(4);
    cam.Update(0.05f);
    EXPECT_FLOAT_EQ(cam.fTargetZoom, 0.35f);
    // Half the way in the first 0.05 s frame.
    EXPECT_FLOAT_EQ(cam.fZoom, 1.0f + (0.35f - 1.0f) * 0.5f);
    EXPECT_EQ(g_fKaGlobalZoom, cam.fZoom);
    // The gap of 0.65 halves each frame, which alone would only come close to the target. The loop
    // therefore also shows that the camera snaps onto it, and the limit of 20 keeps a failure from
    // hanging.
    for (int i = 0; i < 20 && cam.fZoom != cam.fTargetZoom; ++i) cam.Update(0.05f);
    EXPECT_EQ(cam.fZoom, 0.35f);
    EXPECT_EQ(g_fKaGlobalZoom, 0.35f);
    // A long frame lands at once; a target set from outside (the console) is followed too.
    cam.fTargetZoom = 0.6f;
    cam.Update(0.5f);
    EXPECT_EQ(cam.fZoom, 0.6f);
    // The level only resets the target when it changes.
    cam.Update(kFrame);
    // The level is still 4, so its 0.35 must not overwrite the target set from outside.
    EXPECT_EQ(cam.fTargetZoom, 0.6f);
}

TEST_F(CameraGameplay, ApplyZoomScalesEveryVisibleActor) {
    // Records each SetScale call, so the test sees which actors the zoom reached and with what
    // value.
    struct Piece : KaActorVisible {
        std::vector<eng::Vec2>* scales;
        explicit Piece(std::vector<eng::Vec2>* s) : scales(s) {}
        void SetScale(const eng::Vec2& s) override { scales->push_back(s); }
    };
    std::vector<eng::Vec2> scales;
    KaActorManager::CreateInstance();
    for (int i = 0; i < 3; ++i) {
        // The middle actor is a plain KaActor without a scale; it must be passed over, which
        // leaves two recorded calls out of three actors.
        KaActor* a = i == 1 ? new KaActor() : new Piece(&scales);
        a->Init(nullptr);
        g_pKaActorManager->AddActor(a);
    }
    cam.ApplyZoom(0.45f);
    // Deletes the pieces before the ASSERT, which could leave the function early. The vector was
    // declared before them and outlives them.
    KaActorManager::DeleteInstance();
    EXPECT_EQ(g_fKaGlobalZoom, 0.45f);
    EXPECT_EQ(cam.fZoom, 0.45f);
    ASSERT_EQ(scales.size(), 2u);
    for (const eng::Vec2& s : scales) {
        EXPECT_EQ(s.x, 0.45f);
        EXPECT_EQ(s.y, 0.45f);
    }
}

TEST_F(CameraGameplay, DragMovesTheBoardWithTheFingerThroughZoomAndScreenScale) {
    // The screen scale of 2 times 0.25 makes half a pixel per world unit. The finger's 30 pixels
    // to the right thus take the camera from 300 to 240, and its 20 down take it from 400 to 440,
    // since screen y points down and world y up.
    cam.ApplyZoom(0.25f);  // one pixel is two world units
    Place(300.0f, 400.0f);
    Fingers f({eng::Vec2(500.0f, 500.0f)});
    Began(f);
    EXPECT_TRUE(cam.bTouching);
    // Leftover speed that the drag has to stop.
    cam.fVelocityX = 9.0f;
    f.Move({eng::Vec2(530.0f, 520.0f)}, 1);  // right and down
    Moved(f);
    EXPECT_FLOAT_EQ(cam.fPositionX, 240.0f);
    EXPECT_FLOAT_EQ(cam.fPositionY, 440.0f);
    EXPECT_FLOAT_EQ(cam.fLastDragStepX, -60.0f);
    EXPECT_FLOAT_EQ(cam.fLastDragStepY, 40.0f);
    EXPECT_EQ(cam.fVelocityX, 0.0f);
    Ended(f);
    EXPECT_FALSE(cam.bTouching);
    // On release the last drag step becomes the velocity, in world units per frame.
    EXPECT_FLOAT_EQ(cam.fVelocityX, -60.0f);
    EXPECT_FLOAT_EQ(cam.fVelocityY, 40.0f);

    // At a zero zoom (the console can ask for one) a drag leaves the camera where it is.
    cam.ApplyZoom(0.0f);
    Fingers g({eng::Vec2(500.0f, 500.0f)});
    // Turning pixels into world units divides by the zoom, so zero needs its own way out, or the
    // position would no longer be a finite number.
    g.Move({eng::Vec2(530.0f, 520.0f)}, 1);
    Moved(g);
    EXPECT_FLOAT_EQ(cam.fPositionX, 240.0f);
    EXPECT_FLOAT_EQ(cam.fPositionY, 440.0f);
}

TEST_F(CameraGameplay, InertiaStartsOnlyAboveFiveUnitsAndIsAppliedPerFrame) {
    UnitZoom();
    Place(800.0f, 700.0f);
    // The length of (-3, 4) is exactly 5, which must not start the inertia; 5.01 in the next flick
    // must.
    Flick(eng::Vec2(500.0f, 500.0f), eng::Vec2(-3.0f, 4.0f));  // exactly 5 long
    EXPECT_EQ(cam.fVelocityX, 0.0f);
    EXPECT_EQ(cam.fVelocityY, 0.0f);
    Flick(eng::Vec2(500.0f, 500.0f), eng::Vec2(0.0f, 5.01f));
    EXPECT_NEAR(cam.fVelocityY, 5.01f, 1e-4f);
    // A press stops the inertia.
    Fingers f({eng::Vec2(10.0f, 10.0f)});
    Began(f);
    EXPECT_EQ(cam.fVelocityY, 0.0f);
    Ended(f);

    // The step is the velocity per frame, whatever the frame time; only the damping uses dt.
    for (float dt : {kFrame, 0.1f}) {
        Place(800.0f, 700.0f);
        cam.fVelocityX = 20.0f;
        cam.fVelocityY = 0.0f;
        // The damping comes before the step. For 1/60 s the velocity drops from 20 to 19.7, for
        // 0.1 s to 18.2, and the camera then moves by that whole amount in either case.
        const float v = 20.0f - 20.0f * (0.9f * dt);
        cam.Update(dt);
        EXPECT_FLOAT_EQ(cam.fVelocityX, v) << dt;
        EXPECT_FLOAT_EQ(cam.fPositionX, 800.0f + v) << dt;
        EXPECT_EQ(cam.fPositionY, 700.0f);
    }
}

TEST_F(CameraGameplay, InertiaIsCappedByThePanSpeedSetting) {
    UnitZoom();
    struct Case {
        float factor, vx, vy, speedAfterCap;
    };
    // The cap is 50 times the factor. With 0.5 a speed of 80 becomes 25, speeds at or below the
    // cap stay, and a factor of 0 stops the camera altogether.
    const Case cases[] = {{1.0f, 30.0f, 40.0f, 50.0f}, {0.5f, 80.0f, 0.0f, 25.0f},
                          {1.0f, 30.0f, 0.0f, 30.0f}, {0.0f, 30.0f, 40.0f, 0.0f}};
    for (const Case& c : cases) {
        Place(800.0f, 700.0f);
        cam.fPanSpeedFactor = c.factor;
        cam.fVelocityX = c.vx;
        cam.fVelocityY = c.vy;
        cam.Update(kFrame);
        const float speed = std::hypot(cam.fVelocityX, cam.fVelocityY);
        // Damping follows the cap: 25 * 0.985 = 24.625 at this frame time.
        EXPECT_NEAR(speed, c.speedAfterCap * (1.0f - 0.9f * kFrame), 1e-4f) << c.factor;
        // The distance moved must equal the damped speed. The start point (800, 700) lies away
        // from the boards, so no pull adds to it.
        EXPECT_NEAR(std::hypot(cam.fPositionX - 800.0f, cam.fPositionY - 700.0f), speed, 1e-3f);
    }
}

TEST_F(CameraGameplay, DragPastTheLimitIsClampedOnTheNextFrame) {
    UnitZoom();
    Place(1990.0f, -1995.0f);
    Fingers f({eng::Vec2(500.0f, 500.0f)});
    Began(f);
    f.Move({eng::Vec2(470.0f, 480.0f)}, 1);
    Moved(f);
    // The drag itself may pass the limit of 2000; only the frame after it brings the camera back,
    // even with the finger still down.
    EXPECT_FLOAT_EQ(cam.fPositionX, 2020.0f);
    EXPECT_FLOAT_EQ(cam.fPositionY, -2015.0f);
    cam.Update(kFrame);
    EXPECT_EQ(cam.fPositionX, 2000.0f);
    EXPECT_EQ(cam.fPositionY, -2000.0f);
}

TEST_F(CameraGameplay, ReleasedNearABoardTheCameraIsDrawnOntoItExactly) {
    UnitZoom();
    Place(1880.0f, 0.0f);
    cam.fVelocityX = -20.0f;  // pointing away
    cam.Update(kFrame);
    // Just the pull shows in the result: the 20 units of velocity away from the board are not
    // added.
    EXPECT_FLOAT_EQ(cam.fPositionX, 1880.0f + 500.0f * kFrame);
    int frames = 1;
    // Compares without tolerance, since the pull must end on the board's point itself. The frame
    // limit ends the loop if it never does.
    while (cam.fPositionX != 1930.0f && frames < 20) {
        cam.Update(kFrame);
        ++frames;
    }
    EXPECT_EQ(cam.fPositionX, 1930.0f);
    EXPECT_EQ(cam.fPositionY, 0.0f);
    EXPECT_EQ(frames, 6);  // 50 units at 8.33 a frame

    // The home point pulls too; a held finger is never pulled.
    cam.fHomeX = 0.0f;
    // The home point is now (0, -30), 70 units below the camera, which is near enough to be
    // pulled.
    cam.fHomeY = -30.0f;
    cam.fVelocityX = 0.0f;
    Place(0.0f, 40.0f);
    cam.Update(kFrame);
    EXPECT_FLOAT_EQ(cam.fPositionY, 40.0f - 500.0f * kFrame);
    cam.bTouching = true;
    Place(0.0f, 40.0f);
    cam.Update(kFrame);
    EXPECT_EQ(cam.fPositionY, 40.0f);
    // Outside the radius nothing pulls.
    cam.bTouching = false;
    Place(1829.0f, 0.0f);
    // 1829 is 101 units from the board at 1930, just too far for the pull.
    cam.Update(kFrame);
    EXPECT_EQ(cam.fPositionX, 1829.0f);
}

TEST_F(CameraGameplay, EdgePanDirectionFollowsTheFingerAndUsesTheWidthFactor) {
    // Margin 100 x 1.5 = 150 pixels; the window is 1536 square.
    struct Case {
        const char* what;
        eng::Vec2 at;
        float dx, dy;
    };
    // A diagonal is scaled to length 1, so a corner pans no faster than an edge. The top of the
    // screen gives a positive y because world y points up.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"top-left corner", {20.0f, 20.0f}, -d, d},
        {"bottom-right corner", {1530.0f, 1500.0f}, d, -d},
        {"left edge", {140.0f, 700.0f}, -1.0f, 0.0f},
        {"inside the width margin but not a 200-pixel one", {170.0f, 700.0f}, 0.0f, 0.0f},
        {"top edge", {700.0f, 100.0f}, 0.0f, 1.0f},
        {"centre", {768.0f, 768.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Set for each case, so that every finger position is tried in the same mode.
        cam.SetMode(KaCameraGameplay::kModeEdgePan);
        Place(0.0f, 500.0f);
        Fingers f({eng::Vec2(768.0f, 768.0f)});
        f.Move({c.at}, 1);
        Moved(f);
        EXPECT_NEAR(cam.fEdgePanX, c.dx, 1e-6f) << c.what;
        EXPECT_NEAR(cam.fEdgePanY, c.dy, 1e-6f) << c.what;
        EXPECT_EQ(cam.fPositionX, 0.0f) << "edge pan does not drag: " << c.what;
        cam.Update(0.1f);
        // A full direction of 1 moves 100 units in 0.1 s, and a corner about 70.7 on each axis.
        EXPECT_NEAR(cam.fPositionX, c.dx * 100.0f, 1e-3f) << c.what;
        EXPECT_NEAR(cam.fPositionY, 500.0f + c.dy * 100.0f, 1e-3f) << c.what;
    }
    // A resting finger keeps the last direction; the limits hold; the zoom does not ease.
    Fingers f({eng::Vec2(768.0f, 768.0f)});
    f.Move({eng::Vec2(10.0f, 10.0f)}, 1);
    Moved(f);
    cam.fTargetZoom = 0.3f;
    const float zoom = cam.fZoom;
    // No new touch arrives in these 4 seconds. At about 707 units a second per axis the camera
    // would go some 2800 units, so it meets both limits.
    for (int i = 0; i < 40; ++i) cam.Update(0.1f);
    EXPECT_EQ(cam.fPositionX, -2000.0f);
    EXPECT_EQ(cam.fPositionY, 2000.0f);
    // The target of 0.3 set above waits, because the zoom does not ease in this mode.
    EXPECT_EQ(cam.fZoom, zoom);
}

TEST_F(CameraGameplay, PinchZoomsWithinItsLimitsAndLeavesTheLevelAlone) {
    cam.SetZoomLevel(4);
    // One long frame lands on the level's 0.35, which gives the ratios below a fixed start.
    cam.Update(1.0f);
    ASSERT_EQ(cam.fZoom, 0.35f);
    cam.bZoomInputEnabled = true;

    Fingers f({eng::Vec2(700.0f, 700.0f), eng::Vec2(800.0f, 700.0f)});
    f.Move({eng::Vec2(700.0f, 700.0f), eng::Vec2(800.0f, 700.0f)}, 2);
    // The first packet with two fingers only opens the pinch: it keeps the current zoom and the
    // distance of 100 pixels as the start.
    Moved(f);
    EXPECT_EQ(cam.GetMode(), KaCameraGameplay::kModePinch);
    EXPECT_EQ(cam.fPinchStartZoom, 0.35f);

    // 1.5 times apart: 0.525, at once, without easing.
    f.Move({eng::Vec2(675.0f, 700.0f), eng::Vec2(825.0f, 700.0f)}, 2);
    // The zoom is the start zoom times the ratio of distances, 0.35 * 150 / 100 = 0.525. It always
    // refers to the start and not to the last packet. The target follows, so nothing eases back
    // later.
    Moved(f);
    EXPECT_FLOAT_EQ(cam.fZoom, 0.525f);
    EXPECT_FLOAT_EQ(cam.fTargetZoom, 0.525f);
    EXPECT_FLOAT_EQ(g_fKaGlobalZoom, 0.525f);
    // Far apart: 0.8 would be asked, 0.65 given; close together: the low limit.
    f.Move({eng::Vec2(650.0f, 700.0f), eng::Vec2(878.6f, 700.0f)}, 2);
    // 228.6 / 100 * 0.35 is about 0.8, above the upper limit of 0.65.
    Moved(f);
    EXPECT_EQ(cam.fZoom, 0.65f);
    // 10 / 100 * 0.35 = 0.035, raised to the lower limit of 0.2.
    f.Move({eng::Vec2(700.0f, 700.0f), eng::Vec2(710.0f, 700.0f)}, 2);
    Moved(f);
    EXPECT_EQ(cam.fZoom, 0.2f);
    EXPECT_EQ(cam.iZoomLevel, 4);

    // One finger ends the pinch; the next key continues from the old level.
    f.Move({eng::Vec2(700.0f, 700.0f)}, 1);
    Moved(f);
    EXPECT_EQ(cam.GetMode(), KaCameraGameplay::kModeFree);
    EXPECT_EQ(cam.fPinchStartZoom, -1.0f);
    // The pinch left the level at 4, so the key goes to 5, whose zoom is 0.45, and not to a level
    // near the pinched 0.2.
    Key(KaCameraGameplay::kKeyZoomIn);
    EXPECT_EQ(cam.iZoomLevel, 5);
    cam.Update(1.0f);
    EXPECT_EQ(cam.fZoom, 0.45f);
}

TEST_F(CameraGameplay, PinchNeedsZoomInputAndFingersThatStartApart) {
    UnitZoom();
    Fingers f({eng::Vec2(700.0f, 700.0f), eng::Vec2(700.0f, 700.0f)});
    f.Move({eng::Vec2(700.0f, 700.0f), eng::Vec2(700.0f, 700.0f)}, 2);
    // Two fingers alone do not open a pinch while zoom input is off.
    Moved(f);
    EXPECT_EQ(cam.GetMode(), KaCameraGameplay::kModeFree);

    cam.bZoomInputEnabled = true;
    Moved(f);
    ASSERT_EQ(cam.GetMode(), KaCameraGameplay::kModePinch);
    // The fingers started on one point, so the start distance is 0 and no ratio exists. The zoom
    // has to stay at 0.5, and no NaN may get into the target, from where it would spread to the
    // zoom.
    f.Move({eng::Vec2(700.0f, 700.0f), eng::Vec2(760.0f, 700.0f)}, 2);
    Moved(f);
    EXPECT_EQ(cam.fZoom, 0.5f);
    EXPECT_FALSE(std::isnan(cam.fTargetZoom));
    // Zoom input switched off mid-pinch ends it.
    cam.bZoomInputEnabled = false;
    Moved(f);
    EXPECT_EQ(cam.GetMode(), KaCameraGameplay::kModeFree);
    EXPECT_EQ(cam.fZoom, 0.5f);
}

TEST_F(CameraGameplay, FlyToABoardTakesTwelveFramesAndEndsExactly) {
    // The flight covers about 1930 units, and its last step must end on the target without
    // overshooting it.
    UnitZoom();
    Place(0.0f, -30.0f);
    // A velocity that the flight has to leave alone, neither using nor damping it.
    cam.fVelocityX = 7.0f;
    cam.FlyTo(1930.0f, 0.0f);
    int frames = 0;
    // The limit of 100 frames stops the loop if the camera never arrives.
    while (cam.GetMode() == KaCameraGameplay::kModeFlyTo && frames < 100) {
        cam.Update(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(cam.fPositionX, 1930.0f);
    EXPECT_EQ(cam.fPositionY, 0.0f);
    // The velocity did not decay during the flight.
    EXPECT_EQ(cam.fVelocityX, 7.0f);
    // Already there: arrives on the first frame.
    cam.FlyTo(1930.0f, 0.0f);
    // A distance of zero must count as arrived, without a direction being worked out from it.
    cam.Update(kFrame);
    EXPECT_EQ(cam.GetMode(), KaCameraGameplay::kModeFree);
    // No limits apply to a fly-to (the next free frame clamps again).
    cam.FlyTo(2500.0f, 0.0f);
    for (int i = 0; i < 10 && cam.GetMode() == KaCameraGameplay::kModeFlyTo; ++i) cam.Update(kFrame);
    EXPECT_EQ(cam.fPositionX, 2500.0f);
    cam.Update(kFrame);
    // Back in free mode, the ordinary limit of 2000 takes hold in the first frame.
    EXPECT_EQ(cam.fPositionX, 2000.0f);
}

// Each seat's home view shows its whole pool at the start zoom, at the shipped size and a wide
// one: clear of the edge band where a held worker pans the view, of the log over the top and of
// the player bar along the bottom.
TEST(SeatHomePoint, ShowsTheSeatsWholePool) {
    const struct {
        float width, height;
    } windows[] = {{1024.0f, 768.0f}, {1920.0f, 1080.0f}};
    // A worker's half size in world units, and the design bands the log and the bar take.
    constexpr float kHalfWorker = 45.0f, kLogBottom = 274.0f, kBarTop = -290.0f;
    for (const auto& w : windows)
        for (int seat = 1; seat <= 5; ++seat) {
            const eng::Vec2 home = KaCameraGameplay::GetSeatHomePoint(seat);
            const float s = w.height / 768.0f;
            const float margin = KaCameraGameplay::kEdgePanMargin * w.width / 1024.0f;
            for (int kind = 0; kind < 3; ++kind)
                for (int k = 0; k < 5; ++k) {
                    const eng::Vec2 p = KaActorVisibleWorker::GetPoolPosition(seat, kind, k);
                    const float x = w.width / 2 + (p.x - home.x) * KaCameraGameplay::kStartZoom * s;
                    const float halfX = kHalfWorker * KaCameraGameplay::kStartZoom * s;
                    const float dy = (p.y - home.y) * KaCameraGameplay::kStartZoom;
                    const float halfY = kHalfWorker * KaCameraGameplay::kStartZoom;
                    EXPECT_GT(x - halfX, margin) << w.width << " seat " << seat << " kind " << kind << " #" << k;
                    EXPECT_LT(x + halfX, w.width - margin) << w.width << " seat " << seat << " kind " << kind << " #" << k;
                    EXPECT_LT(dy + halfY, kLogBottom) << w.width << " seat " << seat << " kind " << kind;
                    EXPECT_GT(dy - halfY, kBarTop) << w.width << " seat " << seat << " kind " << kind;
                }
        }
    EXPECT_EQ(KaCameraGameplay::GetSeatHomePoint(1).x, KaCameraGameplay::kStartX);
    EXPECT_EQ(KaCameraGameplay::GetSeatHomePoint(1).y, KaCameraGameplay::kStartY);
}

}  // namespace
