// Damage markers follow the building deck's damage counts.
#include "KaActorVisibleDamageManager.h"

#include "KaActorManager.h"
#include "KaActorVisibleDamage.h"
#include "KaGameState.h"

// Matches a table of markers to the damage counts in the building deck, one slot per card ID. Each
// Update walks the deck, creates a marker for a card with damage and none yet, and queues the
// marker of an undamaged card for deletion. The actor manager receives the markers; the table only
// refers to them, so Init clears it without deleting anything.
void KaActorVisibleDamageManager::Init(eng::Node* parent)
{
    KaActor::Init(parent);
    for (KaActorVisibleDamage*& marker : apMarkers)
        marker = nullptr;
}

KaActorVisibleDamage* KaActorVisibleDamageManager::GetMarker(int id) const
{
    // IDs map to slots by their distance from kMinId, so kMinId + 3 is slot 3; an ID outside the
    // table gives null.
    const int index = id - KaGameBitCardBuilding::kMinId;
    return index >= 0 && index < kSlots ? apMarkers[index] : nullptr;
}

void KaActorVisibleDamageManager::Update(float)
{
    if (pGameState == nullptr || g_pKaActorManager == nullptr)
        return;
    const KaCardDeckBuildings& deck = pGameState->m_BuildingDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* card = deck.GetCard(i);
        const int index = card != nullptr ? card->iId - KaGameBitCardBuilding::kMinId : -1;
        // The deck refuses IDs outside the table, but a bad index must never write past it.
        if (index < 0 || index >= kSlots)
            continue;
        KaActorVisibleDamage*& marker = apMarkers[index];
        if (card->iDamage < 1)
        {
            if (marker != nullptr)
                g_pKaActorManager->MarkForDeletion(marker);
            // Cleared in the same pass as the deletion request, so new damage builds a new marker
            // instead of reusing the outgoing one.
            marker = nullptr;
        }
        else if (marker == nullptr)
        {
            marker = new KaActorVisibleDamage();
            marker->Init(g_pKaActorManager->pSpriteParentNode);
            marker->pGameState = pGameState;
            marker->pModel = card;
            g_pKaActorManager->AddActor(marker);
        }
    }
}
