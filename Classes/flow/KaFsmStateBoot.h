// The start state of a normal run: the splash pictures, then the title menu.
#pragma once

#include "KaFsmBootLayer.h"
#include "KaFsmLayerState.h"

class KaFsmStateBoot : public KaFsmLayerState<KaFsmBootLayer>
{
public:
    ~KaFsmStateBoot() override { DropLayer(); }
    // Starts the title track (the keyboard is not listened to here).
    void Init() override;
    void Deinit() override { DropLayer(); }
    // Makes the layer; "Shell" once both splashes are over.
    std::uint32_t Update(float dt) override;
    // The layer factory: null when the layer's init fails.
    static KaFsmBootLayer* CreateLayer() { return KaFsmBootLayer::create(); }
};
