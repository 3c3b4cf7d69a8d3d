// What the board reads of a person's seat player: its worker parking spots and whether it is
// looking at its bomb cards. The seat player itself lives with the windows it opens.
#pragma once

#include <cstdint>

#include "KaGameBitPlayer.h"
#include "RyList.h"

class KaWorkerParkingSpot;

class KaGameBitPlayerHumanBase : public KaGameBitPlayer
{
public:
    // The person's seat player behind a player, or null for any other player. Every player that
    // answers AsPlayerHuman derives from this class.
    static KaGameBitPlayerHumanBase* Of(KaGameBitPlayer* player);
    static const KaGameBitPlayerHumanBase* Of(const KaGameBitPlayer* player);

    // Items: KaWorkerParkingSpot*, owned by the seat player, in creation order.
    const RyList& GetWorkerParkingSpots() const { return m_WorkerParkingSpots; }
    bool IsViewingBombCards() const { return bViewBombCards != 0; }

    // Set and cleared by the player bar's toggle events.
    std::uint8_t bViewBombCards = 0;

protected:
    RyList m_WorkerParkingSpots;
};
