// The setup screen of an offline game.
#pragma once

#include "KaFsmSetupOfflineGameLayer.h"
#include "KaFsmState.h"

class KaFsmStateSetupOfflineGame : public KaFsmState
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
    KaFsmSetupOfflineGameLayer* GetLayer() const { return m_pLayer; }

private:
    KaFsmSetupOfflineGameLayer* m_pLayer = nullptr;
};
