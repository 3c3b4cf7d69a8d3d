// The setup screen of an online game.
#pragma once

#include "KaFsmSetupOnlineGameLayer.h"
#include "KaFsmLayerState.h"

class KaFsmStateSetupOnlineGame : public KaFsmLayerState<KaFsmSetupOnlineGameLayer>
{
public:
    KaFsmStateSetupOnlineGame() = default;
    ~KaFsmStateSetupOnlineGame() override;

    // Listens to the keyboard; the title track goes on or starts.
    void Init() override;
    // Tears the layer down and takes it out of the scene.
    void Deinit() override;
    // Makes the layer on the first update; once it is done, asks for "InGame" (start or join)
    // or "Shell" (back). Returns 0.
    std::uint32_t Update(float dt) override;

    // A new layer, autoreleased; null when its init fails.
    static KaFsmSetupOnlineGameLayer* CreateLayer();

private:
    void LeaveLayer();
};
