// The in-game core state's transparent layer.
#include "KaFsmMainCoreLayer.h"

#include "Director.h"

bool KaFsmMainCoreLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 0)))
        return false;
    eng::Director::instance().setProjection2D();
    scheduleUpdate();
    return true;
}

void KaFsmMainCoreLayer::update(float dt)
{
    (void)dt;
}
