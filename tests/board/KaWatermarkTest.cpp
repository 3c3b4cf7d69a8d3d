// Watermarks: where the plain, pre-release and build texts stand on windows of several shapes,
// their look and z order, and their life under the parent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"
#include "KaWatermark.h"
#include "KaWatermarkBuildNumber.h"
#include "KaWatermarkPreRelease.h"

namespace {

// Gives each test a parent node of its own. create hands the node to the release pool, so SetUp
// retains it and TearDown releases it, which keeps it alive for the whole test.
class Watermarks : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // The base SetUp can skip the test; parent then stays null, and TearDown, which still
        // runs, checks for that.
        if (IsSkipped()) return;
        parent = eng::Node::create();
        parent->retain();
    }
    void TearDown() override {
        if (parent) parent->release();
        boardtest::BoardTest::TearDown();
    }
    eng::Node* parent = nullptr;
};

struct WindowShape {
    float width, height;
};
// The horizontal factors are 1, 1.25 and 0.78125. Only 1280 x 720 has a different vertical factor,
// 0.9375, so it is the shape that reveals a mix-up of the axes.
const WindowShape kShapes[] = {{1024.0f, 768.0f}, {1280.0f, 720.0f}, {800.0f, 600.0f}};

TEST_F(Watermarks, ThePlainAndPreReleaseTextsSitCentredOnTheBottomEdgeAboveEverything) {
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        KaUtils::SetScaleFactors(shape.width, shape.height);
        const float w = shape.width / 1024.0f;
        KaWatermark plain;
        KaWatermarkPreRelease preRelease;
        plain.Init(parent);
        preRelease.Init(parent);
        // The casts give both list entries the same base pointer type, which the braced list
        // needs.
        for (KaWatermark* mark : {static_cast<KaWatermark*>(&plain), static_cast<KaWatermark*>(&preRelease)}) {
            ASSERT_NE(mark->pLabel, nullptr);
            KaLabelBmFont* label = mark->pLabel;
            // At 1280 wide this is 512 x 1.25 = 640, half the window.
            EXPECT_FLOAT_EQ(mark->vPosition.x, 512.0f * w);
            EXPECT_FLOAT_EQ(label->getPositionX(), 512.0f * w);
            EXPECT_FLOAT_EQ(label->getPositionY(), 0.0f);
            EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
            EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.0f);
            EXPECT_FLOAT_EQ(label->getScaleX(), 0.75f * w);
            // The height follows the horizontal factor too, so the text keeps its proportions:
            // 0.75 x 1.25 = 0.9375 on both axes at 1280 x 720.
            EXPECT_FLOAT_EQ(label->getScaleY(), 0.75f * w);
            EXPECT_EQ(label->getOpacity(), 255);
            EXPECT_EQ(label->getColor().g, 255);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->getParent(), parent);
            EXPECT_EQ(label->getZOrder(), KaWatermark::kZOrder);
            EXPECT_EQ(label->getAlignment(), eng::TextAlign::Center);
        }
        EXPECT_EQ(plain.pLabel->getString(), ".");
        EXPECT_EQ(preRelease.pLabel->getString(), "");
        // The parent is shared by all the shapes, so both labels have to go before the next round
        // counts its children.
        plain.Deinit();
        preRelease.Deinit();
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
}

TEST_F(Watermarks, TheBuildTextEndsNineDesignUnitsFromTheRightOnTheBottomLineAtHalfOpacity) {
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        KaUtils::SetScaleFactors(shape.width, shape.height);
        const float w = shape.width / 1024.0f;
        KaWatermarkBuildNumber build;
        build.Init(parent);
        ASSERT_NE(build.pLabel, nullptr);
        KaLabelBmFont* label = build.pLabel;
        EXPECT_EQ(label->getString(), "Build: c1081/e130");
        EXPECT_EQ(label->getOpacity(), 128);
        EXPECT_EQ(label->getZOrder(), KaWatermarkBuildNumber::kBuildZOrder);
        const eng::Rect box = label->getBoundingBox();
        // The right edge is 1024 - 9 = 1015 design units, or 1268.75 at 1280 wide. The box is
        // measured because the width of the text depends on the font.
        EXPECT_NEAR(box.x + box.w, 1015.0f * w, 0.01f);
        EXPECT_NEAR(box.y, 0.0f, 0.01f);
        EXPECT_GT(box.w, 0.0f);

        // Whatever moved the label, the next update puts it back.
        label->setPosition(3.0f, 4.0f);
        build.Update(0.016f);
        // The label's x equals the right edge of its box, so the text is anchored on the right and
        // a longer one grows to the left.
        EXPECT_FLOAT_EQ(label->getPositionX(), 1015.0f * w);
        EXPECT_FLOAT_EQ(label->getPositionY(), 0.0f);
        build.Deinit();
    }
}

TEST_F(Watermarks, InitAgainOrForgettingDeinitLeavesOneLabelAndNoneAfterwards) {
    {
        // Held by pointer and destroyed without Deinit, so the destructor has to remove the label.
        // The second Init must replace the first label, not add another.
        auto mark = std::make_unique<KaWatermarkPreRelease>();
        mark->Init(parent);
        mark->Init(parent);
        EXPECT_EQ(parent->getChildrenCount(), 1u);
    }
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    KaWatermark twice;
    twice.Init(parent);
    twice.Deinit();
    // With the label already gone, a second Deinit and a late Update must both do nothing.
    twice.Deinit();
    twice.Update(0.1f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
