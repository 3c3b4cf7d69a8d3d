// Loaded-bomb markers: one per loaded, untested bomb, following its card.
#include <gtest/gtest.h>

#include "CardPieceTestSupport.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleLoadedBomb.h"
#include "KaActorVisibleLoadedBombManager.h"
#include "KaGameBitCardBomb.h"
#include "KaSprite.h"

namespace {

using cardtest::CardTest;

// Takes one bomb card through built, loaded and tested, and checks that its marker exists only in
// the loaded stage. The marker manager is itself an actor, so Run updates it along with the card
// piece and the marker, and a change to the card shows after the next frame.
TEST_F(CardTest, LoadedBombMarkerFollowsItsCardUntilTheBombIsTested) {
    KaGameBitCardBomb* card = state.m_BombDeck.GetCard(0);
    card->iDealtSlot = -1;
    card->iOwner = 2;
    card->iOrderIndex = 0;
    card->bBuilt = true;
    KaActorVisibleCardBomb* piece = AddPiece<KaActorVisibleCardBomb>(card);
    auto* manager = new KaActorVisibleLoadedBombManager();
    manager->Init(layer);
    manager->pGameState = &state;
    g_pKaActorManager->AddActor(manager);

    Run(1);
    // Being built is not enough for a marker; the card has to be loaded too.
    EXPECT_EQ(manager->GetMarker(card->iId), nullptr);
    card->bLoaded = true;
    Run(1);
    KaActorVisibleLoadedBomb* marker = manager->GetMarker(card->iId);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetType(), TYPE_ACTOR_VISIBLE_LOADED_BOMB);
    EXPECT_EQ(marker->pCountLabel, nullptr);
    // The marker eases towards its card, so it needs these frames to come within the tolerance.
    Run(80);
    EXPECT_NEAR(marker->vPosition.x, piece->vPosition.x + 70.0f, 0.5f);
    EXPECT_NEAR(marker->vPosition.y, piece->vPosition.y + 120.0f, 0.5f);
    EXPECT_EQ(marker->pSprite->getZOrder(), marker->iCreationSequence + 6000);
    EXPECT_EQ(marker->pShadow->getZOrder(), marker->iCreationSequence + 6000);
    // The z order field too: touch picking and sorting read it.
    EXPECT_EQ(marker->iZOrder, marker->iCreationSequence + 6000);

    card->bTested = true;
    Run(1);
    EXPECT_EQ(manager->GetMarker(card->iId), nullptr);
    // Ids without a marker, even a negative one, give null.
    EXPECT_EQ(manager->GetMarker(-1), nullptr);
    EXPECT_EQ(manager->GetMarker(30), nullptr);
}

}  // namespace
