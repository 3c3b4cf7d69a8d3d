// The life of a setup state's layer: made on the state's first update, torn down when it is left.
#pragma once

#include "Director.h"
#include "Node.h"

namespace KaFsmSetupStateLayer
{
// A new layer of the type, retained and added to the running scene; null when it cannot be made.
template <class Layer> Layer* Make(Layer* (*create)())
{
    Layer* layer = create();
    if (layer == nullptr)
        return nullptr;
    layer->retain();
    if (eng::Scene* scene = eng::Director::instance().getRunningScene())
        scene->addChild(layer);
    return layer;
}

// Deinit, out of the scene, released; the pointer cleared.
template <class Layer> void Drop(Layer*& layer)
{
    if (layer == nullptr)
        return;
    layer->Deinit();
    layer->removeFromParentAndCleanup(true);
    layer->release();
    layer = nullptr;
}
} // namespace KaFsmSetupStateLayer
