// The gameplay camera: drag with per-frame inertia, eight zoom levels, pinch, edge pan while a
// worker is dragged, fly-to, and the pull toward the board centre and the player boards.
#pragma once

#include <cstdint>

#include "KaCamera.h"
#include "KaInputDispatcher.h"

namespace eng
{
class Touch;
}

class KaCameraGameplay : public KaCamera
{
public:
    static constexpr int kModeFree = 0;
    static constexpr int kModePinch = 1;
    static constexpr int kModeEdgePan = 2;
    static constexpr int kModeFlyTo = 3;

    static constexpr int kZoomLevelCount = 8;
    // Target zoom of each zoom level.
    static const float kZoomLevels[kZoomLevelCount];
    // Lowest level without bAllowFarOutZoom.
    static constexpr int kMinNearZoomLevel = 2;
    // Where the game screen opens: the home point, the zoom and its level.
    static constexpr int kStartZoomLevel = 4;
    static constexpr float kStartZoom = 0.35f;
    static constexpr float kStartX = 0.0f;
    static constexpr float kStartY = -30.0f;

    static constexpr float kZoomEaseRate = 10.0f;
    static constexpr float kZoomSnapTolerance = 0.005f;
    static constexpr float kPinchZoomMin = 0.2f;
    static constexpr float kPinchZoomMax = 0.65f;
    static constexpr float kInertiaThreshold = 5.0f;
    // World units per frame at a pan speed factor of 1.
    static constexpr float kMaxInertiaSpeed = 50.0f;
    static constexpr float kPositionLimit = 2000.0f;
    static constexpr float kSnapRadius = 100.0f;
    static constexpr float kSnapSpeed = 500.0f;
    // Pixels at a 1024-wide window.
    static constexpr float kEdgePanMargin = 100.0f;
    static constexpr float kEdgePanSpeed = 1000.0f;
    static constexpr float kFlyToSpeed = 10000.0f;
    static constexpr float kDamping = 0.9f;

    // The home point comes first; then the board positions of seats 1 to 5.
    static constexpr int kSeatSnapPointCount = 5;
    static const eng::Vec2 kSeatSnapPoints[kSeatSnapPointCount];

    // The equals and minus keys of the input library.
    static constexpr int kKeyZoomIn = 13;
    static constexpr int kKeyZoomOut = 12;

    // The home point that shows a seat's worker pool beside the main board at the start zoom:
    // seat 1's pool lies under the board, seats 2 and 5 beside it, 3 and 4 above its corners.
    static eng::Vec2 GetSeatHomePoint(int seat);
    // The home point becomes the point, and the camera flies there at the start zoom (what the
    // reset-view button then returns to).
    void GoHomeTo(float x, float y);

    // Reads the pan speed factor; damping 0.9.
    void Init() override;
    void Update(float dt) override;
    KaCameraGameplay* AsCameraGameplay() override { return this; }

    // Every board event that no window or player guide took; never consumes it.
    void HandleInput(const KaInputDispatcher::InputPacket& packet);
    // Moves the camera so the board follows the touch; the move becomes the last drag step.
    void DragByTouch(const eng::Touch& touch);

    void ZoomIn() { SetZoomLevel(iZoomLevel + 1); }
    void ZoomOut() { SetZoomLevel(iZoomLevel - 1); }
    // Clamped to 2..7 (0..7 with bAllowFarOutZoom).
    void SetZoomLevel(int level);
    // The zoom now: the global zoom factor and every visible actor's scale follow.
    void ApplyZoom(float zoom);
    // bAllowFarOutZoom, read anew each call.
    static bool IsFarOutZoomAllowed();
    // While the developer console is open a new zoom level leaves the target zoom alone; the
    // game screen tells the camera how to ask (null: never open).
    using ConsoleOpenFn = bool (*)();
    static void SetConsoleOpenQuery(ConsoleOpenFn query) { s_pConsoleOpen = query; }
    static bool IsConsoleOpen() { return s_pConsoleOpen != nullptr && s_pConsoleOpen(); }

    void SetMode(int mode) { iMode = mode; }
    int GetMode() const { return iMode; }
    // Mode 3 toward the point.
    void FlyTo(float x, float y);

    float fZoom = 1.0f;
    float fTargetZoom = 1.0f;
    // World units per frame.
    float fVelocityX = 0.0f;
    float fVelocityY = 0.0f;
    // fVelocityPanMaxSpeedPercent.
    float fPanSpeedFactor = 0.0f;
    float fDamping = 0.0f;
    float fLastDragStepX = 0.0f;
    float fLastDragStepY = 0.0f;
    bool bTouching = false;
    std::int32_t iMode = kModeFree;
    float fFlyToX = 0.0f;
    float fFlyToY = 0.0f;
    float fHomeX = 0.0f;
    float fHomeY = 0.0f;
    // A unit vector or zero.
    float fEdgePanX = 0.0f;
    float fEdgePanY = 0.0f;
    std::int32_t iZoomLevel = -1;
    std::int32_t iAppliedZoomLevel = -1;
    eng::Vec2 vPinchStart1;
    eng::Vec2 vPinchStart2;
    // -1 while no pinch runs.
    float fPinchStartZoom = -1.0f;
    bool bZoomInputEnabled = false;

private:
    static ConsoleOpenFn s_pConsoleOpen;

    void HandleZoomInput(const KaInputDispatcher::InputPacket& packet);
    void HandleTouchesMoved(RyList* touches);
    void UpdatePinch(RyList* touches);
    void UpdateEdgePanDirection(const eng::Touch& touch);
    void EaseZoom(float dt);
    void UpdateFree(float dt);
    void UpdateFlyTo(float dt);
};
