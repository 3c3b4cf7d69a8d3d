// The game screen's root layer: opaque black, parent of the board, the HUD and the in-game log.
#pragma once

#include "KaHudLog.h"
#include "KaWatermarkPreRelease.h"
#include "Layer.h"

class KaFsmMainLayer : public eng::ColorLayer
{
public:
    // The layer of the screen, or null outside the game screen.
    static KaFsmMainLayer* Get();

    KaFsmMainLayer() = default;
    ~KaFsmMainLayer() override;

    // Opaque black, 2-D projection, the in-game log published, the watermark, per-frame update,
    // touch on (the layer takes none itself). False when the colour layer cannot be made.
    bool init() override;
    // Advances the in-game log and the time shown.
    void update(float dt) override;
    // Clears and unpublishes the log, drops the watermark and every child.
    void Deinit();

    float GetTimeShown() const { return m_fTimeShown; }
    KaHudLog& GetHudLog() { return m_HudLog; }

    // Published by the in-game state while this layer is its root.
    static void Set(KaFsmMainLayer* layer);

private:
    float m_fTimeShown = 0.0f;
    KaHudLog m_HudLog;
    KaWatermarkPreRelease m_Watermark;
};
