// Damage markers: created with damage, counted from 2, deleted on repair, snapping after a replay.
#include <gtest/gtest.h>

#include "CardPieceTestSupport.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaActorVisibleDamage.h"
#include "KaActorVisibleDamageManager.h"
#include "KaGameBitCardBuilding.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace {

using cardtest::CardTest;

class DamageManager : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        if (IsSkipped()) return;
        card = state.m_BuildingDeck.GetCard(0);
        card->iMarketSlot = -1;
        card->iOwner = 1;
        card->iOrderIndex = 1;
        piece = AddPiece<KaActorVisibleCardBuilding>(card);
        manager = new KaActorVisibleDamageManager();
        manager->Init(layer);
        manager->pGameState = &state;
        g_pKaActorManager->AddActor(manager);
    }
    KaGameBitCardBuilding* card = nullptr;
    KaActorVisibleCardBuilding* piece = nullptr;
    KaActorVisibleDamageManager* manager = nullptr;
};

TEST_F(DamageManager, TwiceDamagedCardGetsOneMarkerCountedX2AndRepairDeletesIt) {
    Run(1);
    EXPECT_EQ(manager->GetMarker(card->iId), nullptr);
    card->iDamage = 2;
    Run(1);
    KaActorVisibleDamage* marker = manager->GetMarker(card->iId);
    ASSERT_NE(marker, nullptr);
    Run(1);
    EXPECT_EQ(manager->GetMarker(card->iId), marker);  // one marker, not one per frame
    ASSERT_NE(marker->pCountLabel, nullptr);
    EXPECT_EQ(marker->pCountLabel->getString(), "x2");
    EXPECT_EQ(marker->pCountLabel->getZOrder(), 226001);
    EXPECT_EQ(marker->pSprite->getZOrder(), 7000);

    // It follows the card to (card - (50, 90)).
    Run(80);
    EXPECT_NEAR(marker->vPosition.x, piece->vPosition.x - 50.0f, 0.5f);
    EXPECT_NEAR(marker->vPosition.y, piece->vPosition.y - 90.0f, 0.5f);

    card->iDamage = 1;
    Run(1);
    EXPECT_EQ(marker->pCountLabel, nullptr);

    card->iDamage = 0;
    manager->Snap();
    EXPECT_EQ(manager->GetMarker(card->iId), nullptr);
    EXPECT_FALSE(g_pKaActorManager->GetPendingDeletion().IsEmpty());
    Run(1);
    EXPECT_TRUE(g_pKaActorManager->GetPendingDeletion().IsEmpty());
}

// In a wide window the count keeps its place beside the marker: its offset uses the vertical
// factor, as every piece does.
TEST_F(DamageManager, CountLabelOffsetUsesTheVerticalFactor) {
    KaUtils::SetScaleFactors(2048.0f, 768.0f);
    card->iDamage = 3;
    Run(2);
    KaActorVisibleDamage* marker = manager->GetMarker(card->iId);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->pCountLabel, nullptr);
    const eng::Vec2 at = marker->pSprite->getPosition();
    EXPECT_FLOAT_EQ(marker->pCountLabel->getPositionX(), at.x + 35.0f);
    EXPECT_FLOAT_EQ(marker->pCountLabel->getPositionY(), at.y - 18.0f);
    KaUtils::SetScaleFactors(1024.0f, 768.0f);
}

TEST_F(DamageManager, SnappedMarkerWaitsUntilItsCardHasABoardSlot) {
    card->iDamage = 1;
    manager->Snap();
    KaActorVisibleDamage* marker = manager->GetMarker(card->iId);
    ASSERT_NE(marker, nullptr);
    marker->Snap();
    // The card has not looked up its slot yet: the marker eases from the origin.
    piece->vPosition = eng::Vec2(400.0f, 400.0f);
    marker->Update(0.1f);
    EXPECT_TRUE(marker->bSnap);
    EXPECT_NEAR(marker->vPosition.x, 350.0f * 0.25f, 0.01f);

    piece->Snap();  // the card takes its slot: extra offset (10, 20)
    marker->Update(0.0f);
    EXPECT_FALSE(marker->bSnap);
    EXPECT_FLOAT_EQ(marker->vPosition.x, piece->vPosition.x - 50.0f);
    EXPECT_FLOAT_EQ(marker->vPosition.y, piece->vPosition.y - 90.0f);
}

TEST_F(DamageManager, MarkerWithoutACardActorAimsAtTheOrigin) {
    card->iDamage = 1;
    card->uActorId = 0;
    manager->Snap();
    KaActorVisibleDamage* marker = manager->GetMarker(card->iId);
    ASSERT_NE(marker, nullptr);
    marker->vPosition = eng::Vec2(100.0f, -100.0f);
    Run(80);
    EXPECT_NEAR(marker->vPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(marker->vPosition.y, 0.0f, 0.01f);
}

}  // namespace
