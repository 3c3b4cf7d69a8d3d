// Where the board is drawn when the game screen opens, for tests that drive the real game from
// outside: the gameplay camera at its home point and start zoom, before anyone pans or zooms.
// Points are design units of the 1024 x 768 layout (centred on the window, y up), the units the
// end-to-end harness clicks in: window pixel = centre + design point x screen scale.
#pragma once

#include "KaActorVisibleWorker.h"
#include "KaCameraGameplay.h"
#include "KaGameBitBoardLocation.h"

namespace startview
{
struct DesignPoint
{
    double x = 0.0, y = 0.0;
};

// The design point of a world point: (world - camera) x zoom, as the camera's world-to-screen
// mapping divided by the screen scale.
inline DesignPoint FromWorld(double worldX, double worldY)
{
    return {(worldX - KaCameraGameplay::kStartX) * KaCameraGameplay::kStartZoom,
            (worldY - KaCameraGameplay::kStartY) * KaCameraGameplay::kStartZoom};
}

// A length in world units, in design units.
inline double Length(double world)
{
    return world * KaCameraGameplay::kStartZoom;
}

// The centre of a main-board location's spot (and of a worker standing on it).
inline DesignPoint Location(int locationType)
{
    const KaGameBitBoardLocation::Position p = KaGameBitBoardLocation::GetBoardPosition(locationType);
    return FromWorld(p.x, p.y);
}

// The pool place of a seat's k-th free worker of a kind (before its fixed scatter of up to 10
// world units in y).
inline DesignPoint Pool(int seat, int kind, int index)
{
    const eng::Vec2 p = KaActorVisibleWorker::GetPoolPosition(seat, kind, index);
    return FromWorld(p.x, p.y);
}
} // namespace startview
