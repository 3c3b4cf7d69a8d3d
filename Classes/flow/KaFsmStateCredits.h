// The credits roll; a tap returns to the title menu.
#pragma once

#include "KaFsmCreditsLayer.h"
#include "KaFsmLayerState.h"

class KaFsmStateCredits : public KaFsmLayerState<KaFsmCreditsLayer>
{
public:
    ~KaFsmStateCredits() override { Deinit(); }
    // Nothing: the title track plays on.
    void Init() override {}
    void Deinit() override;
    // Makes the layer; "Shell" after a tap.
    std::uint32_t Update(float dt) override;
    static KaFsmCreditsLayer* CreateLayer() { return KaFsmCreditsLayer::create(); }
};
