// The in-game core state's transparent layer, the parent of the developer console.
#pragma once

#include "Layer.h"

class KaFsmMainCoreLayer : public eng::ColorLayer
{
public:
    // Fully transparent, 2-D projection, per-frame update. False when the colour layer cannot be
    // made.
    bool init() override;
    void update(float dt) override;
};
