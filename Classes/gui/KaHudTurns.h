// A turn counter of the HUD; made and destroyed with it, never initialised or shown.
#pragma once

#include "KaHudNumber.h"

class KaHudTurns
{
public:
    KaHudTurns() = default;
    KaHudTurns(const KaHudTurns&) = delete;
    KaHudTurns& operator=(const KaHudTurns&) = delete;
    virtual ~KaHudTurns() = default;

    KaHudNumber& GetNumber() { return m_Number; }

private:
    KaHudNumber m_Number;
};
