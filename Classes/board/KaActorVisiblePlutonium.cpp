// Plutonium disc: the column of the track plus the seat offset, the row by the count.
#include "KaActorVisiblePlutonium.h"

#include "KaGameBitPlayer.h"

eng::Vec2 KaActorVisiblePlutonium::GetTargetPosition() const
{
    if (pPlayer == nullptr)
        return eng::Vec2(0.0f, 0.0f);
    return ReactorTrackPlace(kTrackX, pPlayer->iSeat, pPlayer->iPlutonium);
}
