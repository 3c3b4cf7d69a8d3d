// Labels: the standard label's text, font, layout and ownership; the clip node's rectangle.
#include <gtest/gtest.h>

#include <string>

#include "BoardTestSupport.h"
#include "KaClipNode.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"
#include "Layer.h"
#include "RenderTexture.h"
#include "Scene.h"

namespace {

// The tests create labels through KaUtils::CreateLabel and draw a clip node's children. The label
// cases read the finished label back and count its references to show who holds it. The clip case
// draws a scene into an off-screen texture and looks at single pixels, so it checks what is really
// drawn and not just the stored rectangle. Points are given with y up and turned over when the
// image is read.
class Labels : public boardtest::BoardTest {};

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test must come first. With a tail longer than s the unsigned subtraction would wrap
    // round and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(Labels, StandardLabelShowsTheTextInTheFontFolderCentredScaledHidden) {
    KaUtils::SetScaleFactors(1280.0f, 720.0f);
    eng::Node* parent = eng::Node::create();
    KaLabelBmFont* label = KaUtils::CreateLabel(parent, "Player 1: $25", boardtest::kFont);
    ASSERT_NE(label, nullptr);

    EXPECT_EQ(label->getString(), "Player 1: $25");
    EXPECT_TRUE(EndsWith(label->getFontPath(), std::string("/Fonts/") + boardtest::kFont)) << label->getFontPath();
    EXPECT_GT(label->getContentSize().width, 40.0f);
    EXPECT_EQ(label->getAlignment(), eng::TextAlign::Center);
    EXPECT_FLOAT_EQ(label->getWidth(), (float)boardtest::kWinW);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.5f);
    // The scale comes from the window height, 720 / 768 = 0.9375, and is the same on both axes.
    EXPECT_FLOAT_EQ(label->getScaleX(), 720.0f / 768.0f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 720.0f / 768.0f);
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getColor().b, 255);
    EXPECT_EQ(label->getOpacity(), 255);
    // Colour and opacity are already full, so the visible flag alone hides the label until its
    // user shows it.
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getParent(), parent);

    // Retained for the caller: it survives leaving the parent and the frame's pool.
    label->retain();
    parent->removeChild(label, true);
    eng::ReleasePool::instance().drain();
    // Two references are left: the one CreateLabel leaves to its caller and the one taken just
    // above. The parent's and the pool's are gone, and the two releases below give these back.
    EXPECT_EQ(label->referenceCount(), 2u);
    label->release();
    label->release();
}

TEST_F(Labels, MissingFontGivesNullAndAddsNothing) {
    eng::Node* parent = eng::Node::create();
    EXPECT_EQ(KaUtils::CreateLabel(parent, "x", "NoSuchFont.fnt"), nullptr);
    EXPECT_EQ(KaLabelBmFont::create("x", "Fonts/NoSuchFont.fnt", 100.0f, eng::TextAlign::Left, eng::Vec2()), nullptr);
    // A failed call must not leave a half-made label on the parent.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

class ClipNodes : public boardtest::BoardTest {};

// Colour of a window point (y up) after drawing the scene off-screen.
struct Drawn {
    eng::Image image;
    // The top byte is red, which the test layer sets to 255 and the black background leaves at 0.
    // Image rows count from the top, so y 0 is read from row kWinH - 1.
    bool lit(int x, int y) const { return (image.pixel(x, boardtest::kWinH - 1 - y) >> 24) > 200; }
};

Drawn Draw(eng::Scene* scene) {
    eng::RenderTexture* rt = eng::RenderTexture::create(boardtest::kWinW, boardtest::kWinH);
    EXPECT_NE(rt, nullptr);
    // A function that returns a value cannot use ASSERT, and EXPECT carries on after a failure, so
    // null is handled here. The empty image it returns is what the caller asserts on after its
    // first draw.
    if (!rt) return Drawn();
    rt->beginWithClear(eng::Rgba(0, 0, 0, 255));
    scene->visit();
    rt->end();
    return Drawn{rt->newImage()};
}

TEST_F(ClipNodes, ChildrenDrawOnlyInsideTheRectangleWhileClippingIsOn) {
    eng::Scene* scene = eng::Scene::create();
    KaClipNode* clip = KaClipNode::create();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsClippingEnabled());
    clip->addChild(eng::ColorLayer::create(eng::Rgba(255, 0, 0, 255)));
    scene->addChild(clip);

    clip->SetClipRect(40, 30, 50, 20);
    EXPECT_FLOAT_EQ(clip->GetClipRect().w, 50.0f);
    clip->SetClippingEnabled(true);
    Drawn on = Draw(scene);
    ASSERT_FALSE(on.image.empty());
    struct Point { const char* what; int x, y; bool lit; };
    // From x 40 a width of 50 covers 40 to 89, and from y 30 a height of 20 covers 30 to 49, so
    // both corners are the last pixels inside. The outside points leave one pixel of slack at each
    // edge.
    const Point points[] = {
        {"inside", 60, 40, true},         {"lower-left corner", 40, 30, true},
        {"upper-right corner", 89, 49, true}, {"left of it", 38, 40, false},
        {"right of it", 91, 40, false},   {"below it (y up)", 60, 28, false},
        {"above it (y up)", 60, 51, false},
    };
    for (const Point& p : points) EXPECT_EQ(on.lit(p.x, p.y), p.lit) << p.what;

    // The rectangle is rewritten every frame; the next draw follows it.
    clip->SetClipRect(0, 100, 20, 20);
    Drawn moved = Draw(scene);
    EXPECT_TRUE(moved.lit(10, 110));
    EXPECT_FALSE(moved.lit(60, 40));

    clip->SetClippingEnabled(false);
    Drawn off = Draw(scene);
    // Both points lie outside the last rectangle, which covers x 0 to 19 and y 100 to 119, so they
    // light up only if clipping is really off.
    EXPECT_TRUE(off.lit(5, 5));
    EXPECT_TRUE(off.lit(190, 140));
}

}  // namespace
