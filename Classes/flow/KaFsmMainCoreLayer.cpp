// The in-game core state's transparent layer.
#include "KaFsmMainCoreLayer.h"

#include "Director.h"

// Sets up a transparent layer that carries the developer console with a capped log, then advances
// that console on every update.
bool KaFsmMainCoreLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 0)))
        return false;
    eng::Director::instance().setProjection2D();
    m_Console.Init(this);
    m_Console.GetLog().SetMaxLines(kConsoleLogLines);
    scheduleUpdate();
    return true;
}

void KaFsmMainCoreLayer::update(float dt)
{
    m_Console.Update(dt);
}
