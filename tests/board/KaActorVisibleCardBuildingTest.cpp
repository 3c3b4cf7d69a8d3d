// The building card piece: market row, deck pile, owner slot and the grey face of damage.
#include <gtest/gtest.h>

#include "CardPieceTestSupport.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaGameBitCardBuilding.h"
#include "KaSprite.h"

namespace {

using cardtest::CardTest;

// Follows a building card through its places: market row, deck pile and a seat's board. SetUp
// takes one market card and one deck card from the started game and gives each a piece. The tests
// then change the card's slot, owner or damage, and the piece picks that up on its next frame,
// Snap or target query.
class CardBuilding : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        if (IsSkipped()) return;
        // The started game has laid out its market; find one card in it and one in the deck.
        for (int i = 0; i < state.m_BuildingDeck.GetCount(); ++i) {
            KaGameBitCardBuilding* c = state.m_BuildingDeck.GetCard(i);
            if (market == nullptr && c->iMarketSlot >= 0 && c->iOwner == -1) market = c;
            if (deck == nullptr && c->iMarketSlot == -1 && c->iOwner == -1) deck = c;
        }
        ASSERT_NE(market, nullptr);
        ASSERT_NE(deck, nullptr);
        marketPiece = AddPiece<KaActorVisibleCardBuilding>(market);
        deckPiece = AddPiece<KaActorVisibleCardBuilding>(deck);
        // Deck index and pile place are fields of the piece, not of the card, so the test sets
        // them itself.
        deckPiece->iDeckIndex = 4;
        deckPiece->vDeckPosition = eng::Vec2(870.0f, 480.0f);
    }
    KaGameBitCardBuilding* market = nullptr;
    KaGameBitCardBuilding* deck = nullptr;
    KaActorVisibleCardBuilding* marketPiece = nullptr;
    KaActorVisibleCardBuilding* deckPiece = nullptr;
};

TEST_F(CardBuilding, MarketCardEasesFaceUpToItsSlotAndDeckCardWaitsFaceDown) {
    static const float kRow[7] = {-685.0f, -470.0f, -250.0f, -35.0f, 180.0f, 400.0f, 615.0f};
    Run(60);
    EXPECT_NEAR(marketPiece->vPosition.x, kRow[market->iMarketSlot], 0.01f);
    EXPECT_NEAR(marketPiece->vPosition.y, 425.0f, 0.01f);
    EXPECT_TRUE(marketPiece->pFace->isVisible());
    EXPECT_FALSE(marketPiece->pSprite->isVisible());

    EXPECT_NEAR(deckPiece->vPosition.x, 870.0f, 0.01f);
    EXPECT_NEAR(deckPiece->vPosition.y, 480.0f, 0.01f);
    EXPECT_TRUE(deckPiece->pSprite->isVisible());
    EXPECT_FALSE(deckPiece->pFace->isVisible());
    EXPECT_FALSE(deckPiece->pShadow->isVisible());
    // The index is subtracted, so a card with a higher deck index is drawn lower: index 4 gives
    // 4096.
    EXPECT_EQ(deckPiece->pFace->getZOrder(), 4100 - 4);
    EXPECT_EQ(deckPiece->iZOrder, 4100 - 4);
    EXPECT_EQ(deckPiece->bTouchable, 0);
}

TEST_F(CardBuilding, OwnedCardGoesToItsBoardSlotAndDamageGreysItsFace) {
    // The card leaves the market before it gets an owner, so just one place applies to it.
    market->iMarketSlot = -1;
    market->iOwner = 3;
    market->iOrderIndex = 2;
    marketPiece->Snap();
    // 3000 for seat 3 plus 20 for order index 2.
    EXPECT_FLOAT_EQ(marketPiece->vPosition.x, 3020.0f);
    EXPECT_FLOAT_EQ(marketPiece->vPosition.y, -980.0f);
    Run(1);
    EXPECT_FLOAT_EQ(marketPiece->fApproachSpeed, 2.5f);
    EXPECT_TRUE(marketPiece->pFace->isVisible());

    struct Case { int damage; unsigned char grey; };
    // The grey has one level: damage 1 and 2 both give 128. The last case returns to 0 and checks
    // that a repair restores the full colour.
    for (const Case& c : {Case{0, 255}, Case{1, 128}, Case{2, 128}, Case{0, 255}}) {
        market->iDamage = c.damage;
        Run(1);
        EXPECT_EQ(marketPiece->pFace->getColor().r, c.grey) << "damage " << c.damage;
    }

    market->iOwner = -1;
    // This piece was never given a deck position, so its target is x 0. The extra offset of the
    // lost board slot has to be gone as well.
    EXPECT_FLOAT_EQ(marketPiece->GetTargetPosition().x, 0.0f);  // back in the deck: its deck position
    EXPECT_EQ(marketPiece->vExtraOffset.x, 0.0f);
}

}  // namespace
