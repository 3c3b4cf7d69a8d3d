// The opaque black layer under every other layer of the run.
#pragma once

#include "Layer.h"

class KaScreenFader;

class KaLoadScreenLayer : public eng::ColorLayer
{
public:
    // Allocates and initialises the layer; null when init fails. Autoreleased.
    static KaLoadScreenLayer* create();

    // Opaque black over the window, 2-D projection, per-frame update, touch on (it takes none).
    bool init() override;
    // Counts the time the layer has existed.
    void update(float dt) override;

    float GetElapsed() const { return m_fElapsed; }

private:
    float m_fElapsed = 0.0f;
    // A fade over the load screen: nothing sets it, so no fade runs.
    KaScreenFader* m_pFader = nullptr;
    int m_iFadeStep = 0;
    int m_iFadeDirection = 1;
};
