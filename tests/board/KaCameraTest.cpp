// The base camera: the world/screen mapping both ways through the global zoom and screen scale.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestSupport.h"
#include "KaCamera.h"
#include "RyString.h"

namespace {

using cameratest::CameraTest;
using cameratest::kH;
using cameratest::kW;

// The tests convert points from world to screen and back through a camera's position and
// g_fKaGlobalZoom, which they write before each conversion. Each table row holds two matching
// points and is run in both directions. Separate cases cover a zoom of zero and the base camera's
// type query and name hash.
struct MapCase {
    const char* what;
    float camX, camY, zoom;
    eng::Vec2 world, screen;
};

// Screen scale 2 throughout; the window centre is (768, 768).
const MapCase kMap[] = {
    {"the camera position is the window centre", 100.0f, -50.0f, 0.5f, {100.0f, -50.0f},
     {768.0f, 768.0f}},
    {"offsets scale by zoom x screen scale", 100.0f, -50.0f, 0.5f, {300.0f, 50.0f},
     {968.0f, 868.0f}},
    {"world y up is screen y up", 0.0f, 0.0f, 0.25f, {-400.0f, -200.0f}, {568.0f, 668.0f}},
    {"a far-out zoom", 1930.0f, 0.0f, 0.1f, {0.0f, -1400.0f}, {382.0f, 488.0f}},
};

TEST_F(CameraTest, WorldToScreenAndBackFollowZoomAndScreenScale) {
    for (const MapCase& c : kMap) {
        KaCamera cam;
        cam.fPositionX = c.camX;
        cam.fPositionY = c.camY;
        g_fKaGlobalZoom = c.zoom;
        // At zoom 0.5 and screen scale 2 the factor is 1: world (300, 50) less the camera (100,
        // -50) is (200, 100), which lands at (968, 868).
        const eng::Vec2 s = cam.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.what;
        const eng::Vec2 w = cam.ScreenToWorld(c.screen);
        // The way back divides by zoom x screen scale, which magnifies rounding, 5 times at zoom
        // 0.1, hence the wider tolerance.
        EXPECT_NEAR(w.x, c.world.x, 1e-2f) << c.what;
        EXPECT_NEAR(w.y, c.world.y, 1e-2f) << c.what;
    }
}

TEST_F(CameraTest, ScreenToWorldAtZeroZoomStaysFinite) {
    KaCamera cam;
    cam.fPositionX = 12.0f;
    cam.fPositionY = -7.0f;
    g_fKaGlobalZoom = 0.0f;
    // A plain division by the zero zoom would give infinity or NaN. The answer must be exactly the
    // camera's position.
    const eng::Vec2 w = cam.ScreenToWorld(eng::Vec2(kW, kH));
    EXPECT_EQ(w.x, 12.0f);
    EXPECT_EQ(w.y, -7.0f);
}

TEST_F(CameraTest, BaseIsNoGameplayCameraAndNameCarriesItsHash) {
    KaCamera cam;
    EXPECT_EQ(cam.AsCameraGameplay(), nullptr);
    cam.SetName("Gameplay");
    EXPECT_STREQ(cam.GetName(), "Gameplay");
    EXPECT_EQ(cam.hName, RyHashString("Gameplay"));
}

}  // namespace
