// Uranium disc: the column of the track plus the seat offset, the row by the count.
#include "KaActorVisibleUranium.h"

#include "KaGameBitPlayer.h"

eng::Vec2 KaActorVisibleUranium::GetTargetPosition() const
{
    if (pPlayer == nullptr)
        return eng::Vec2(0.0f, 0.0f);
    return ReactorTrackPlace(kTrackX, pPlayer->iSeat, pPlayer->iUranium);
}
