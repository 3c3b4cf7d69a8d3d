// The in-game core state's transparent layer, the parent of the developer console.
#pragma once

#include "KaConsole.h"
#include "Layer.h"

class KaFsmMainCoreLayer : public eng::ColorLayer
{
public:
    // The console's log keeps this many lines here.
    static constexpr int kConsoleLogLines = 100;

    // Fully transparent, 2-D projection, the console on this layer, per-frame update. False
    // when the colour layer cannot be made.
    bool init() override;
    // The console's frame.
    void update(float dt) override;

    KaConsole& GetConsole() { return m_Console; }

private:
    KaConsole m_Console;
};
