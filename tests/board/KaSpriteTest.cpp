// Sprites: loading, the standard sprite's scale and ownership, covering the window, the
// described sprite's clean-up.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "Image.h"
#include "KaSprite.h"
#include "KaSpritePlus.h"
#include "KaUtils.h"
#include "Node.h"
#include "Texture.h"

namespace {

class Sprites : public boardtest::BoardTest {};

// All three ways of making a sprite report failure by returning null, so callers have to check
// before using the result.
TEST_F(Sprites, MissingImageGivesNullAndAddsNothing) {
    EXPECT_EQ(KaSprite::create("Textures/NoSuchTexture.png"), nullptr);
    EXPECT_EQ(KaSprite::createWithTexture(nullptr), nullptr);

    eng::Node* parent = eng::Node::create();
    EXPECT_EQ(KaUtils::CreateSprite(parent, "Textures/NoSuchTexture.png"), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Sprites, StandardSpriteIsScaledByTheVerticalFactorRetainedHiddenUnderTheParent) {
    // A wide window: the horizontal factor (1.25) must not leak into the sprite.
    KaUtils::SetScaleFactors(1280.0f, 720.0f);
    eng::Node* parent = eng::Node::create();
    KaSprite* sprite = KaUtils::CreateSprite(parent, boardtest::kTexture);
    ASSERT_NE(sprite, nullptr);

    // 720 / 768 = 0.9375 on both axes, while the horizontal factor is 1280 / 1024 = 1.25; a mix-up
    // of the two would show here.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 720.0f / 768.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 720.0f / 768.0f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, (float)boardtest::kTextureSide);

    // The caller's reference outlives the frame and the parent.
    sprite->retain();
    // Removal takes away the parent's reference and the drain takes away the pool's. The two left
    // are the one CreateSprite took for its caller and the one retained just above, hence two
    // releases at the end.
    parent->removeChild(sprite, true);
    eng::ReleasePool::instance().drain();
    EXPECT_EQ(sprite->referenceCount(), 2u);
    sprite->release();
    sprite->release();
}

// A window and a content size, with the scale expected on each axis.
struct CoverCase {
    const char* what;
    float winW, winH, contentW, contentH;
    float scaleX, scaleY;
};

const CoverCase kCover[] = {
    {"landscape window, the wide side's ratio covers", 1280, 720, 1024, 768, 1.25f, 1.25f},
    {"wide image: the wide side's ratio is too short, the other covers", 1024, 768, 2048, 512, 1.5f, 1.5f},
    {"content size truncated to whole pixels", 1280, 720, 1024.7f, 768.9f, 1.25f, 1.25f},
    {"portrait window, the tall side's ratio covers", 300, 600, 200, 100, 6.0f, 6.0f},
    {"portrait window, tall image: the narrow side's ratio covers", 300, 600, 100, 400, 3.0f, 3.0f},
};

TEST_F(Sprites, ScaleToCoverScreenCoversTheWindowWithOneScaleWhereItCan) {
    eng::Image pixels(4, 4);
    eng::Texture* tex = eng::Texture::createWithImage(pixels);
    ASSERT_NE(tex, nullptr);
    KaSprite* sprite = KaSprite::createWithTexture(tex);
    ASSERT_NE(sprite, nullptr);
    for (const CoverCase& c : kCover) {
        eng::View::instance().setFrameSize(c.winW, c.winH);
        // Overrides the 4 x 4 size of the texture, so one small sprite can stand for every image
        // shape in the table.
        sprite->setContentSize(eng::Size(c.contentW, c.contentH));
        // Back to 1, which no row expects, so a call that changed nothing would fail in every row.
        sprite->setScale(1.0f);
        sprite->ScaleToCoverScreen();
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX) << c.what;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY) << c.what;
    }
    // An empty sprite keeps its scale instead of dividing by zero.
    sprite->setContentSize(eng::Size(0, 0));
    sprite->setScale(1.0f);
    sprite->ScaleToCoverScreen();
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
}

TEST_F(Sprites, DescribedSpriteStartsEmptyAndItsDestructorRemovesAndReleasesTheSprite) {
    eng::Node* parent = eng::Node::create();
    parent->retain();
    KaSprite* sprite = KaSprite::create(boardtest::kTexture);
    ASSERT_NE(sprite, nullptr);
    sprite->retain();  // the described sprite's reference
    sprite->retain();  // the test's, to look after it
    parent->addChild(sprite);
    {
        // Lives in its own block so that its destructor runs before the checks that follow.
        KaSpritePlus plus;
        EXPECT_EQ(plus.m_pSprite, nullptr);
        EXPECT_EQ(plus.m_iState, 2);
        EXPECT_EQ(plus.m_iSubState, 5);
        EXPECT_EQ(plus.m_iZOrder, 0);
        EXPECT_FLOAT_EQ(plus.m_fAnchorX, 0.5f);
        EXPECT_FLOAT_EQ(plus.m_fScaleY, 1.0f);
        plus.m_pParent = parent;
        // Plain assignment adds no reference; the destructor releases the one retained for it
        // above.
        plus.m_pSprite = sprite;
    }
    // Checked before the drain, since the destructor itself must take the sprite out of the
    // parent.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The pool still holds the reference from create; once it goes, only the test's remains.
    eng::ReleasePool::instance().drain();
    EXPECT_EQ(sprite->referenceCount(), 1u);

    // Without a parent the reference still goes.
    sprite->retain();
    {
        // m_pParent is left unset, so there is nothing to remove the sprite from, yet the count
        // must still fall from 2 to 1.
        KaSpritePlus orphan;
        orphan.m_pSprite = sprite;
    }
    EXPECT_EQ(sprite->referenceCount(), 1u);
    sprite->release();
    parent->release();
}

}  // namespace
