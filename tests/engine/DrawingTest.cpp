// Draws a known scene off-screen and checks pixels against the drawing conventions.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ClipNode.h"
#include "Draw.h"
#include "FileUtils.h"
#include "Director.h"
#include "Label.h"
#include "Layer.h"
#include "RenderTexture.h"
#include "Scene.h"
#include "Sprite.h"
#include "TextureCache.h"
#include "View.h"
#include "EngineTestSupport.h"

namespace {

using enginetest::kWinH;
using enginetest::kWinW;

// A tiny font: 'A' an 8 x 8 block advancing 10, 'B' a 4 x 4 block 2 below the line top advancing 6.
void writeTinyFont() {
    // The page is solid white because the label's colour multiplies it, so a tinted glyph shows
    // the tint itself. The two glyph rectangles lie side by side, x 0..8 and 8..12.
    eng::Image page = enginetest::solidImage(16, 8, 255, 255, 255, 255);
    enginetest::writePng("Fonts/tiny_0.png", page);
    std::ofstream f(enginetest::scratchRoot() + "/Fonts/tiny.fnt");
    f << "info face=\"tiny\" size=8\n"
         "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
         "page id=0 file=\"tiny_0.png\"\n"
         "chars count=3\n"
         "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
         "char id=66 x=8 y=0 width=4 height=4 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\n"
         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n";
}

// The position is in the parent's space. Among children of equal z the order of these calls
// decides what covers what, so moving a call in buildScene can change the expected pixels.
eng::Sprite* addSprite(eng::Node* parent, const std::string& path, float x, float y, int z = 0) {
    eng::Sprite* s = eng::Sprite::create(path);
    EXPECT_NE(s, nullptr) << path;
    if (!s) return nullptr;
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

// The scene of known pieces; coordinates are y-up window points.
eng::Scene* buildScene() {
    // The images must be on disk before the sprites below are created from their paths. Solid
    // colours make a sample independent of the exact texel it hits.
    enginetest::writePng("Textures/red.png", enginetest::solidImage(20, 20, 255, 0, 0));
    enginetest::writePng("Textures/green.png", enginetest::solidImage(20, 20, 0, 255, 0));
    enginetest::writePng("Textures/white.png", enginetest::solidImage(20, 20, 255, 255, 255));
    enginetest::writePng("Textures/yellow.png", enginetest::solidImage(30, 30, 255, 255, 0));
    enginetest::writePng("Textures/khaki.png", enginetest::solidImage(20, 20, 200, 200, 100));
    // A 40 x 10 bar: left half magenta, right half cyan.
    eng::Image bar = enginetest::solidImage(40, 10, 255, 0, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x) {
            // Pixels are packed as four bytes, row after row, so x 20 of row 0 starts at byte 80.
            // Alpha keeps the 255 of the fill; changing red to 0 and green to 255 turns magenta
            // into cyan.
            uint8_t* p = &bar.data()[((size_t)y * 40 + x) * 4];
            p[0] = 0, p[1] = 255, p[2] = 255;
        }
    enginetest::writePng("Textures/bar.png", bar);
    // A JPG goes through the same loader.
    SDL_Surface* jpg = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(jpg, nullptr, SDL_MapRGB(jpg->format, 0, 0, 255));
    // JPG is lossy even at quality 95, so the blue may come back slightly off; the tolerance given
    // to expectPixels leaves room for that.
    IMG_SaveJPG(jpg, (enginetest::scratchRoot() + "/Textures/blue.jpg").c_str(), 95);
    SDL_FreeSurface(jpg);
    writeTinyFont();

    eng::Scene* scene = eng::Scene::create();
    // The background is dark blue rather than black, so it can be told from pixels nobody drew,
    // and it adds a measurable share under the half-transparent sprite. Its z of -100 keeps it
    // below the rest.
    scene->addChild(eng::ColorLayer::create(eng::Rgba(0, 0, 64, 255)), -100);

    // Equal z: the later arrival (green) covers the overlap x 35..40.
    addSprite(scene, "Textures/red.png", 30, 30);
    addSprite(scene, "Textures/green.png", 45, 30);
    // The same pair, but red is re-ordered after green arrived: red now covers the overlap.
    eng::Sprite* red2 = addSprite(scene, "Textures/red.png", 30, 70);
    addSprite(scene, "Textures/green.png", 45, 70);
    // The z stays 0; what changes is the arrival order, as if red had been added last. Without
    // this call the sample at (37, 70) would be green.
    scene->reorderChild(red2, 0);

    // A child at z < 0 draws behind its parent; z > 0 in front.
    eng::Sprite* parent = addSprite(scene, "Textures/white.png", 100, 30);
    eng::Sprite* behind = eng::Sprite::create("Textures/yellow.png");
    behind->setPosition(10, 10);  // the parent's centre, in the parent's space
    // Yellow is 30 wide and white 20, both centred on x 100, so yellow spans 85..115 and shows 5
    // points beyond white on each side. The samples at x 100 and 113 tell the two apart.
    parent->addChild(behind, -1);

    // Tint multiplies the texture, opacity blends over the background.
    eng::Sprite* tinted = addSprite(scene, "Textures/khaki.png", 160, 30);
    tinted->setColor(eng::Rgb(255, 128, 0));
    // Worked through: khaki (200, 200, 100) times the tint gives about (200, 100, 0). At opacity
    // 128/255, about one half, over (0, 0, 64) that becomes (100, 50, 32), the value in the table.
    tinted->setOpacity(128);

    // Rotated 90 degrees clockwise: the bar's right (cyan) end points down.
    eng::Sprite* bar90 = addSprite(scene, "Textures/bar.png", 160, 100);
    // The 40 x 10 bar now stands upright over x 155..165, y 80..120. The sample at x 172 would
    // still hit an unrotated bar, which reaches x 180.
    bar90->setRotation(90);

    // Mirrored left-right: cyan on the left; mirrored by a negative y scale: still cyan on the right.
    eng::Sprite* flipped = addSprite(scene, "Textures/bar.png", 60, 110);
    flipped->setFlipX(true);
    eng::Sprite* negY = addSprite(scene, "Textures/bar.png", 60, 90);
    // The bar looks the same from top to bottom, so a vertical mirror must leave the picture
    // unchanged. A renderer that turned the negative scale into a horizontal flip would swap the
    // colours.
    negY->setScaleY(-1.0f);

    // Anchor at the lower-left corner, scaled x2 horizontally.
    eng::Sprite* anchored = addSprite(scene, "Textures/blue.jpg", 100, 100);
    anchored->setAnchorPoint(eng::Vec2(0, 0));
    // The 16 x 16 image covers x 100..132, y 100..116. The sample at x 128 is inside because of
    // the scale, and (98, 98) would be blue if the anchor were still the centre.
    anchored->setScaleX(2.0f);

    // A clip node shows an orange full-window layer only inside (120, 55)-(140, 75).
    eng::ClipNode* clip = eng::ClipNode::create();
    clip->setClipRect(120, 55, 20, 20);
    clip->setClippingEnabled(true);
    clip->addChild(eng::ColorLayer::create(eng::Rgba(255, 128, 0, 255)));
    scene->addChild(clip, 5);

    // "AB" in the tiny font, tinted green, lower-left corner at (20, 100).
    eng::Label* label = eng::Label::create("AB", "Fonts/tiny.fnt");
    EXPECT_NE(label, nullptr);
    if (label) {
        label->setAnchorPoint(eng::Vec2(0, 0));
        // The line is 10 high, so it covers y 100..110 and glyphs hang from its top. A fills x
        // 20..28, y 102..110; B starts after A's advance at x 30 and, lowered by 2, fills y
        // 104..108.
        label->setPosition(20, 100);
        label->setColor(eng::Rgb(0, 255, 0));
        scene->addChild(label, 3);
    }
    // Turned half round about its lower-left anchor, the glyph lies below-left of the position.
    eng::Label* turned = eng::Label::create("A", "Fonts/tiny.fnt");
    if (turned) {
        turned->setAnchorPoint(eng::Vec2(0, 0));
        turned->setPosition(190, 140);
        // Before the turn A lies 0..8 right of and 2..10 above the anchor. Half a turn negates
        // both, giving x 182..190, y 130..138, with (186, 134) in its middle.
        turned->setRotation(180);
        turned->setColor(eng::Rgb(255, 0, 0));
        scene->addChild(turned, 3);
    }
    // A hidden sprite draws nothing.
    eng::Sprite* hidden = addSprite(scene, "Textures/red.png", 60, 130);
    hidden->setVisible(false);
    return scene;
}

// One sample point and its expected colour; what is printed on a mismatch. Moving a piece in
// buildScene means working out its rows again.
struct PixelCase {
    const char* what;
    int x, y;  // y-up window points
    uint8_t r, g, b;
};

const PixelCase kPixels[] = {
    {"background", 5, 5, 0, 0, 64},
    {"red sprite centre", 30, 30, 255, 0, 0},
    {"red sprite left edge inside", 21, 21, 255, 0, 0},
    {"just outside the red sprite (y-up: below)", 30, 18, 0, 0, 64},
    {"equal z overlap: later arrival on top", 37, 30, 0, 255, 0},
    {"re-ordered overlap: re-ordered sprite on top", 37, 70, 255, 0, 0},
    {"parent over its z<0 child", 100, 30, 255, 255, 255},
    {"z<0 child visible beyond its parent", 113, 30, 255, 255, 0},
    {"tint multiply and half opacity", 160, 30, 100, 50, 32},
    {"rotated clockwise: magenta end up", 160, 112, 255, 0, 255},
    {"rotated clockwise: cyan end down", 160, 88, 0, 255, 255},
    {"rotated: nothing beside the bar", 172, 100, 0, 0, 64},
    {"flip x: cyan on the left", 50, 110, 0, 255, 255},
    {"flip x: magenta on the right", 70, 110, 255, 0, 255},
    {"negative y scale: magenta stays left", 50, 90, 255, 0, 255},
    {"negative y scale: cyan stays right", 70, 90, 0, 255, 255},
    {"anchor 0,0 at the position", 104, 104, 0, 0, 255},
    {"scale x 2 widens from the anchor", 128, 104, 0, 0, 255},
    {"anchor: nothing below-left of the position", 98, 98, 0, 0, 64},
    {"inside the clip rectangle", 130, 65, 255, 128, 0},
    {"left of the clip rectangle", 117, 65, 0, 0, 64},
    {"above the clip rectangle (y-up)", 130, 78, 0, 0, 64},
    {"below the clip rectangle (y-up)", 130, 52, 0, 0, 64},
    {"label glyph A, tinted", 24, 106, 0, 255, 0},
    {"label: A's bottom is 2 above the label's bottom", 24, 101, 0, 0, 64},
    {"label: gap between A and B", 29, 106, 0, 0, 64},
    {"label glyph B, lowered by its y offset", 31, 106, 0, 255, 0},
    {"label: above B", 31, 109, 0, 0, 64},
    {"hidden sprite", 60, 130, 0, 0, 64},
    {"label turned 180 degrees", 186, 134, 255, 0, 0},
    {"label turned: nothing on the unturned side", 194, 144, 0, 0, 64},
};

class Drawing : public enginetest::EngineTest {};

// Checks one picture against the whole table, each channel within the tolerance. The same table
// serves the render texture, the saved file and the window, so the three must agree.
void expectPixels(const eng::Image& img, int tolerance) {
    // The size is checked first because the sample points assume it. A failed ASSERT leaves this
    // helper alone; the calling test carries on.
    ASSERT_EQ(img.width(), kWinW);
    ASSERT_EQ(img.height(), kWinH);
    for (const PixelCase& c : kPixels) {
        // Image rows run downwards while the table is y-up, so y 30 is read from row 150 - 1 - 30
        // = 119. Red is the top byte of the packed value; the lowest byte is not compared.
        uint32_t p = img.pixel(c.x, kWinH - 1 - c.y);
        int r = (int)(p >> 24), g = (int)((p >> 16) & 255), b = (int)((p >> 8) & 255);
        EXPECT_NEAR(r, c.r, tolerance) << c.what << " at " << c.x << "," << c.y;
        EXPECT_NEAR(g, c.g, tolerance) << c.what << " at " << c.x << "," << c.y;
        EXPECT_NEAR(b, c.b, tolerance) << c.what << " at " << c.x << "," << c.y;
    }
}

TEST_F(Drawing, OffScreenPixelsFollowTheConventions) {
    eng::Director::instance().runWithScene(buildScene());
    eng::RenderTexture* rt = eng::RenderTexture::create(kWinW, kWinH);
    ASSERT_NE(rt, nullptr);
    // Visiting the scene by hand between begin and end sends it to the texture without running a
    // frame. The image is taken after end.
    rt->begin();
    eng::Director::instance().getRunningScene()->visit();
    rt->end();
    expectPixels(rt->newImage(), 3);

    // The RGB PNG written for screenshots holds the same picture, upright.
    std::string shot = enginetest::scratchRoot() + "/shot.png";
    ASSERT_TRUE(rt->saveToFile(shot));
    eng::Image back;
    ASSERT_TRUE(back.loadFile(shot));
    expectPixels(back, 3);
    // The file is opened again directly with SDL_image because the engine's image works with four
    // bytes per pixel and so cannot show whether the file stored alpha.
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->format->BytesPerPixel, 3) << "saved without alpha";
    SDL_FreeSurface(raw);
    // The fixture's tear-down calls shutdown once more, so a second call must be harmless.
    eng::Director::instance().shutdown();
}

TEST_F(Drawing, ClipRectanglesNestByIntersection) {
    eng::Scene* scene = eng::Scene::create();
    eng::ClipNode* outer = eng::ClipNode::create();
    outer->setClipRect(10, 10, 50, 50);
    outer->setClippingEnabled(true);
    eng::ClipNode* inner = eng::ClipNode::create();
    // The outer rectangle covers 10..60 and this one 40..90 on both axes, leaving 40..60 in
    // common. The samples at 50, 30 and 70 fall in both, in the outer one and in the inner one.
    inner->setClipRect(40, 40, 50, 50);
    inner->setClippingEnabled(true);
    inner->addChild(eng::ColorLayer::create(eng::Rgba(255, 255, 255, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    // After the clipped subtree, drawing is unclipped again.
    eng::ColorLayer* after = eng::ColorLayer::create(eng::Rgba(0, 255, 0, 255), 10, 10);
    // This square covers x 180..190, y 130..140, outside both rectangles, so a clip left active
    // after the subtree would erase it.
    after->setPosition(180, 130);
    scene->addChild(after, 1);
    eng::Director::instance().runWithScene(scene);
    eng::RenderTexture* rt = eng::RenderTexture::create(kWinW, kWinH);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    scene->visit();
    rt->end();
    eng::Image img = rt->newImage();
    // The shift drops the lowest byte and leaves red, green and blue. This scene has no background
    // layer, so clipped-away places are expected to read as 0.
    auto at = [&](int x, int y) { return img.pixel(x, kWinH - 1 - y) >> 8; };
    EXPECT_EQ(at(50, 50), 0xFFFFFFu) << "inside both";
    EXPECT_EQ(at(30, 30), 0u) << "inside outer only";
    EXPECT_EQ(at(70, 70), 0u) << "inside inner only";
    EXPECT_EQ(at(185, 135), 0x00FF00u) << "unclipped after the clip node";
    eng::Director::instance().shutdown();
}

TEST_F(Drawing, WindowFrameMatchesTheOffScreenPicture) {
    eng::Director::instance().runWithScene(buildScene());
    // This draws to the window through the director, unlike the visit into a texture, and the
    // pixels are then read straight from the renderer.
    eng::Director::instance().drawScene();
    eng::Image img(kWinW, kWinH);
    // RGBA32 means the bytes lie as red, green, blue, alpha on any byte order, which matches the
    // image's storage. One row is 200 * 4 = 800 bytes.
    ASSERT_EQ(SDL_RenderReadPixels(eng::View::instance().sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                   img.data().data(), kWinW * 4),
              0);
    expectPixels(img, 3);
    eng::Director::instance().shutdown();
}

TEST_F(Drawing, AtlasNeighboursDoNotBleedWhenScaled) {
    enginetest::writePng("Textures/white8.png", enginetest::solidImage(8, 8, 255, 255, 255));
    // Black is the telling neighbour: if scaling the white image reads across its border on the
    // shared sheet, the edge turns grey.
    enginetest::writePng("Textures/black8.png", enginetest::solidImage(8, 8, 0, 0, 0));
    enginetest::writePng("Textures/white8b.png", enginetest::solidImage(8, 8, 255, 255, 255));
    eng::Texture* a = eng::TextureCache::instance().addImage("Textures/black8.png");
    eng::Texture* w = eng::TextureCache::instance().addImage("Textures/white8.png");
    eng::Texture* b = eng::TextureCache::instance().addImage("Textures/white8b.png");
    ASSERT_TRUE(a && w && b);
    ASSERT_TRUE(w->isInAtlas());
    EXPECT_EQ(a->sdlTexture(), w->sdlTexture()) << "small images share a sheet";
    EXPECT_EQ(eng::TextureCache::instance().addImage("Textures/white8.png"), w) << "loaded once";
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* s = eng::Sprite::createWithTexture(w);
    s->setPosition(100, 75);
    s->setScale(8.0f);  // 64 x 64: x 68..132, y 43..107
    scene->addChild(s);
    eng::Director::instance().runWithScene(scene);
    eng::RenderTexture* rt = eng::RenderTexture::create(kWinW, kWinH);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    scene->visit();
    rt->end();
    eng::Image img = rt->newImage();
    // Each point is within two pixels of an edge. At scale 8, x 69 samples (69.5 - 68) / 8 = 0.19
    // of a texel inside; linear filtering without protection would take about 31% from the
    // neighbour there, far below the limit of 250 if that is black.
    for (auto [x, y] : {std::pair<int, int>{69, 75}, {131, 75}, {100, 44}, {100, 106}}) {
        uint32_t p = img.pixel(x, kWinH - 1 - y);
        EXPECT_GE((int)(p >> 24), 250) << "edge at " << x << "," << y << " mixed with a neighbour";
        EXPECT_GE((int)((p >> 8) & 255), 250) << "edge at " << x << "," << y;
    }
    eng::Director::instance().shutdown();
}

// Interleaved pieces of two textures: the draws merge into a few calls, an opaque picture on top
// hides what lies under it, and the pixels are those of drawing each piece in turn.
TEST_F(Drawing, MergedAndHiddenDrawsKeepThePicture) {
    enginetest::writePng("Textures/dotA.png", enginetest::solidImage(8, 8, 250, 40, 40, 200));
    enginetest::writePng("Textures/dotB.png", enginetest::solidImage(8, 8, 40, 40, 250, 200));
    enginetest::writePng("Textures/cover.png", enginetest::solidImage(600, 40, 30, 200, 30));
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < 10; ++i) {
        addSprite(scene, i % 2 ? "Textures/dotA.png" : "Textures/dotB.png", 10.0f + 18.0f * (float)i, 40.0f);
        addSprite(scene, i % 2 ? "Textures/dotA.png" : "Textures/dotB.png", 10.0f + 18.0f * (float)i, 90.0f);
        addSprite(scene, "Textures/dotB.png", 10.0f + 18.0f * (float)i, 57.0f);  // just clear of it
        // Each overlaps its neighbour of the other texture: these must stay in order. The row at
        // y = 90 stays in view, the others go under the cover.
        addSprite(scene, i % 2 ? "Textures/dotB.png" : "Textures/dotA.png", 14.0f + 18.0f * (float)i, 44.0f);
    }
    // 300 x 20 over the first dozen pieces (y 32..52, x -50..250), one more piece on top.
    eng::Sprite* cover = addSprite(scene, "Textures/cover.png", 100, 42);
    ASSERT_NE(cover, nullptr);
    cover->setScale(0.5f);
    addSprite(scene, "Textures/dotA.png", 100, 42);
    eng::Director::instance().runWithScene(scene);
    auto picture = [&] {
        eng::RenderTexture* rt = eng::RenderTexture::create(kWinW, kWinH);
        rt->beginWithClear(eng::Rgba(0, 0, 0, 255));
        scene->visit();
        rt->end();
        return rt->newImage();
    };
    eng::draw::setPlainDrawing(true);
    eng::draw::beginFrame();
    const eng::Image plain = picture();
    const int plainCalls = eng::draw::callsThisFrame();
    eng::draw::setPlainDrawing(false);
    eng::draw::beginFrame();
    const eng::Image fast = picture();
    const int fastCalls = eng::draw::callsThisFrame();
    EXPECT_EQ(plainCalls, eng::draw::requestsThisFrame());
    // SDL's software renderer gets one piece per call.
    if (eng::View::instance().rendererName() != "software") {
        EXPECT_LT(fastCalls, plainCalls / 3);
    }
    ASSERT_EQ(plain.data().size(), fast.data().size());
    int worst = 0;
    for (size_t i = 0; i < plain.data().size(); ++i) worst = std::max(worst, std::abs((int)plain.data()[i] - (int)fast.data()[i]));
    EXPECT_LE(worst, 1);
    eng::Director::instance().shutdown();
}

// A screen change drops the large pictures nothing holds, after the frame; the next sprite of one
// loads it again. Held ones and atlas images stay.
TEST_F(Drawing, UnusedLargeTexturesLeaveTheCacheAfterTheFrameAndComeBack) {
    enginetest::writePng("Textures/wideHeld.png", enginetest::solidImage(600, 8, 255, 255, 255));
    enginetest::writePng("Textures/wideFree.png", enginetest::solidImage(600, 8, 0, 0, 0));
    enginetest::writePng("Textures/smallFree.png", enginetest::solidImage(8, 8, 0, 0, 0));
    eng::TextureCache& cache = eng::TextureCache::instance();
    eng::Scene* scene = eng::Scene::create();
    addSprite(scene, "Textures/wideHeld.png", 100, 75);
    ASSERT_NE(cache.addImage("Textures/wideFree.png"), nullptr);
    ASSERT_NE(cache.addImage("Textures/smallFree.png"), nullptr);
    eng::Director::instance().runWithScene(scene);
    eng::ReleasePool::instance().drain();
    auto cached = [&](const char* path) {
        return cache.textureForKey(eng::FileUtils::instance().fullPathForFilename(path)) != nullptr;
    };
    cache.removeUnusedTexturesAfterFrame();
    EXPECT_TRUE(cached("Textures/wideFree.png")) << "only after the frame";
    eng::Director::instance().runFrame(1.0f / 60.0f);
    EXPECT_FALSE(cached("Textures/wideFree.png"));
    EXPECT_TRUE(cached("Textures/wideHeld.png"));
    EXPECT_TRUE(cached("Textures/smallFree.png"));
    eng::Texture* again = cache.addImage("Textures/wideFree.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 600);
    eng::Director::instance().shutdown();
}

// Large textures nothing holds stay cached up to the budget; past it the longest unused go.
TEST_F(Drawing, IdleLargeTexturesStayWithinTheBudgetLongestUnusedFirst) {
    eng::TextureCache& cache = eng::TextureCache::instance();
    const char* paths[] = {"Textures/idle0.png", "Textures/idle1.png", "Textures/idle2.png"};
    for (const char* p : paths) enginetest::writePng(p, enginetest::solidImage(1024, 1024, 9, 9, 9));  // 4 MB each
    eng::Director::instance().runWithScene(eng::Scene::create());
    auto cached = [&](const char* path) {
        return cache.textureForKey(eng::FileUtils::instance().fullPathForFilename(path)) != nullptr;
    };
    ASSERT_NE(cache.addImage(paths[0]), nullptr);
    ASSERT_NE(cache.addImage(paths[1]), nullptr);
    eng::Director::instance().runFrame(1.0f / 60.0f);
    EXPECT_TRUE(cached(paths[0]) && cached(paths[1])) << "8 MB fit";
    cache.addImage(paths[0]);  // used again: now idle1 is the longest unused
    eng::Director::instance().runFrame(1.0f / 60.0f);
    ASSERT_NE(cache.addImage(paths[2]), nullptr);
    eng::Director::instance().runFrame(1.0f / 60.0f);
    EXPECT_TRUE(cached(paths[0]));
    EXPECT_FALSE(cached(paths[1]));
    EXPECT_TRUE(cached(paths[2]));
    eng::Director::instance().shutdown();
}

}  // namespace
