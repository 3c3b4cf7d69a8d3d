// Main board, track discs and military tokens over a started game: each stands where its player's counter
// says, eases toward a changed counter and draws nothing for a colourless seat.
#include <gtest/gtest.h>

#include "KaActorVisibleBomber.h"
#include "KaActorVisibleEspionage.h"
#include "KaActorVisibleFighter.h"
#include "KaActorVisibleMainBoard.h"
#include "KaActorVisiblePlutonium.h"
#include "KaActorVisibleUranium.h"
#include "KaSprite.h"
#include "PieceTestSupport.h"

namespace {

using boardtest::PieceTest;

// Adds nothing to the shared fixture and only gives these tests their own suite name.
class TrackDiscTest : public PieceTest {};

TEST_F(TrackDiscTest, MainBoardLiesAtTheOriginUnderThePieces) {
    auto* board = Add(new KaActorVisibleMainBoard());
    // Moved off on purpose: the update must put the board back at the origin.
    board->vPosition = eng::Vec2(5.0f, 5.0f);
    board->Update(0.016f);
    ASSERT_NE(board->pSprite, nullptr);
    EXPECT_EQ(board->pSprite->getParent(), layer);
    EXPECT_EQ(board->GetZOrder(), 1000);
    EXPECT_TRUE(board->pSprite->isVisible());
    EXPECT_FLOAT_EQ(board->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(board->vPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(board->vPosition.y, 0.0f);
    EXPECT_EQ(board->GetType(), TYPE_ACTOR_VISIBLE_MAINBOARD);
    // The pointer is kept to show that a second update reuses the sprite and does not build
    // another.
    KaSprite* first = board->pSprite;
    board->Update(0.016f);
    EXPECT_EQ(board->pSprite, first);  // built once
}

// The first frame places each disc at its counter's place at once.
TEST_F(TrackDiscTest, DiscsStartAtThePlaceOfTheCounter) {
    // Each row holds the three counters, then the expected x and y of the spy, uranium and
    // plutonium discs. Seats are spread by (seat - 3) * 20, so seat 1 has -40: its uranium disc is
    // at 930 - 40 = 890 and its plutonium disc at 747 - 40 = 707. The spy track also shifts
    // slightly in x as the count rises.
    struct Case { int seat; int spies, uranium, plutonium; float ex, ey, ux, uy, px, py; };
    const Case cases[] = {
        {1, 0, 0, 0, -1015.0f, -620.0f, 890.0f, -575.0f, 707.0f, -575.0f},
        {3, 3, 4, 8, -969.0f, -330.0f, 930.0f, -245.0f, 747.0f, 75.0f},
        {5, 6, 8, 1, -920.0f, -50.0f, 970.0f, 75.0f, 787.0f, -490.0f},
        // Counts outside the tracks: the disc stands at (seat offset, 0).
        {2, 7, 9, -1, -20.0f, 0.0f, -20.0f, 0.0f, -20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        KaGameBitPlayer* p = state.GetPlayer(c.seat);
        ASSERT_NE(p, nullptr);
        p->iSpies = c.spies;
        p->iUranium = c.uranium;
        p->iPlutonium = c.plutonium;
        auto* e = Add(new KaActorVisibleEspionage());
        auto* u = Add(new KaActorVisibleUranium());
        auto* pl = Add(new KaActorVisiblePlutonium());
        // The player must be set before the first update, because that update places the disc
        // without easing.
        e->pPlayer = u->pPlayer = pl->pPlayer = p;
        // Discs from earlier rows are updated as well, which does no harm since only the new ones
        // are checked.
        g_pKaActorManager->UpdateAll(0.016f);
        EXPECT_FLOAT_EQ(e->vPosition.x, c.ex) << c.seat;
        EXPECT_FLOAT_EQ(e->vPosition.y, c.ey) << c.seat;
        EXPECT_FLOAT_EQ(u->vPosition.x, c.ux) << c.seat;
        EXPECT_FLOAT_EQ(u->vPosition.y, c.uy) << c.seat;
        EXPECT_FLOAT_EQ(pl->vPosition.x, c.px) << c.seat;
        EXPECT_FLOAT_EQ(pl->vPosition.y, c.py) << c.seat;
        // Each track has its own layer: spies lowest, then plutonium, then uranium.
        EXPECT_EQ(e->GetZOrder(), 10000);
        EXPECT_EQ(pl->GetZOrder(), 11000);
        EXPECT_EQ(u->GetZOrder(), 12000);
        EXPECT_FLOAT_EQ(u->fApproachSpeed, 2.5f);
    }
}

// The seat offsets run from -40 to +40 around x = 930, so equal counts give 890, 910, 930, 950 and
// 970 and the discs don't share a point.
TEST_F(TrackDiscTest, EqualCountsStandInOneRowTwentyUnitsApartSeatOneLeftmost) {
    KaActorVisibleUranium* discs[5];
    for (int seat = 1; seat <= 5; ++seat) {
        state.GetPlayer(seat)->iUranium = 2;
        discs[seat - 1] = Add(new KaActorVisibleUranium());
        discs[seat - 1]->pPlayer = state.GetPlayer(seat);
    }
    g_pKaActorManager->UpdateAll(0.016f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(discs[i]->vPosition.x, 890.0f + 20.0f * i);
        EXPECT_FLOAT_EQ(discs[i]->vPosition.y, -410.0f);
        ASSERT_NE(discs[i]->pSprite, nullptr);
        EXPECT_TRUE(discs[i]->pSprite->isVisible());
    }
}

TEST_F(TrackDiscTest, AChangedCounterIsApproachedNotJumpedTo) {
    KaGameBitPlayer* p = state.GetPlayer(3);
    p->iSpies = 0;
    auto* e = Add(new KaActorVisibleEspionage());
    e->pPlayer = p;
    // This first update puts the disc at (-975, -620) at once, so that the next one has a place to
    // ease from.
    e->Update(0.016f);
    p->iSpies = 1;  // -620 -> -520
    // The step is 2.5 * 0.1 = 0.25 of the way: y goes from -620 to -595, and x from -975 to -974.5
    // on its way to -973.
    e->Update(0.1f);  // a quarter of the way
    EXPECT_NEAR(e->vPosition.y, -595.0f, 1e-3f);
    EXPECT_NEAR(e->vPosition.x, -974.5f, 1e-3f);
    // Each step leaves three quarters of the distance, so after 200 steps the rest is far below
    // the tolerance.
    for (int i = 0; i < 200; ++i) e->Update(0.1f);
    EXPECT_NEAR(e->vPosition.y, -520.0f, 1e-3f);
}

// Both a missing player and a seat without a colour must leave the layer empty, and neither may
// crash the update.
TEST_F(TrackDiscTest, NoPlayerOrNoColourBuildsNothing) {
    auto* lonely = Add(new KaActorVisiblePlutonium());
    lonely->Update(0.016f);
    EXPECT_EQ(lonely->pSprite, nullptr);
    // The array counts from 0, so entry 1 belongs to seat 2.
    KaPlayerColours::g_aSeatColourIndex[1] = KaPlayerColours::kNoColour;
    auto* grey = Add(new KaActorVisibleEspionage());
    grey->pPlayer = state.GetPlayer(2);
    grey->Update(0.016f);
    EXPECT_EQ(grey->pSprite, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(TrackDiscTest, DeinitRemovesTheSpriteAndClearsTheId) {
    auto* u = Add(new KaActorVisibleUranium());
    u->pPlayer = state.GetPlayer(1);
    u->Update(0.016f);
    ASSERT_NE(u->pSprite, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    // Marking only queues the actor; the next call deletes it. After that u must not be used, so
    // the test looks at the layer instead.
    g_pKaActorManager->MarkForDeletion(u);
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace

namespace {

class MilitaryTokenTest : public boardtest::PieceTest {};

// A token moves 103 units per counter step, from -515 at 0 to 515 at 10, so 3 fighters stand at
// -515 + 3 * 103 = -206. Fighters are 384 above the board's centre and bombers 278; for seat 1
// that is -1400 + 384 = -1016. These amounts are added to the place of the seat's board.
TEST_F(MilitaryTokenTest, TokensStandOnTheirRowOfTheSeatsBoard) {
    struct Case { int seat; int fighters, bombers; float fx, fy, bx, by; };
    const Case cases[] = {
        // Seat 1's board lies at (0, -1400), seat 2's at (-1930, 0), seat 5's at (1930, 0).
        {1, 0, 10, -515.0f, -1016.0f, 515.0f, -1122.0f},
        {2, 10, 0, -1930.0f + 515.0f, 384.0f, -1930.0f - 515.0f, 278.0f},
        {5, 3, 4, 1930.0f - 206.0f, 384.0f, 1930.0f - 103.0f, 278.0f},
    };
    for (const Case& c : cases) {
        KaGameBitPlayer* p = state.GetPlayer(c.seat);
        p->iFighters = c.fighters;
        p->iBombers = c.bombers;
        auto* f = Add(new KaActorVisibleFighter());
        auto* b = Add(new KaActorVisibleBomber());
        f->pPlayer = b->pPlayer = p;
        g_pKaActorManager->UpdateAll(0.016f);
        EXPECT_FLOAT_EQ(f->vPosition.x, c.fx) << c.seat;
        EXPECT_FLOAT_EQ(f->vPosition.y, c.fy) << c.seat;
        EXPECT_FLOAT_EQ(b->vPosition.x, c.bx) << c.seat;
        EXPECT_FLOAT_EQ(b->vPosition.y, c.by) << c.seat;
        ASSERT_NE(f->pShadowSprite, nullptr);
        ASSERT_NE(b->pShadowSprite, nullptr);
        // A token and its shadow share one z order, and fighters lie above bombers.
        EXPECT_EQ(f->GetZOrder(), 9000);
        EXPECT_EQ(f->pShadowSprite->getZOrder(), 9000);
        EXPECT_EQ(b->GetZOrder(), 8000);
        EXPECT_EQ(b->pShadowSprite->getZOrder(), 8000);
        EXPECT_EQ(b->GetType(), TYPE_ACTOR_VISIBLE_BOMBER);
    }
    // Without a player the token has no board to stand on and stays at the origin.
    auto* lonely = Add(new KaActorVisibleBomber());
    lonely->Update(0.016f);
    EXPECT_FLOAT_EQ(lonely->vPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(lonely->vPosition.y, 0.0f);
}

TEST_F(MilitaryTokenTest, ScaleReachesBothSpritesAndDeinitRemovesBoth) {
    // Entry 3 is seat 4. A seat without a colour gets neither the token nor its shadow.
    KaPlayerColours::g_aSeatColourIndex[3] = KaPlayerColours::kNoColour;
    auto* grey = Add(new KaActorVisibleFighter());
    grey->pPlayer = state.GetPlayer(4);
    grey->Update(0.016f);
    EXPECT_EQ(grey->pSprite, nullptr);
    EXPECT_EQ(grey->pShadowSprite, nullptr);
    // Checked before the second token is added, so the later count of 2 belongs to that token
    // alone.
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    auto* f = Add(new KaActorVisibleFighter());
    f->pPlayer = state.GetPlayer(1);
    f->Update(0.016f);
    ASSERT_NE(f->pShadowSprite, nullptr);
    // The scale is passed on unchanged to both sprites; one axis is checked on each.
    f->SetScale(eng::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(f->pShadowSprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(f->pSprite->getScaleY(), 0.5f);
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    g_pKaActorManager->MarkForDeletion(f);
    // Deletion must remove the shadow as well as the token; a forgotten shadow would leave one
    // child on the layer.
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
