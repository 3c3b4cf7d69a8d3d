// The opaque black layer under every other layer of the run.
#include "KaLoadScreenLayer.h"

#include "Director.h"

KaLoadScreenLayer* KaLoadScreenLayer::create()
{
    return eng::createNode<KaLoadScreenLayer>();
}

bool KaLoadScreenLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 255)))
        return false;
    eng::Director::instance().setProjection2D();
    scheduleUpdate();
    setTouchEnabled(true);
    m_fElapsed = 0.0f;
    return true;
}

void KaLoadScreenLayer::update(float dt)
{
    m_fElapsed += dt;
}
