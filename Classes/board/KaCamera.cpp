// The base camera's world/screen mapping.
#include "KaCamera.h"

#include "Director.h"
#include "KaActorVisible.h"
#include "KaUtils.h"

// Converts between world units and screen pixels around the camera position, which lands at the
// window centre. Both directions use the same product of global zoom and vertical screen scale, so
// they must change together to stay inverses. At zoom 0.35 and scale 1, a point 100 units right of
// the camera shows 35 pixels right of the centre.
eng::Vec2 KaCamera::WorldToScreen(const eng::Vec2& world) const
{
    const eng::Size win = eng::Director::instance().getWinSize();
    const float k = g_fKaGlobalZoom * KaUtils::GetScaleY();
    return eng::Vec2((world.x - fPositionX) * k + win.width / 2.0f,
                     (world.y - fPositionY) * k + win.height / 2.0f);
}

eng::Vec2 KaCamera::ScreenToWorld(const eng::Vec2& screen) const
{
    const float g = g_fKaGlobalZoom;
    const float s = KaUtils::GetScaleY();
    // A zero factor would give infinite world points to every touch.
    if (g == 0.0f || s == 0.0f)
        return eng::Vec2(fPositionX, fPositionY);
    const eng::Size win = eng::Director::instance().getWinSize();
    return eng::Vec2(fPositionX + (screen.x - win.width / 2.0f) / g / s,
                     fPositionY + (screen.y - win.height / 2.0f) / g / s);
}

void KaCamera::SetName(const char* name)
{
    sName.SetCString(name);
    // Cameras are looked up by this hash, so the name should change only through here.
    hName = RyHashString(sName.c_str());
}
