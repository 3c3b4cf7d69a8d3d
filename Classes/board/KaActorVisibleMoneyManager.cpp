// Coin pools and piles: trimmed and topped up every frame, then balanced against each value.
#include "KaActorVisibleMoneyManager.h"

#include "KaActorManager.h"
#include "KaActorVisibleMoney.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"

// Keeps reserve pools of five-unit and one-unit coins and shifts coins between them and the piles
// of the seats and the bribe. Update first trims and tops up a pool, then Distribute turns a value
// into a coin count and Balance moves coins until the pile matches. Coins pass between piles only
// through a pool. CopySeatPlayers must run before Update can serve the seats, as a seat with a
// null player is skipped.
void KaActorVisibleMoneyManager::TrimPool(RyList& pool, int max)
{
    while (pool.GetCount() > max)
    {
        KaActor* piece = static_cast<KaActor*>(pool.FrontItem());
        pool.RemoveNode(pool.First());
        if (g_pKaActorManager != nullptr)
            g_pKaActorManager->MarkForDeletion(piece);
    }
}

KaActorVisibleMoneyManager::~KaActorVisibleMoneyManager()
{
    ClearLists();
}

void KaActorVisibleMoneyManager::Init(eng::Node* parent)
{
    KaActor::Init(parent);
    // Coins copy pGameState when they are made, so it must be set before Init for this first stock
    // to carry it.
    AddNickelsToPool(kFivePoolMax);
    AddPenniesToPool(kOnePoolMax);
}

void KaActorVisibleMoneyManager::Deinit()
{
    KaActor::Deinit();
    ClearLists();
}

void KaActorVisibleMoneyManager::ClearLists()
{
    lFivePool.Clear();
    lOnePool.Clear();
    lFiveBribe.Clear();
    lOneBribe.Clear();
    for (int i = 0; i < kSeats; ++i)
    {
        alFivePiles[i].Clear();
        alOnePiles[i].Clear();
    }
}

void KaActorVisibleMoneyManager::CopySeatPlayers(const KaGameState& state)
{
    for (int i = 0; i < kSeats; ++i)
        apPlayers[i] = state.GetPlayer(i + 1);
}

void KaActorVisibleMoneyManager::AddCoinsToPool(RyList& pool, int kind, int n)
{
    if (g_pKaActorManager == nullptr)
        return;
    for (int i = 0; i < n; ++i)
    {
        KaActorVisibleMoney* coin = new KaActorVisibleMoney(kind);
        coin->Init(g_pKaActorManager->pSpriteParentNode);
        coin->pGameState = pGameState;
        g_pKaActorManager->AddActor(coin);
        pool.PushBack(coin);
    }
}

void KaActorVisibleMoneyManager::Distribute(RyList& pile, bool five, int value, KaGameBitPlayer* player, bool bribe)
{
    // A value of 17 asks for 3 fives and 17 - 15 = 2 ones. A value of -1 asks for 0 fives and -1
    // ones, which Balance treats as an empty pile.
    const int wanted = five ? value / 5 : value - 5 * (value / 5);
    RyList& pool = five ? lFivePool : lOnePool;
    // Ones refill below 20: taking two from a pool of 20 leaves 19, then adds 10 and leaves 28.
    // The next Update trims the surplus.
    const int refillBelow = five ? kPoolMin : kOnePoolMax;
    Balance<KaActorVisibleMoney>(
        pool, pile, wanted, refillBelow,
        [this, five](int n) { five ? AddNickelsToPool(n) : AddPenniesToPool(n); },
        [player, bribe](KaActorVisibleMoney& coin) {
            // These fields set the coin's target, so assigning them starts its flight.
            coin.pPlayer = player;
            if (bribe)
                coin.bBribe = 1;
        },
        [](KaActorVisibleMoney& coin) {
            // Both marks are cleared, so a coin from the pool carries no trace of its last pile.
            coin.pPlayer = nullptr;
            coin.bBribe = 0;
        });
}

void KaActorVisibleMoneyManager::Update(float)
{
    TrimPool(lFivePool, kFivePoolMax);
    // A pool of 4 fives grows to 7 here, before any pile draws on it.
    if (lFivePool.GetCount() < kPoolMin)
        AddNickelsToPool(kPoolTopUp);
    for (int i = 0; i < kSeats; ++i)
        if (apPlayers[i] != nullptr)
            Distribute(alFivePiles[i], true, apPlayers[i]->iMoney, apPlayers[i], false);

    TrimPool(lOnePool, kOnePoolMax);
    if (lOnePool.GetCount() < kPoolMin)
        AddPenniesToPool(kPoolTopUp);
    for (int i = 0; i < kSeats; ++i)
        if (apPlayers[i] != nullptr)
            Distribute(alOnePiles[i], false, apPlayers[i]->iMoney, apPlayers[i], false);

    // Without a game state the bribe pile stays empty, as it does before any bribe.
    const int bribe = pGameState != nullptr ? pGameState->m_iBribePile : -1;
    Distribute(lFiveBribe, true, bribe, nullptr, true);
    Distribute(lOneBribe, false, bribe, nullptr, true);
}
