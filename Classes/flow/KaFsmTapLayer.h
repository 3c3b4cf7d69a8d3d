// The tap rule of the boot, credits and tutorial screens: a touch that ends, or that the system
// cancels, counts as one tap.
#pragma once

#include "Layer.h"

class KaFsmTapLayer : public eng::ColorLayer
{
public:
    void touchesEnded(const eng::TouchList&) override { m_bTap = true; }
    void touchesCancelled(const eng::TouchList&) override { m_bTap = true; }

    bool HasTap() const { return m_bTap; }
    // Takes the pending tap: true once per tap.
    bool TakeTap()
    {
        const bool tap = m_bTap;
        m_bTap = false;
        return tap;
    }

protected:
    bool m_bTap = false;
    float m_fTimer = 0.0f;
};
