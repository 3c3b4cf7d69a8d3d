// The board scene over a game client's replica.
#include "KaGameClientScene.h"

#include "KaActorManager.h"
#include "KaActorVisibleBomber.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaActorVisibleDamageManager.h"
#include "KaActorVisibleEspionage.h"
#include "KaActorVisibleFighter.h"
#include "KaActorVisibleImplosionToken.h"
#include "KaActorVisibleLoadedBombManager.h"
#include "KaActorVisibleMainBoard.h"
#include "KaActorVisibleMoneyManager.h"
#include "KaActorVisiblePlayer.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaActorVisiblePlutonium.h"
#include "KaActorVisibleUranium.h"
#include "KaActorVisibleWorker.h"
#include "KaActorVisibleYellowCakeManager.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameState.h"
#include "KaPlayerColours.h"
#include "RyRandomFast.h"

namespace
{
// Builds the visible pieces of a board from a client's game state and hands them to the global
// actor manager. Boards come first, then track pieces, cards, workers, tokens and the four piece
// managers, with links set between pieces and their models along the way. The managers are also
// stored in the client's slots, where the getters and Snap find them. The actor manager must exist
// before any piece is made, because each is initialised under its sprite parent node.
const eng::Vec2 kBuildingDeck(875.0f, 475.0f);
const eng::Vec2 kBombDeck(-350.0f, 900.0f);
// Deck piles are scattered by up to this much either way.
constexpr float kPileScatter = 10.0f;

// Construct, init under the sprite layer, then the caller adds it (some pieces take fields
// before they join the list).
template <class T> T* Make(KaGameState* state)
{
    // The piece is not in the actor list yet, and until AddActor is called the caller alone holds
    // it. The actor manager is used without a check, which CreateVisibleActors makes beforehand.
    T* piece = new T();
    piece->Init(g_pKaActorManager->pSpriteParentNode);
    piece->pGameState = state;
    return piece;
}

template <class T> T* MakeAndAdd(KaGameState* state)
{
    T* piece = Make<T>(state);
    g_pKaActorManager->AddActor(piece);
    return piece;
}

// A starting point near the pile, from the shared clock-seeded generator.
eng::Vec2 PilePosition(const eng::Vec2& pile)
{
    RyRandomFast& rng = RyRandomFast::GetGlobal();
    const float r1 = rng.NextFloat();
    const float r2 = rng.NextFloat();
    // Maps a random number from 0 to 1 onto an offset from -10 to +10: with r1 at 0.75, a pile at
    // x 875 gives 880.
    return eng::Vec2(pile.x + 2.0f * kPileScatter * r1 - kPileScatter, pile.y + 2.0f * kPileScatter * r2 - kPileScatter);
}

template <class T> T* Manager(const KaGameClient& client, int slot)
{
    // The cast is unchecked, so the slot must hold the type that CreateVisibleActors stored there.
    return static_cast<T*>(client.m_apPieceManagers[slot]);
}

template <class T> void AddTrackPiece(KaGameBitPlayer* player, int seat)
{
    // Track pieces get no game state; they work from their player and start at that seat's board
    // position.
    T* piece = Make<T>(nullptr);
    piece->pPlayer = player;
    piece->vPosition = KaActorVisiblePlayerBoard::GetBoardPosition(seat);
    g_pKaActorManager->AddActor(piece);
}
} // namespace

void KaGameClientScene::CreateVisibleActors(KaGameClient& client, AddGuideFn addGuide)
{
    KaGameState* state = client.GetGameState();
    // Without an actor manager or a state nothing is built and the client's slots stay as they
    // were.
    if (g_pKaActorManager == nullptr || state == nullptr)
        return;
    KaActorVisible::ResetCreationCounter();

    MakeAndAdd<KaActorVisibleMainBoard>(state);

    // Gives each seat the colour of its own index. This must come before the boards are made, as
    // they read the table.
    for (int i = 0; i < KaPlayerColours::kSeatCount; ++i)
        KaPlayerColours::g_aSeatColourIndex[i] = i;

    // Seats count from 1 while the colour table counts from 0, hence the seat - 1 below. A seat
    // without a player gets no pieces.
    for (int seat = 1; seat <= KaGameState::kMaxPlayers; ++seat)
    {
        KaGameBitPlayer* player = state->GetPlayer(seat);
        if (player == nullptr)
            continue;
        KaActorVisiblePlayer* watcher = Make<KaActorVisiblePlayer>(state);
        // Set before AddActor, so the watcher already has its player when it joins the list.
        watcher->pPlayer = player;
        g_pKaActorManager->AddActor(watcher);

        KaActorVisiblePlayerBoard* board = Make<KaActorVisiblePlayerBoard>(state);
        board->iColourIndex = KaPlayerColours::g_aSeatColourIndex[seat - 1];
        board->CreateBuildingCardPosList(seat);
        board->CreateBombCardPosList(seat);
        g_pKaActorManager->AddActor(board);
        // Board and player point at each other, so a change to one link needs the same change to
        // the other.
        board->pPlayer = player;
        player->pBoardPiece = board;

        // Runs after the links are set, so the guide can already reach the player's board piece. A
        // null callback means no guides.
        if (addGuide != nullptr)
            addGuide(player);
    }

    // A second pass over the seats puts every board into the actor list before the first track
    // piece.
    for (int seat = 1; seat <= KaGameState::kMaxPlayers; ++seat)
    {
        KaGameBitPlayer* player = state->GetPlayer(seat);
        if (player == nullptr)
            continue;
        AddTrackPiece<KaActorVisibleBomber>(player, seat);
        AddTrackPiece<KaActorVisibleFighter>(player, seat);
        AddTrackPiece<KaActorVisibleEspionage>(player, seat);
        AddTrackPiece<KaActorVisiblePlutonium>(player, seat);
        AddTrackPiece<KaActorVisibleUranium>(player, seat);
    }

    for (int i = 0; i < state->m_BuildingDeck.GetCount(); ++i)
    {
        auto* card = static_cast<KaGameBitCardBuilding*>(state->m_BuildingDeck.GetCardAt(i));
        KaActorVisibleCardBuilding* piece = Make<KaActorVisibleCardBuilding>(state);
        // Remembers the card's place in the deck as it stands now; later changes to the deck do
        // not update it here.
        piece->iDeckIndex = i;
        // The scattered point is drawn once and used for both fields. A second call would give
        // another point, and the piece would not start at its own deck position.
        piece->vDeckPosition = PilePosition(kBuildingDeck);
        piece->vPosition = piece->vDeckPosition;
        g_pKaActorManager->AddActor(piece);
        piece->pModel = card;
        // The card stores its piece's id, which leads from the model back to the piece. An empty
        // deck entry still gets a piece, only without a model.
        if (card != nullptr)
            card->uActorId = piece->hGuid;
    }

    for (int i = 0; i < state->m_BombDeck.GetCount(); ++i)
    {
        auto* card = static_cast<KaGameBitCardBomb*>(state->m_BombDeck.GetCardAt(i));
        KaActorVisibleCardBomb* piece = Make<KaActorVisibleCardBomb>(state);
        // Unlike building cards, bomb cards keep no separate deck position or index here.
        piece->vPosition = PilePosition(kBombDeck);
        g_pKaActorManager->AddActor(piece);
        piece->pModel = card;
        if (card != nullptr)
            card->uActorId = piece->hGuid;
    }

    for (int i = 0; i < state->m_WorkerPool.All.GetCount(); ++i)
    {
        const KaGameBitWorker* worker = state->m_WorkerPool.All.Get(i);
        KaActorVisibleWorker* piece = Make<KaActorVisibleWorker>(state);
        // The piece refers to its worker by name hash rather than by pointer; 0 stands for an
        // empty pool entry.
        piece->hWorker = worker ? worker->GetNameHash() : 0;
        g_pKaActorManager->AddActor(piece);
    }

    state->m_ImplosionTokens.List.ForEach<KaGameBitImplosionToken>([state](KaGameBitImplosionToken* token) {
        // Tokens disabled at this moment get no piece, and their uActorId is left untouched.
        if (!token->bEnabled)
            return;
        KaActorVisibleImplosionToken* piece = Make<KaActorVisibleImplosionToken>(state);
        piece->pModel = token;
        g_pKaActorManager->AddActor(piece);
        token->uActorId = piece->hGuid;
    });

    auto* cubes = Make<KaActorVisibleYellowCakeManager>(state);
    // Cubes and coins take the seat players before they join the actor list, which is why they use
    // Make and a separate AddActor. The damage and loaded bomb managers need nothing in between.
    cubes->CopySeatPlayers(*state);
    g_pKaActorManager->AddActor(cubes);
    auto* coins = Make<KaActorVisibleMoneyManager>(state);
    coins->CopySeatPlayers(*state);
    g_pKaActorManager->AddActor(coins);
    auto* damage = MakeAndAdd<KaActorVisibleDamageManager>(state);
    auto* loaded = MakeAndAdd<KaActorVisibleLoadedBombManager>(state);

    // Each slot must receive the type its getter below casts to; swapping two would compile but
    // give a wrong pointer type.
    client.m_apPieceManagers[SlotYellowCake] = cubes;
    client.m_apPieceManagers[SlotMoney] = coins;
    client.m_apPieceManagers[SlotDamage] = damage;
    client.m_apPieceManagers[SlotLoadedBomb] = loaded;
}

KaActorVisibleYellowCakeManager* KaGameClientScene::GetYellowCakeManager(const KaGameClient& client)
{
    return Manager<KaActorVisibleYellowCakeManager>(client, SlotYellowCake);
}

KaActorVisibleMoneyManager* KaGameClientScene::GetMoneyManager(const KaGameClient& client)
{
    return Manager<KaActorVisibleMoneyManager>(client, SlotMoney);
}

KaActorVisibleDamageManager* KaGameClientScene::GetDamageManager(const KaGameClient& client)
{
    return Manager<KaActorVisibleDamageManager>(client, SlotDamage);
}

KaActorVisibleLoadedBombManager* KaGameClientScene::GetLoadedBombManager(const KaGameClient& client)
{
    return Manager<KaActorVisibleLoadedBombManager>(client, SlotLoadedBomb);
}

void KaGameClientScene::Snap(const KaGameClient& client)
{
    // A manager whose slot is null is skipped, so a partly filled client can be snapped too.
    if (KaActorVisibleDamageManager* damage = GetDamageManager(client))
        damage->Snap();
    if (KaActorVisibleLoadedBombManager* loaded = GetLoadedBombManager(client))
        loaded->Snap();
    if (KaActorVisibleMoneyManager* coins = GetMoneyManager(client))
        coins->Snap();
    if (KaActorVisibleYellowCakeManager* cubes = GetYellowCakeManager(client))
        cubes->Snap();
    // The general pass over the visible actors comes last, after the four managers have snapped.
    if (g_pKaActorManager != nullptr)
        g_pKaActorManager->SnapAllVisible();
}
