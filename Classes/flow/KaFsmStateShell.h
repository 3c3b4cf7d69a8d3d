// The title menu.
#pragma once

#include "KaFsmLayerState.h"
#include "KaFsmShellLayer.h"

class KaFsmStateShell : public KaFsmLayerState<KaFsmShellLayer>
{
public:
    ~KaFsmStateShell() override;
    // The keyboard and the title track (kept playing when it already is).
    void Init() override { InitWithTitleMusic(); }
    // The layer's windows and fader go, then the layer, then the keyboard listener.
    void Deinit() override;
    // Makes the layer; once it has faded out, the state its choice leads to.
    std::uint32_t Update(float dt) override;
    static KaFsmShellLayer* CreateLayer() { return KaFsmShellLayer::create(); }

private:
    void DropShellLayer();
};
