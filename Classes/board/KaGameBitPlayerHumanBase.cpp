// The board's view of a person's seat player.
#include "KaGameBitPlayerHumanBase.h"

// Narrows a player to the human base class, using AsPlayerHuman as the type test that makes the
// static cast valid.
KaGameBitPlayerHumanBase* KaGameBitPlayerHumanBase::Of(KaGameBitPlayer* player)
{
    if (player == nullptr || player->AsPlayerHuman() == nullptr)
        return nullptr;
    return static_cast<KaGameBitPlayerHumanBase*>(player);
}

const KaGameBitPlayerHumanBase* KaGameBitPlayerHumanBase::Of(const KaGameBitPlayer* player)
{
    // The result becomes const again on return.
    return Of(const_cast<KaGameBitPlayer*>(player));
}
