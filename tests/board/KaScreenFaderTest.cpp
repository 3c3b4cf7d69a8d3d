// The screen fader: fade timings in both directions, completion only after the drawn end value,
// restarting, and what the quad leaves on screen.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaScreenFader.h"
#include "RenderTexture.h"
#include "Scene.h"

namespace {

class ScreenFader : public boardtest::BoardTest {};

struct FadeCase {
    float rate;
    std::int32_t direction;
    float endOpacity;
    int updatesToEnd;  // exact in binary: 1/8 s frames
};

// A frame as the game runs it: update, then draw.
void Frame(KaScreenFader* f, float dt) {
    f->Update(dt);
    f->draw();
}

TEST_F(ScreenFader, AFadeTakesOneOverRateAndIsDoneAtTheFirstUpdateAfterTheEndWasDrawn) {
    const FadeCase cases[] = {
        {2.0f, KaScreenFader::DIRECTION_TO_CLEAR, 0.0f, 4},   // 0.5 s
        {4.0f, KaScreenFader::DIRECTION_TO_OPAQUE, 1.0f, 2},  // 0.25 s
        {1.0f, KaScreenFader::DIRECTION_TO_OPAQUE, 1.0f, 8},  // 1 s
    };
    const float dt = 0.125f;
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " direction " << c.direction);
        KaScreenFader* f = KaScreenFader::create();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetState(), KaScreenFader::STATE_IDLE);
        f->iDirection = c.direction;
        f->fRate = c.rate;
        f->Start();
        EXPECT_EQ(f->GetState(), KaScreenFader::STATE_RUNNING);
        EXPECT_FLOAT_EQ(f->GetOpacity(), 1.0f - c.endOpacity);
        for (int i = 1; i < c.updatesToEnd; ++i) {
            Frame(f, dt);
            EXPECT_EQ(f->GetState(), KaScreenFader::STATE_RUNNING);
            EXPECT_NEAR(f->GetOpacity(), c.direction == 0 ? c.rate * dt * i : 1.0f - c.rate * dt * i, 1e-6f);
        }
        Frame(f, dt);  // reaches the end value in draw
        EXPECT_FLOAT_EQ(f->GetOpacity(), c.endOpacity);
        EXPECT_EQ(f->GetState(), KaScreenFader::STATE_RUNNING) << "done only once the end was drawn";
        f->Update(dt);
        EXPECT_EQ(f->GetState(), KaScreenFader::STATE_DONE);
        // A done fader keeps its clock and its quad.
        const float timer = f->fTimer;
        Frame(f, dt);
        EXPECT_FLOAT_EQ(f->fTimer, timer);
        EXPECT_FLOAT_EQ(f->GetOpacity(), c.endOpacity);
    }
}

TEST_F(ScreenFader, StartRestartsWithNewSettingsAtAnyTime) {
    KaScreenFader* f = KaScreenFader::create();
    ASSERT_NE(f, nullptr);
    f->iDirection = KaScreenFader::DIRECTION_TO_OPAQUE;
    f->fRate = 8.0f;
    f->Start();
    for (int i = 0; i < 3; ++i) Frame(f, 0.125f);
    ASSERT_EQ(f->GetState(), KaScreenFader::STATE_DONE);

    f->iDirection = KaScreenFader::DIRECTION_TO_CLEAR;
    f->Start();
    EXPECT_EQ(f->GetState(), KaScreenFader::STATE_RUNNING);
    EXPECT_FLOAT_EQ(f->fTimer, 0.0f);
    EXPECT_FLOAT_EQ(f->GetOpacity(), 1.0f);
    // The old end value (opaque) does not count as the new end (clear).
    f->Update(0.0f);
    EXPECT_EQ(f->GetState(), KaScreenFader::STATE_RUNNING);
}

// The colour at the window's centre after drawing the scene over a grey background.
std::uint32_t CentreAfterDrawing(eng::Scene* scene) {
    eng::RenderTexture* rt = eng::RenderTexture::create(boardtest::kWinW, boardtest::kWinH);
    EXPECT_NE(rt, nullptr);
    if (!rt) return 0;
    rt->beginWithClear(eng::Rgba(100, 100, 100, 255));
    scene->visit();
    rt->end();
    return rt->newImage().pixel(boardtest::kWinW / 2, boardtest::kWinH / 2) >> 8;  // 0xRRGGBB
}

TEST_F(ScreenFader, TheQuadCoversTheWindowInItsColourOnlyAsFarAsItsOpacity) {
    eng::Scene* scene = eng::Scene::create();
    KaScreenFader* f = KaScreenFader::create();
    ASSERT_NE(f, nullptr);
    scene->addChild(f, 300000);
    f->Colour = eng::Rgb(200, 0, 0);
    EXPECT_EQ(CentreAfterDrawing(scene), 0x646464u) << "a fader never started is clear";

    f->fRate = 1.0f;
    f->Start();
    f->Update(1.0f);
    EXPECT_EQ(CentreAfterDrawing(scene), 0xC80000u) << "fully faded in: the colour alone";
    f->Update(0.0f);
    EXPECT_EQ(f->GetState(), KaScreenFader::STATE_DONE);
    EXPECT_EQ(CentreAfterDrawing(scene), 0xC80000u) << "done keeps the screen covered";

    f->iDirection = KaScreenFader::DIRECTION_TO_CLEAR;
    f->Start();
    f->Update(0.5f);
    const std::uint32_t half = CentreAfterDrawing(scene);
    EXPECT_NEAR((int)(half >> 16), 150, 2);  // halfway between 100 and 200
    EXPECT_NEAR((int)(half & 0xFF), 50, 2);
}

}  // namespace
