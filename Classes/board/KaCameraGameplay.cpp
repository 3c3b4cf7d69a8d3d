// The gameplay camera's input handling and per-frame motion.
#include "KaCameraGameplay.h"

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaConfigManager.h"
#include "KaUtils.h"
#include "RyList.h"
#include "Touch.h"

// Turns board input into camera motion in two stages. HandleInput moves the camera directly for a
// drag or pinch, but otherwise only records a velocity, an edge direction or a zoom level. Update
// then acts on these each frame according to iMode, easing fZoom toward fTargetZoom and moving the
// position. Zoom changes go through ApplyZoom, which keeps the global zoom and the actors' scales
// in step with the camera.
KaCameraGameplay::ConsoleOpenFn KaCameraGameplay::s_pConsoleOpen = nullptr;

// Indexed by iZoomLevel and kept ascending, as ZoomIn just adds one. Entry 4 must equal
// kStartZoom, because GoHomeTo sets that level and that zoom together.
const float KaCameraGameplay::kZoomLevels[kZoomLevelCount] = {0.10f, 0.17f, 0.20f, 0.25f,
                                                              0.35f, 0.45f, 0.55f, 0.65f};

const eng::Vec2 KaCameraGameplay::kSeatSnapPoints[kSeatSnapPointCount] = {
    eng::Vec2(0.0f, -1400.0f), eng::Vec2(-1930.0f, 0.0f), eng::Vec2(-1745.0f, 1400.0f),
    eng::Vec2(1745.0f, 1400.0f), eng::Vec2(1930.0f, 0.0f)};

namespace
{
float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// Dragging and flying do not clamp by themselves; a dragged position is brought back within 2000
// by the next UpdateFree.
float ClampPosition(float v)
{
    return std::clamp(v, -KaCameraGameplay::kPositionLimit, KaCameraGameplay::kPositionLimit);
}

// Null past the end of the list. Callers check the count first, since they dereference the result.
eng::Touch* TouchAt(RyList* touches, int index)
{
    RyList::Node* n = touches->First();
    for (int i = 0; i < index && n != touches->End(); ++i)
        n = n->pNext;
    return n == touches->End() ? nullptr : static_cast<eng::Touch*>(n->pItem);
}

float Distance(const eng::Vec2& a, const eng::Vec2& b)
{
    return Length(a.x - b.x, a.y - b.y);
}
} // namespace

void KaCameraGameplay::Init()
{
    fPanSpeedFactor = g_pKaConfigManager != nullptr
                          ? g_pKaConfigManager->GetFloat("fVelocityPanMaxSpeedPercent", 1.0f)
                          : 1.0f;
    // A word that is no number would leave the inertia without a cap.
    if (!std::isfinite(fPanSpeedFactor))
        fPanSpeedFactor = 1.0f;
    fDamping = kDamping;
}

bool KaCameraGameplay::IsFarOutZoomAllowed()
{
    return g_pKaConfigManager != nullptr && g_pKaConfigManager->GetBool("bAllowFarOutZoom", false);
}

// Stores the level only; the next Update turns it into a target zoom. From the initial -1, ZoomIn
// asks for 0 and gets 2 unless far-out zoom is allowed.
void KaCameraGameplay::SetZoomLevel(int level)
{
    const int lowest = IsFarOutZoomAllowed() ? 0 : kMinNearZoomLevel;
    iZoomLevel = std::clamp(level, lowest, kZoomLevelCount - 1);
}

// Leaves fTargetZoom alone, so a caller that wants the zoom to stay must set the target too, or
// EaseZoom pulls it back.
void KaCameraGameplay::ApplyZoom(float zoom)
{
    fZoom = zoom;
    g_fKaGlobalZoom = zoom;
    if (g_pKaActorManager == nullptr)
        return;
    const RyList& actors = g_pKaActorManager->GetActors();
    for (RyList::Node* n = actors.First(); n != actors.End(); n = n->pNext)
    {
        // The manager's list also holds actors that are not visible ones; those answer null.
        KaActorVisible* visible = static_cast<KaActor*>(n->pItem)->AsActorVisible();
        if (visible != nullptr)
            visible->SetScale(eng::Vec2(zoom, zoom));
    }
}

eng::Vec2 KaCameraGameplay::GetSeatHomePoint(int seat)
{
    // Pools of the side seats stand just outside the main board's edge: the view keeps them
    // clear of the window's edge (where a drag pans) and of the log over the top.
    switch (seat)
    {
    case 2:
        return eng::Vec2(-300.0f, kStartY);
    case 3:
        return eng::Vec2(-300.0f, 1000.0f);
    case 4:
        return eng::Vec2(300.0f, 1000.0f);
    case 5:
        return eng::Vec2(300.0f, kStartY);
    default:
        return eng::Vec2(kStartX, kStartY);
    }
}

void KaCameraGameplay::GoHomeTo(float x, float y)
{
    fHomeX = x;
    fHomeY = y;
    FlyTo(x, y);
    SetZoomLevel(kStartZoomLevel);
    // Set directly because a pinch changes the target but not the level: pinched to 0.6 at level
    // 4, SetZoomLevel(4) is no change and Update would keep 0.6.
    fTargetZoom = kStartZoom;
}

// Touch moves are ignored in this mode, so a drag cannot steer the camera until it has landed.
void KaCameraGameplay::FlyTo(float x, float y)
{
    fFlyToX = x;
    fFlyToY = y;
    iMode = kModeFlyTo;
}

// ---------------------------------------------------------------------------------------------
// Input

void KaCameraGameplay::HandleInput(const KaInputDispatcher::InputPacket& packet)
{
    if (bZoomInputEnabled)
        HandleZoomInput(packet);

    if (packet.pTouchesBegan != nullptr)
    {
        // A new touch stops the coasting, and clearing the last step keeps a plain tap from
        // repeating the previous drag's fling.
        fLastDragStepX = fLastDragStepY = 0.0f;
        fVelocityX = fVelocityY = 0.0f;
        bTouching = true;
    }
    else if (packet.pTouchesEnded != nullptr)
    {
        // The last drag step becomes the per-frame velocity only above 5 world units: a step of
        // (3, 4) has length 5 and does not coast.
        if (Length(fLastDragStepX, fLastDragStepY) > kInertiaThreshold)
        {
            fVelocityX = fLastDragStepX;
            fVelocityY = fLastDragStepY;
        }
        bTouching = false;
    }
    else if (packet.pTouchesMoved != nullptr)
    {
        HandleTouchesMoved(packet.pTouchesMoved);
    }
}

void KaCameraGameplay::HandleZoomInput(const KaInputDispatcher::InputPacket& packet)
{
    if (packet.iKeyDown == kKeyZoomIn)
        ZoomIn();
    else if (packet.iKeyDown == kKeyZoomOut)
        ZoomOut();
    if (packet.pMouseEvent != nullptr)
    {
        // Only the sign counts: one level per wheel event, however far it turned.
        if (packet.iMouseWheel > 0)
            ZoomIn();
        else if (packet.iMouseWheel < 0)
            ZoomOut();
    }
}

void KaCameraGameplay::HandleTouchesMoved(RyList* touches)
{
    const int count = touches->GetCount();
    switch (iMode)
    {
    case kModeFree:
        if (count >= 1)
            DragByTouch(*TouchAt(touches, 0));
        if (count >= 2 && bZoomInputEnabled)
        {
            // The zoom and both touch points at this moment are the baseline that UpdatePinch
            // measures against.
            fPinchStartZoom = fZoom;
            vPinchStart1 = TouchAt(touches, 0)->getLocationInView();
            vPinchStart2 = TouchAt(touches, 1)->getLocationInView();
            iMode = kModePinch;
        }
        break;
    case kModePinch:
        // The first finger goes on dragging, so the board follows it while the zoom changes.
        if (count >= 1)
            DragByTouch(*TouchAt(touches, 0));
        UpdatePinch(touches);
        break;
    case kModeEdgePan:
        if (count >= 1)
            UpdateEdgePanDirection(*TouchAt(touches, 0));
        break;
    default:
        break;
    }
}

void KaCameraGameplay::UpdatePinch(RyList* touches)
{
    const int count = touches->GetCount();
    if (count >= 2 && fPinchStartZoom != -1.0f && bZoomInputEnabled)
    {
        const float startDistance = Distance(vPinchStart1, vPinchStart2);
        // Two fingers that began on one point give no ratio; the zoom waits for them to part.
        if (startDistance > 0.0f)
        {
            const float now = Distance(TouchAt(touches, 0)->getLocationInView(),
                                       TouchAt(touches, 1)->getLocationInView());
            // The ratio is taken from the baseline, not the last move, so errors do not add up.
            // From zoom 0.35, fingers going from 200 to 300 pixels apart give 0.525; at 400 the
            // result 0.7 is cut to 0.65.
            const float z =
                std::clamp(fPinchStartZoom * now / startDistance, kPinchZoomMin, kPinchZoomMax);
            // Target and zoom are set alike, so EaseZoom has nothing to do and the pinch takes
            // effect at once.
            fTargetZoom = z;
            ApplyZoom(z);
        }
    }
    // Back to one finger, the mode returns to free dragging; a second finger then starts a new
    // pinch with a new baseline.
    if (count == 1 || !bZoomInputEnabled)
    {
        fPinchStartZoom = -1.0f;
        vPinchStart1 = eng::Vec2();
        vPinchStart2 = eng::Vec2();
        iMode = kModeFree;
    }
}

// Only sets a direction; Update moves the camera by it every frame, so a finger held still at the
// edge keeps panning. Away from all edges the direction is zero and the pan stops.
void KaCameraGameplay::UpdateEdgePanDirection(const eng::Touch& touch)
{
    const eng::Vec2 p = touch.getLocationInView();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float m = kEdgePanMargin * KaUtils::GetScaleX();
    float x = 0.0f;
    float y = 0.0f;
    if (p.x < m)
        x = -1.0f;
    else if (p.x > win.width - m)
        x = 1.0f;
    // View y grows downward: the top edge pans toward world +y.
    if (p.y < m)
        y = 1.0f;
    else if (p.y > win.height - m)
        y = -1.0f;
    // Normalised so that a corner pans no faster than an edge: (1, 1) becomes about (0.71, 0.71).
    const float len = Length(x, y);
    fEdgePanX = len > 0.0f ? x / len : 0.0f;
    fEdgePanY = len > 0.0f ? y / len : 0.0f;
}

void KaCameraGameplay::DragByTouch(const eng::Touch& touch)
{
    const float g = g_fKaGlobalZoom;
    const float s = KaUtils::GetScaleY();
    // A zero factor would throw the camera to infinity.
    if (g == 0.0f || s == 0.0f)
        return;
    const eng::Vec2 now = touch.getLocationInView();
    const eng::Vec2 before = touch.getPreviousLocationInView();
    // Pixels become world units, and the camera goes against the finger. At zoom 0.5 and scale 1,
    // 10 pixels to the right move it 20 units left. The y difference is reversed because view y
    // grows downward.
    const float stepX = (before.x - now.x) / g / s;
    const float stepY = (now.y - before.y) / g / s;
    fPositionX += stepX;
    fPositionY += stepY;
    fLastDragStepX = stepX;
    fLastDragStepY = stepY;
    // Otherwise UpdateFree would add leftover inertia on top of the drag.
    fVelocityX = fVelocityY = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Per frame

void KaCameraGameplay::Update(float dt)
{
    // Acts on a change of level only, so a target set by a pinch survives later frames. The level
    // counts as applied even while the console is open, so that change is dropped, not postponed.
    if (iZoomLevel != iAppliedZoomLevel)
    {
        iAppliedZoomLevel = iZoomLevel;
        if (!IsConsoleOpen() && iZoomLevel >= 0 && iZoomLevel < kZoomLevelCount)
            fTargetZoom = kZoomLevels[iZoomLevel];
    }

    switch (iMode)
    {
    case kModeFree:
    case kModePinch:
        EaseZoom(dt);
        UpdateFree(dt);
        break;
    case kModeEdgePan:
        fPositionX = ClampPosition(fPositionX + fEdgePanX * kEdgePanSpeed * dt);
        fPositionY = ClampPosition(fPositionY + fEdgePanY * kEdgePanSpeed * dt);
        break;
    case kModeFlyTo:
        EaseZoom(dt);
        UpdateFlyTo(dt);
        break;
    default:
        break;
    }
}

void KaCameraGameplay::EaseZoom(float dt)
{
    if (fZoom == fTargetZoom)
        return;
    // Covers a share of the remaining gap: from 0.35 to 0.45 with dt 0.02 the share is 0.2, giving
    // 0.37. The clamp stops a long frame from overshooting.
    float z = fZoom + (fTargetZoom - fZoom) * std::clamp(kZoomEaseRate * dt, 0.0f, 1.0f);
    // The steps shrink without quite arriving; the snap makes the equality test above succeed and
    // ends the rescaling of all actors.
    if (std::fabs(fTargetZoom - z) <= kZoomSnapTolerance)
        z = fTargetZoom;
    ApplyZoom(z);
}

void KaCameraGameplay::UpdateFree(float dt)
{
    // Inertia is a per-frame step, capped by the pan speed setting.
    const float maxSpeed = fPanSpeedFactor * kMaxInertiaSpeed;
    const float speed = Length(fVelocityX, fVelocityY);
    if (speed > maxSpeed)
    {
        // Scales both parts alike to keep the direction: (60, 80) against a cap of 50 becomes (30,
        // 40). A cap of zero or less stops the motion.
        const float k = maxSpeed > 0.0f ? maxSpeed / speed : 0.0f;
        fVelocityX *= k;
        fVelocityY *= k;
    }
    fVelocityX -= fVelocityX * (fDamping * dt);
    fVelocityY -= fVelocityY * (fDamping * dt);

    float candX = ClampPosition(fPositionX + fVelocityX);
    float candY = ClampPosition(fPositionY + fVelocityY);

    // The pull toward the snap points waits until the finger is up, so it never fights a drag.
    if (!bTouching)
    {
        const float step = kSnapSpeed * dt;
        // Index -1 stands for the home point. If several points are in reach, the last one wins.
        for (int i = -1; i < kSeatSnapPointCount; ++i)
        {
            const eng::Vec2 point = i < 0 ? eng::Vec2(fHomeX, fHomeY) : kSeatSnapPoints[i];
            const float dx = point.x - fPositionX;
            const float dy = point.y - fPositionY;
            const float dist = Length(dx, dy);
            if (dist >= kSnapRadius)
                continue;
            // Also covers a distance of zero, which keeps the division below from running on it.
            // Within reach the pull replaces the inertia step, so a coasting camera is caught.
            if (step >= dist)
            {
                candX = point.x;
                candY = point.y;
            }
            else
            {
                candX = fPositionX + dx / dist * step;
                candY = fPositionY + dy / dist * step;
            }
        }
    }
    fPositionX = candX;
    fPositionY = candY;
}

void KaCameraGameplay::UpdateFlyTo(float dt)
{
    const float dx = fFlyToX - fPositionX;
    const float dy = fFlyToY - fPositionY;
    const float dist = Length(dx, dy);
    const float step = kFlyToSpeed * dt;
    if (step > dist || dist == 0.0f)
    {
        // Copying the exact target, not adding a last step, lets the equality test below end the
        // flight.
        fPositionX = fFlyToX;
        fPositionY = fFlyToY;
    }
    else
    {
        fPositionX += dx / dist * step;
        fPositionY += dy / dist * step;
    }
    if (fPositionX == fFlyToX && fPositionY == fFlyToY)
        iMode = kModeFree;
}
