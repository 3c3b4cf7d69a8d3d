// The tutorial picture, reached only through SkipToState; a tap returns to the title menu.
#pragma once

#include "KaFsmLayerState.h"
#include "KaFsmTutorialLayer.h"

class KaFsmStateTutorial : public KaFsmLayerState<KaFsmTutorialLayer>
{
public:
    ~KaFsmStateTutorial() override { DropLayer(); }
    void Init() override {}
    void Deinit() override { DropLayer(); }
    // Makes the layer; "Shell" after a tap.
    std::uint32_t Update(float dt) override;
    static KaFsmTutorialLayer* CreateLayer() { return KaFsmTutorialLayer::create(); }
};
