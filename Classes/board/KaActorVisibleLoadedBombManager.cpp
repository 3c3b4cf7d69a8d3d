// Loaded-bomb markers follow the bomb deck's loaded and tested flags.
#include "KaActorVisibleLoadedBombManager.h"

#include "KaActorManager.h"
#include "KaActorVisibleLoadedBomb.h"
#include "KaGameState.h"

// Keeps a marker for each bomb in the deck that is loaded but not yet tested, in a table indexed
// by card ID. Update compares the flags with the table and creates or retires markers, so repeated
// calls with unchanged flags do nothing. Markers are handed to the actor manager, and the table
// holds plain references.
void KaActorVisibleLoadedBombManager::Init(eng::Node* parent)
{
    KaActor::Init(parent);
    for (KaActorVisibleLoadedBomb*& marker : apMarkers)
        marker = nullptr;
}

KaActorVisibleLoadedBomb* KaActorVisibleLoadedBombManager::GetMarker(int id) const
{
    const int index = id - KaGameBitCardBomb::kMinId;
    return index >= 0 && index < kSlots ? apMarkers[index] : nullptr;
}

void KaActorVisibleLoadedBombManager::Update(float)
{
    if (pGameState == nullptr || g_pKaActorManager == nullptr)
        return;
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        KaGameBitCardBomb* card = deck.GetCard(i);
        // A null card becomes -1 and is skipped by the same range check as an ID outside the
        // table.
        const int index = card != nullptr ? card->iId - KaGameBitCardBomb::kMinId : -1;
        if (index < 0 || index >= kSlots)
            continue;
        KaActorVisibleLoadedBomb*& marker = apMarkers[index];
        if (card->bLoaded && !card->bTested)
        {
            if (marker == nullptr)
            {
                marker = new KaActorVisibleLoadedBomb();
                marker->Init(g_pKaActorManager->pSpriteParentNode);
                marker->pGameState = pGameState;
                // The marker's card lookup reads pBomb; the inherited pModel stays null, which its
                // empty UpdateLabel never looks at.
                marker->pBomb = card;
                g_pKaActorManager->AddActor(marker);
            }
        }
        else
        {
            if (marker != nullptr)
                g_pKaActorManager->MarkForDeletion(marker);
            // Forgotten at once, since the queued marker no longer belongs to this slot.
            marker = nullptr;
        }
    }
}
