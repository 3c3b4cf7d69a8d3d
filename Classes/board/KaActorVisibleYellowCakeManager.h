// Keeps a reserve pool of yellowcake cubes beside the main board and moves cubes between it and
// each seat's pile every frame, so that each pile holds the seat's yellowcake.
#pragma once

#include "KaActor.h"
#include "RyList.h"

class KaGameBitPlayer;

class KaActorVisibleYellowCakeManager : public KaActor
{
public:
    static constexpr int kSeats = 5;
    static constexpr int kPoolMax = 40;
    static constexpr int kPoolMin = 5;
    static constexpr int kPoolRefill = 10;

    KaActorVisibleYellowCakeManager() = default;
    ~KaActorVisibleYellowCakeManager() override;

    // The base init, then forty cubes in the pool.
    void Init(eng::Node* parent) override;
    // The base body; the lists forget their cubes (the actor manager owns them).
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_YELLOWCAKE_MANAGER; }
    // Every pile at its final count (after a replay): an update of no time.
    void Snap() { Update(0.0f); }

    // Seats 1..5 from the state's seat table (null for an empty seat).
    void CopySeatPlayers(const KaGameState& state);
    void AddYellowCakeToPool(int n);
    // Seat index 0..4: the pile balanced against the player's yellowcake.
    void DistributeToPlayer(int index);

    KaGameBitPlayer* apPlayers[kSeats] = {};
    RyList lPool;
    RyList alPiles[kSeats];

private:
    void ClearLists();
};
