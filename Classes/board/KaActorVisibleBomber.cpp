// Bomber token: the fighter token's body on its own row, counting bombers.
#include "KaActorVisibleBomber.h"

#include "KaGameBitPlayer.h"

int KaActorVisibleBomber::GetCount() const
{
    return pPlayer != nullptr ? pPlayer->iBombers : 0;
}
