// The setup screen of an offline game.
#pragma once

#include "KaFsmSetupOfflineGameLayer.h"
#include "KaFsmLayerState.h"

class KaFsmStateSetupOfflineGame : public KaFsmLayerState<KaFsmSetupOfflineGameLayer>
{
public:
    KaFsmStateSetupOfflineGame() = default;
    ~KaFsmStateSetupOfflineGame() override;

    // Listens to the keyboard; the title track goes on or starts.
    void Init() override;
    // Tears the layer down and takes it out of the scene.
    void Deinit() override;
    // Makes the layer on the first update; once it is done, asks for "InGame" (start) or
    // "Shell" (back). Returns 0.
    std::uint32_t Update(float dt) override;

    // A new layer, autoreleased; null when its init fails.
    static KaFsmSetupOfflineGameLayer* CreateLayer();

private:
    void LeaveLayer();
};
