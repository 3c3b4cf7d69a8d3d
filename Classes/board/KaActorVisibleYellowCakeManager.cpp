// Cube pool and piles: trimmed and refilled every frame, then balanced against each seat.
#include "KaActorVisibleYellowCakeManager.h"

#include "KaActorManager.h"
#include "KaActorVisibleMoneyManager.h"
#include "KaActorVisibleYellowCake.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"

KaActorVisibleYellowCakeManager::~KaActorVisibleYellowCakeManager()
{
    ClearLists();
}

void KaActorVisibleYellowCakeManager::Init(eng::Node* parent)
{
    KaActor::Init(parent);
    AddYellowCakeToPool(kPoolMax);
}

void KaActorVisibleYellowCakeManager::Deinit()
{
    KaActor::Deinit();
    ClearLists();
}

void KaActorVisibleYellowCakeManager::ClearLists()
{
    lPool.Clear();
    for (RyList& pile : alPiles)
        pile.Clear();
}

void KaActorVisibleYellowCakeManager::CopySeatPlayers(const KaGameState& state)
{
    // These are plain copies of the state's pointers, so they must be copied again whenever the
    // seat table's players change.
    for (int i = 0; i < kSeats; ++i)
        apPlayers[i] = state.GetPlayer(i + 1);
}

void KaActorVisibleYellowCakeManager::AddYellowCakeToPool(int n)
{
    if (g_pKaActorManager == nullptr)
        return;
    for (int i = 0; i < n; ++i)
    {
        KaActorVisibleYellowCake* cube = new KaActorVisibleYellowCake();
        cube->Init(g_pKaActorManager->pSpriteParentNode);
        // The state is set after Init, so the cube's Init cannot rely on it.
        cube->pGameState = pGameState;
        g_pKaActorManager->AddActor(cube);
        lPool.PushBack(cube);
    }
}

void KaActorVisibleYellowCakeManager::DistributeToPlayer(int index)
{
    KaGameBitPlayer* player = apPlayers[index];
    // An empty seat's pile is left as it stands; its cubes do not return to the pool here.
    if (player == nullptr)
        return;
    // The callbacks keep pPlayer in step with the list a cube is in, because the cube's target
    // position follows from that pointer.
    KaActorVisibleMoneyManager::Balance<KaActorVisibleYellowCake>(
        lPool, alPiles[index], player->iYellowcake, kPoolMin, [this](int n) { AddYellowCakeToPool(n); },
        [player](KaActorVisibleYellowCake& cube) { cube.pPlayer = player; },
        [](KaActorVisibleYellowCake& cube) { cube.pPlayer = nullptr; });
}

void KaActorVisibleYellowCakeManager::Update(float)
{
    KaActorVisibleMoneyManager::TrimPool(lPool, kPoolMax);
    // Refilling comes before the seats are balanced, so they draw on the topped-up pool. A pool of
    // 4 grows to 14, while a pool of 5 is left alone.
    if (lPool.GetCount() < kPoolMin)
        AddYellowCakeToPool(kPoolRefill);
    for (int i = 0; i < kSeats; ++i)
        DistributeToPlayer(i);
}
