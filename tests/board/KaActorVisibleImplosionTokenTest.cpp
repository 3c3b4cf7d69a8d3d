// The implosion token piece: its row place by value, its holder's bomb slot and bad values.
#include <gtest/gtest.h>

#include "CardPieceTestSupport.h"
#include "KaActorVisibleImplosionToken.h"
#include "KaGameBitImplosionToken.h"
#include "KaSprite.h"

namespace {

using cardtest::CardTest;

TEST_F(CardTest, ImplosionTokenSitsInTheRowByValueAndMovesToItsHoldersSlot) {
    KaGameBitImplosionToken token;
    token.iValue = 8;
    auto* piece = new KaActorVisibleImplosionToken();
    piece->Init(layer);
    piece->pGameState = &state;
    piece->pModel = &token;
    g_pKaActorManager->AddActor(piece);
    EXPECT_FLOAT_EQ(piece->fApproachSpeed, 2.5f);

    Run(1);
    ASSERT_NE(piece->pSprite, nullptr);
    EXPECT_FLOAT_EQ(piece->vPosition.x, 180.0f * 0.25f);
    piece->Snap();
    EXPECT_FLOAT_EQ(piece->vPosition.x, 180.0f);
    EXPECT_FLOAT_EQ(piece->vPosition.y, 1225.0f);

    // The test of the card at order index 4 gives it to seat 2: that card's bomb slot.
    token.iHolder = 2;
    token.iOrderIndex = 4;
    Run(80);
    EXPECT_NEAR(piece->vPosition.x, 2040.0f, 0.01f);
    EXPECT_NEAR(piece->vPosition.y, -980.0f, 0.01f);
    EXPECT_EQ(piece->bTouchable, 0);

    token.iHolder = -1;
    token.iValue = 7;  // no place in the row: it stays
    piece->vPosition = eng::Vec2(1.0f, 2.0f);
    piece->Snap();
    EXPECT_EQ(piece->vPosition.x, 1.0f);
    EXPECT_EQ(piece->vExtraOffset.x, 0.0f);
}

}  // namespace
