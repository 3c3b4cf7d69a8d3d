// The drawing actor: the approach step, dragging by touch, the hit test, the sprite's defaults
// and the scale of freshly built sprites.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaSprite.h"
#include "KaStartup.h"
#include "KaUtils.h"
#include "RyList.h"
#include "Texture.h"
#include "Touch.h"

namespace {

// One input pair and the share of the remaining distance that a step should cover.
struct ApproachCase {
    const char* what;
    float speed, dt, fraction;
};

// The frame time is limited first, then the product. With speed 2.5 and dt 3.0 the step is 2.5 *
// 0.1 = 0.25, not 7.5 cut down to 1. With 40 * 0.05 = 2 the product is cut to 1, so the piece
// lands on its target.
const ApproachCase kApproach[] = {
    {"a short frame moves speed x dt", 5.0f, 0.02f, 0.1f},
    {"a long frame is capped at 0.1 s", 2.5f, 3.0f, 0.25f},
    {"a fast piece never passes its target", 40.0f, 0.05f, 1.0f},
    {"a negative frame time never moves backward", 5.0f, -0.5f, 0.0f},
    {"no speed, no move", 0.0f, 0.05f, 0.0f},
};

// Checks the fraction alone and then the move made with it. Both axes have 100 units to go, so a
// fraction of 0.25 takes x from 10 to 35 and y from -10 to 15.
TEST(ActorApproach, FractionIsSpeedTimesCappedDtLimitedToZeroToOne) {
    for (const ApproachCase& c : kApproach) {
        EXPECT_FLOAT_EQ(KaActorVisible::ApproachFraction(c.speed, c.dt), c.fraction) << c.what;
        eng::Vec2 p(10.0f, -10.0f);
        KaActorVisible::Approach(p, eng::Vec2(110.0f, 90.0f), c.speed, c.dt);
        EXPECT_NEAR(p.x, 10.0f + 100.0f * c.fraction, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, -10.0f + 100.0f * c.fraction, 1e-4f) << c.what;
    }
}

// Setters and DestroySprite must tolerate a missing sprite, and getters must still answer: opacity
// 0, white, z order 0 (not the field's -1) and no hit.
TEST(ActorVisibleWithoutSprite, AppearanceQueriesGiveDefaultsAndChangesDoNothing) {
    KaActorVisible v;
    EXPECT_EQ(v.iZOrder, -1);
    EXPECT_FLOAT_EQ(v.fApproachSpeed, 1.0f);
    v.SetOpacity(0.5f);
    v.SetColor(eng::Rgb(1, 2, 3));
    v.SetScale(eng::Vec2(2.0f, 2.0f));
    v.DestroySprite();
    EXPECT_FLOAT_EQ(v.GetOpacity(), 0.0f);
    const eng::Rgb c = v.GetColor();
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(v.GetZOrder(), 0);
    EXPECT_FALSE(v.HitTest(eng::Vec2()));
}

// The sequence number is given by Init, not by the constructor, and comes from a shared counter.
// Without the reset it would depend on the tests run before. An id of 0 means the actor is not
// initialised.
TEST(ActorVisibleInit, CreationSequenceCountsFromTheReset) {
    KaActorManager::CreateInstance();
    KaActorVisible::ResetCreationCounter();
    KaActorVisible a, b;
    a.Init(nullptr);
    b.Init(nullptr);
    EXPECT_EQ(a.iCreationSequence, 0);
    EXPECT_EQ(b.iCreationSequence, 1);
    EXPECT_NE(a.hGuid, 0u);
    a.Deinit();
    EXPECT_EQ(a.hGuid, 0u);
    KaActorManager::DeleteInstance();
}

class ActorVisibleTouch : public ::testing::Test {
protected:
    // The factors are relative to 1024 x 768, the size TearDown restores, so both axes become 2.
    void SetUp() override { KaUtils::SetScaleFactors(2048.0f, 1536.0f); }  // screen scale 2
    void TearDown() override {
        KaUtils::SetScaleFactors(1024.0f, 768.0f);
        g_fKaGlobalZoom = 1.0f;
    }
    // Takes a pointer to a packet member, so one helper can send a began, moved or ended touch.
    // The list and packet live only for this call, while the touch is a fixture member and keeps
    // its points between calls.
    void Send(RyList* KaInputDispatcher::InputPacket::*field) {
        RyList touches;
        touches.PushBack(&touch);
        KaInputDispatcher::InputPacket packet;
        packet.*field = &touches;
        piece.HandleTouch(packet);
    }
    KaActorVisible piece;
    eng::Touch touch;
};

// During the drag only vDragOffset changes. The release compares its length with the threshold,
// adds it to vPosition and clears it.
TEST_F(ActorVisibleTouch, DragAddsViewStepsInWorldUnitsAndAReleasePastTheThresholdMoves) {
    g_fKaGlobalZoom = 0.5f;
    piece.vPosition = eng::Vec2(100.0f, 100.0f);
    // Just under the drag length: the offset (3, -4) is 5 long, so the release counts as a move.
    piece.fDragThreshold = 4.9f;
    touch.begin(0, eng::Vec2(300.0f, 300.0f));
    Send(&KaInputDispatcher::InputPacket::pTouchesBegan);
    EXPECT_EQ(piece.iDragging, 1);
    touch.moveTo(eng::Vec2(303.0f, 304.0f));  // right and down on screen
    Send(&KaInputDispatcher::InputPacket::pTouchesMoved);
    // View steps / zoom 0.5 / screen scale 2: x right, y turned upward.
    EXPECT_FLOAT_EQ(piece.vDragOffset.x, 3.0f);
    EXPECT_FLOAT_EQ(piece.vDragOffset.y, -4.0f);
    EXPECT_FLOAT_EQ(piece.vPosition.x, 100.0f);
    Send(&KaInputDispatcher::InputPacket::pTouchesEnded);
    EXPECT_EQ(piece.iDragging, 0);
    EXPECT_FLOAT_EQ(piece.vPosition.x, 103.0f);
    EXPECT_FLOAT_EQ(piece.vPosition.y, 96.0f);
    EXPECT_FLOAT_EQ(piece.vDragOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(piece.vDragOffset.y, 0.0f);
}

// The comparison is strict: at zoom 1 and screen scale 2 the step (6, 8) becomes (3, -4), whose
// length 5 equals the threshold. The release then neither moves the piece nor clears the offset.
TEST_F(ActorVisibleTouch, AReleaseWithinTheThresholdLeavesPositionAndOffset) {
    piece.fDragThreshold = 5.0f;
    touch.begin(0, eng::Vec2(0.0f, 0.0f));
    touch.moveTo(eng::Vec2(6.0f, 8.0f));  // length 5 in world units: not greater
    // No began packet was sent first, and the moved packet still adds to the offset.
    Send(&KaInputDispatcher::InputPacket::pTouchesMoved);
    Send(&KaInputDispatcher::InputPacket::pTouchesEnded);
    EXPECT_FLOAT_EQ(piece.vPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(piece.vDragOffset.x, 3.0f);
    EXPECT_FLOAT_EQ(piece.vDragOffset.y, -4.0f);
}

class ActorVisibleSprite : public boardtest::BoardTest {
protected:
    void TearDown() override {
        // The piece is a fixture member and would outlive the base TearDown, so its sprite is
        // removed before that runs.
        piece.DestroySprite();
        g_fKaGlobalZoom = 1.0f;
        g_fKaTextureScaler = 1.0f;
        boardtest::BoardTest::TearDown();
    }
    KaActorVisible piece;
};

// The rectangle is centred on the sum of vPosition, vDragOffset and vExtraOffset, here (100 + 10 +
// 0, 0 + 0 + 20).
TEST_F(ActorVisibleSprite, HitTestIsStrictlyInsideTheUnscaledContentAroundAllOffsets) {
    piece.pSprite = piece.CreateSprite(nullptr, boardtest::kTexture);
    ASSERT_NE(piece.pSprite, nullptr);
    piece.pSprite->setScale(3.0f);  // the scale must not widen the rectangle
    piece.vPosition = eng::Vec2(100.0f, 0.0f);
    piece.vDragOffset = eng::Vec2(10.0f, 0.0f);
    piece.vExtraOffset = eng::Vec2(0.0f, 20.0f);
    const float half = boardtest::kTextureSide / 2.0f;  // centre (110, 20)
    // A point exactly half a side from the centre is outside, while half a unit further in is
    // inside.
    struct { float x, y; bool hit; } cases[] = {
        {110, 20, true},          {110 + half - 0.5f, 20, true}, {110 + half, 20, false},
        {110, 20 - half, false},  {110 - half + 0.5f, 20 - half + 0.5f, true},
        {110 + half + 1, 20, false}, {100, 0, true}, {100, 20 + half, false},
    };
    for (const auto& c : cases) EXPECT_EQ(piece.HitTest(eng::Vec2(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

// The vertical factor is 720 / 768 = 0.9375; the horizontal one would be 1.25 and would stretch
// the image. A new sprite is attached to the parent but stays hidden.
TEST_F(ActorVisibleSprite, FreshSpriteScaleIsZoomOverTextureScalerTimesScreenScale) {
    KaUtils::SetScaleFactors(1280.0f, 720.0f);  // vertical factor 0.9375 on both axes
    eng::Node* parent = eng::Node::create();
    piece.pSprite = piece.CreateSprite(parent, boardtest::kTexture);
    ASSERT_NE(piece.pSprite, nullptr);
    EXPECT_EQ(piece.pSprite->getParent(), parent);
    EXPECT_FALSE(piece.pSprite->isVisible());
    EXPECT_FLOAT_EQ(piece.pSprite->getScaleX(), 0.9375f);

    g_fKaGlobalZoom = 1.5f;
    g_fKaTextureScaler = 0.5f;
    // Changing the globals does not touch an existing sprite, so the scale is applied again: 1.5 /
    // 0.5 = 3, times 0.9375.
    piece.ApplyFreshSpriteScale();
    EXPECT_FLOAT_EQ(piece.pSprite->getScaleX(), 3.0f * 0.9375f);
    EXPECT_FLOAT_EQ(piece.pSprite->getScaleY(), 3.0f * 0.9375f);

    piece.SetOpacity(0.5f);
    // 0.5 * 255 = 127.5 is cut down, not rounded up.
    EXPECT_EQ(piece.pSprite->getOpacity(), 127);
    piece.SetOpacity(7.0f);  // out of range: limited, never wrapped
    // 7 * 255 = 1785 would wrap to 249 in a byte.
    EXPECT_EQ(piece.pSprite->getOpacity(), 255);
    piece.Update(0.1f);
    EXPECT_FLOAT_EQ(piece.GetOpacity(), 1.0f);

    // Takes the sprite off its parent and clears the pointer, so later calls see a piece without a
    // sprite.
    piece.DestroySprite();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(piece.pSprite, nullptr);
}

// The scaler changes the image itself only for types that override UsesScaledTexture. At 0.5 the
// content is half as wide.
TEST_F(ActorVisibleSprite, PiecesOnRescaledTexturesGetTheScaledImage) {
    struct Rescaled : KaActorVisible {
        bool UsesScaledTexture() const override { return true; }
    } rescaled;
    g_fKaTextureScaler = 0.5f;
    rescaled.pSprite = rescaled.CreateSprite(nullptr, boardtest::kTexture);
    ASSERT_NE(rescaled.pSprite, nullptr);
    EXPECT_FLOAT_EQ(rescaled.pSprite->getContentSize().width, boardtest::kTextureSide / 2.0f);
    // This piece is local, so the fixture's TearDown does not remove its sprite.
    rescaled.DestroySprite();
    // Everyone else keeps the file's own size.
    piece.pSprite = piece.CreateSprite(nullptr, "Textures/NoSuchTexture.png");
    EXPECT_EQ(piece.pSprite, nullptr);
}

}  // namespace
