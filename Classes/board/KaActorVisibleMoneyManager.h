// Keeps a reserve pool of coins beside the main board and moves coins between it and each seat's
// pile and the bribe pile every frame, so that each pile holds as many coins as its value asks.
#pragma once

#include "KaActor.h"
#include "RyList.h"

class KaGameBitPlayer;

class KaActorVisibleMoneyManager : public KaActor
{
public:
    static constexpr int kSeats = 5;
    static constexpr int kFivePoolMax = 10;
    static constexpr int kOnePoolMax = 20;
    static constexpr int kPoolMin = 5;
    static constexpr int kPoolTopUp = 3;
    static constexpr int kPoolRefill = 10;

    // Takes the pool's first pieces out while it holds more than max and queues them for
    // deletion.
    static void TrimPool(RyList& pool, int max);
    // Moves pieces between the pool and the pile until the pile holds wanted (none for a wanted
    // count below 1): refill(n) adds n to the pool whenever it holds fewer than refillBelow
    // before a piece is taken; enter and leave mark a piece that joins or leaves the pile.
    template <typename Piece, typename Refill, typename Enter, typename Leave>
    static void Balance(RyList& pool, RyList& pile, int wanted, int refillBelow, Refill refill, Enter enter,
                        Leave leave)
    {
        while (pile.GetCount() < wanted)
        {
            if (pool.GetCount() < refillBelow)
                refill(kPoolRefill);
            // Without an actor manager nothing can be made: stop rather than spin.
            if (pool.IsEmpty())
                return;
            Piece* piece = static_cast<Piece*>(pool.FrontItem());
            pool.RemoveNode(pool.First());
            pile.PushBack(piece);
            enter(*piece);
        }
        while (pile.GetCount() > (wanted > 0 ? wanted : 0))
        {
            Piece* piece = static_cast<Piece*>(pile.FrontItem());
            pile.RemoveNode(pile.First());
            pool.PushBack(piece);
            leave(*piece);
        }
    }

    KaActorVisibleMoneyManager() = default;
    ~KaActorVisibleMoneyManager() override;

    // The base init, then ten five-unit and twenty one-unit coins in the pools.
    void Init(eng::Node* parent) override;
    // The base body; the lists forget their coins (the actor manager owns them).
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_MONEY_MANAGER; }
    // Every pile at its final count (after a replay): an update of no time.
    void Snap() { Update(0.0f); }

    // Seats 1..5 from the state's seat table (null for an empty seat).
    void CopySeatPlayers(const KaGameState& state);
    void AddNickelsToPool(int n) { AddCoinsToPool(lFivePool, 0, n); }
    void AddPenniesToPool(int n) { AddCoinsToPool(lOnePool, 1, n); }

    // Seats 1..5 at indexes 0..4.
    KaGameBitPlayer* apPlayers[kSeats] = {};
    RyList lFivePool;
    RyList alFivePiles[kSeats];
    RyList lOnePool;
    RyList alOnePiles[kSeats];
    RyList lFiveBribe;
    RyList lOneBribe;

private:
    void AddCoinsToPool(RyList& pool, int kind, int n);
    void ClearLists();
    // Fills the pile of five-unit (five) or one-unit coins for a value; bribe marks its coins.
    void Distribute(RyList& pile, bool five, int value, KaGameBitPlayer* player, bool bribe);
};
