// What the front-end states share: one layer, made on the first update and added to the running
// scene, taken away when the state is left.
#pragma once

#include "Director.h"
#include "KaFsmState.h"
#include "Scene.h"

template <class Layer>
class KaFsmLayerState : public KaFsmState
{
public:
    // The layer the state shows (null until its first update, and after it was left).
    Layer* GetLayer() const { return m_pLayer; }

protected:
    // The layer: made by the state's factory, retained and added to the running scene on the
    // first call.
    Layer* EnsureLayer(Layer* (*factory)())
    {
        if (m_pLayer == nullptr)
        {
            m_pLayer = factory();
            if (m_pLayer != nullptr)
            {
                m_pLayer->retain();
                if (eng::Scene* scene = eng::Director::instance().getRunningScene())
                    scene->addChild(m_pLayer);
            }
        }
        return m_pLayer;
    }
    // Removes the layer from its parent with clean-up and releases it.
    void DropLayer()
    {
        if (m_pLayer == nullptr)
            return;
        m_pLayer->removeFromParentAndCleanup(true);
        m_pLayer->release();
        m_pLayer = nullptr;
    }

    Layer* m_pLayer = nullptr;
};
