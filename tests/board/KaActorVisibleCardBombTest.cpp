// The bomb card piece: display row, bomb pick, scattered pile, owner slot, tested and built cards.
#include <gtest/gtest.h>

#include "CardPieceTestSupport.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitCardBomb.h"
#include "KaSprite.h"

namespace {

using cardtest::CardTest;

// Drives bomb card pieces by changing the fields of their game cards and then running frames or
// snapping. The piece derives its target, visible side, overlay and claim from those fields: a
// dealt card goes to the row, an owned one to a board slot and the others to the pile. SetUp puts
// three cards in the pile state, so each test changes just the fields its case needs. Run shows
// the eased movement, while Snap and GetTargetPosition show the target without waiting for it.
class CardBomb : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_GE(state.m_BombDeck.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            cards[i] = state.m_BombDeck.GetCard(i);
            // With neither a dealt slot nor an owner the card counts as lying in the pile,
            // whatever the started game did with it.
            cards[i]->iDealtSlot = -1;
            cards[i]->iOwner = -1;
            pieces[i] = AddPiece<KaActorVisibleCardBomb>(cards[i]);
        }
    }
    KaGameBitCardBomb* cards[3] = {};
    KaActorVisibleCardBomb* pieces[3] = {};
};

TEST_F(CardBomb, DealtCardEasesFaceUpToItsSlotAndGoesFaceDownToTheMiddleDuringAPick) {
    cards[0]->iDealtSlot = 2;
    Run(1);
    KaActorVisibleCardBomb* p = pieces[0];
    ASSERT_NE(p->pFace, nullptr);
    ASSERT_NE(p->pSprite, nullptr);
    EXPECT_TRUE(p->pFace->isVisible());
    EXPECT_FALSE(p->pSprite->isVisible());
    // One frame of a loose card: speed 5 x 0.1 = half the way from the origin.
    EXPECT_FLOAT_EQ(p->vPosition.x, -250.0f * 0.5f);
    EXPECT_FLOAT_EQ(p->vPosition.y, 895.0f * 0.5f);
    // Each frame halves the distance that is left, so after 60 more frames the rest is far below
    // the tolerance.
    Run(60);
    EXPECT_NEAR(p->vPosition.x, -250.0f, 0.01f);

    // With a picker set, the dealt card leaves slot 2 at x -250 for the middle of the row at x -35
    // and turns over. It keeps its iDealtSlot meanwhile.
    state.m_iBombPicker = 1;
    Run(60);
    EXPECT_NEAR(p->vPosition.x, -35.0f, 0.01f);
    EXPECT_NEAR(p->vPosition.y, 895.0f, 0.01f);
    EXPECT_FALSE(p->pFace->isVisible());
    EXPECT_TRUE(p->pSprite->isVisible());
    EXPECT_EQ(p->bTouchable, 0);
}

TEST_F(CardBomb, PileCardsKeepTheirOwnScatteredPlaces) {
    const eng::Vec2 a = pieces[0]->GetTargetPosition();
    const eng::Vec2 b = pieces[1]->GetTargetPosition();
    for (const eng::Vec2& t : {a, b}) {
        EXPECT_NEAR(t.x, 700.0f, 10.0f);
        EXPECT_NEAR(t.y, 900.0f, 10.0f);
    }
    EXPECT_FALSE(a.x == b.x && a.y == b.y);
    // The scatter has to stay the same from frame to frame. A new offset for each call would make
    // the pile jitter and the card would never come to rest.
    Run(3);
    const eng::Vec2 again = pieces[0]->GetTargetPosition();
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    pieces[0]->Snap();
    EXPECT_EQ(pieces[0]->vPosition.x, a.x);
}

TEST_F(CardBomb, OwnedCardTakesItsBoardSlotOnceAndForgetsItWhenLost) {
    cards[0]->iOwner = 2;
    cards[0]->iOrderIndex = 3;
    pieces[0]->Snap();
    // The slot comes from the lookup hook here: 2000 for seat 2 plus 30 for order index 3. The 30
    // is also kept in vExtraOffset, checked below.
    EXPECT_FLOAT_EQ(pieces[0]->vPosition.x, 2030.0f);
    EXPECT_FLOAT_EQ(pieces[0]->vPosition.y, -980.0f);
    EXPECT_FLOAT_EQ(pieces[0]->vExtraOffset.x, 30.0f);
    // Owned cards move at half speed.
    Run(1);
    EXPECT_FLOAT_EQ(pieces[0]->fApproachSpeed, 2.5f);
    // The slot is kept even if the order index changes later.
    cards[0]->iOrderIndex = 5;
    // A fresh lookup with order index 5 would give 2050, so 2030 shows that the remembered slot is
    // used.
    EXPECT_FLOAT_EQ(pieces[0]->GetTargetPosition().x, 2030.0f);

    cards[0]->iOwner = -1;
    cards[0]->iDealtSlot = 0;
    // Losing the owner drops the remembered slot and its extra offset. Otherwise the card would
    // lie 30 units beside row slot 0.
    EXPECT_FLOAT_EQ(pieces[0]->GetTargetPosition().x, -685.0f);
    EXPECT_EQ(pieces[0]->vExtraOffset.x, 0.0f);

    // No slot for the order index: the card stays where it is.
    cards[1]->iOwner = 1;
    cards[1]->iOrderIndex = 9;
    pieces[1]->vPosition = eng::Vec2(5.0f, 6.0f);
    pieces[1]->Snap();
    EXPECT_EQ(pieces[1]->vPosition.x, 5.0f);
    EXPECT_EQ(pieces[1]->vPosition.y, 6.0f);
}

TEST_F(CardBomb, BuiltCardShowsItsFaceAndOverlayUntilTestedThenEverythingHides) {
    cards[0]->iOwner = 1;
    Run(1);
    // An owned card that is not built stays face down.
    EXPECT_FALSE(pieces[0]->pFace->isVisible());
    cards[0]->bBuilt = true;
    Run(1);
    ASSERT_NE(pieces[0]->pBuilt, nullptr);
    EXPECT_TRUE(pieces[0]->pFace->isVisible());
    // The overlay lies above the cards, whose own z orders start at 3000.
    EXPECT_EQ(pieces[0]->pBuilt->getZOrder(), 5000);

    cards[0]->bTested = true;
    cards[0]->iTester = 1;
    cards[0]->iOwner = -1;
    Run(1);
    // The overlay is removed, not just hidden: the pointer is null again.
    EXPECT_EQ(pieces[0]->pBuilt, nullptr);
    EXPECT_FALSE(pieces[0]->pFace->isVisible());
    EXPECT_FALSE(pieces[0]->pSprite->isVisible());
    EXPECT_FALSE(pieces[0]->pShadow->isVisible());
}

TEST_F(CardBomb, FaceRulesForOwnedCards) {
    cards[0]->iOwner = 1;
    EXPECT_FALSE(pieces[0]->IsFaceShown());
    state.m_iWinner = 2;
    EXPECT_TRUE(pieces[0]->IsFaceShown());
    // The winner is taken back first, so the next result can come from the static switch alone.
    state.m_iWinner = -1;
    KaActorVisibleCardBomb::s_bShowBombCards = true;
    EXPECT_TRUE(pieces[0]->IsFaceShown());
}

TEST_F(CardBomb, SpritesStackByCreationAndFollowTheScale) {
    Run(1);
    for (int i = 0; i < 3; ++i) {
        // The z order is 3000 plus the creation number, so a piece made later lies above an
        // earlier one. The face has to carry the same value as the field.
        EXPECT_EQ(pieces[i]->iZOrder, 3000 + i);
        EXPECT_EQ(pieces[i]->pFace->getZOrder(), 3000 + i);
        EXPECT_EQ(pieces[i]->pShadow->getOpacity(), 192);
    }
    pieces[0]->SetScale(eng::Vec2(2.0f, 2.0f));
    // The horizontal scale uses the vertical window factor too, which keeps the card's proportions
    // in a wide window.
    EXPECT_FLOAT_EQ(pieces[0]->pFace->getScaleX(), 2.0f * KaUtils::GetScaleY());
    EXPECT_FLOAT_EQ(pieces[0]->pShadow->getScaleY(), 2.0f * KaUtils::GetScaleY());
}

}  // namespace

namespace {

// Without the lookup hook the seat's real board actor gives the slot, and a tested card lends
// its slot to the tester's board until it is no longer tested.
TEST_F(CardBomb, SeatBoardGivesTheSlotAndTestedCardClaimsItsBoardsSlot) {
    KaActorVisibleCardBomb::s_pfnBombSlot = nullptr;
    auto* board = new KaActorVisiblePlayerBoard();
    board->CreateBombCardPosList(2);
    KaGameBitPlayer* player = state.GetPlayer(2);
    ASSERT_NE(player, nullptr);
    // The piece finds the board through the player of the owning seat, so this link has to be set
    // before the first Snap.
    player->pBoardPiece = board;
    ASSERT_NE(board->GetBombSlotPos(1), nullptr);
    const eng::Vec2 slot = *board->GetBombSlotPos(1);
    const eng::Vec2 at = KaActorVisiblePlayerBoard::GetBoardPosition(2);

    cards[0]->iOwner = 2;
    cards[0]->iOrderIndex = 1;
    pieces[0]->Snap();
    // Slot positions are relative to the board, so the card's place is the board's position plus
    // the slot.
    EXPECT_FLOAT_EQ(pieces[0]->vPosition.x, at.x + slot.x);
    EXPECT_FLOAT_EQ(pieces[0]->vPosition.y, at.y + slot.y);

    cards[0]->iOwner = -1;
    cards[0]->bTested = true;
    cards[0]->iTester = 2;
    Run(1);
    EXPECT_EQ(pieces[0]->bClaim, 1);
    EXPECT_EQ(pieces[0]->iClaimSeat, 2);
    EXPECT_EQ(board->bClaimableSlotFree, 0);
    // The board gets back the slot in its own coordinates, without the board position added.
    EXPECT_FLOAT_EQ(board->vClaimableSlot.x, slot.x);
    EXPECT_FLOAT_EQ(board->vClaimableSlot.y, slot.y);

    cards[0]->bTested = false;
    Run(1);
    EXPECT_EQ(pieces[0]->bClaim, 0);
    EXPECT_EQ(pieces[0]->iClaimSeat, -1);
    EXPECT_EQ(board->bClaimableSlotFree, 1);
    EXPECT_EQ(board->vClaimableSlot.x, 0.0f);

    // The board was never added to the actor manager, so the test ends and deletes it itself. The
    // player's pointer is cleared first, as the player would otherwise keep the address of a
    // deleted actor.
    player->pBoardPiece = nullptr;
    board->Deinit();
    delete board;
}

}  // namespace
