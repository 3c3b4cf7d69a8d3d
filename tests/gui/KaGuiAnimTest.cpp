// The animated element: visibility states, pop and fade timings, delete when hidden.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiTestSupport.h"
#include "KaSprite.h"
#include "KaUtils.h"

using namespace guitest;

namespace {

// Steps the element through the given time in frames of at most dt.
void Step(KaGuiAnim* e, float seconds, float dt = 0.01f) {
    for (float t = 0; t + 1e-6f < seconds; t += dt) e->Update(std::min(dt, seconds - t));
}

KaGuiAnim* MakeAnim(Host& host) {
    KaGuiAnim* e = host.Add(new KaGuiAnim);
    e->SetBackground(e->AddImage("Textures/ParkingSpotIndicator.png", 1));
    e->SetSize(100, 50);
    return e;
}

}  // namespace

TEST_F(GuiTest, ConstructionAndInitStates) {
    KaGuiAnim loose;
    EXPECT_EQ(loose.GetVisibility(), KaGuiAnim::kConstructed);
    EXPECT_EQ(loose.GetStyle(), KaGuiAnim::kStyleNone);
    Host host;
    KaGuiAnim* e = MakeAnim(host);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    EXPECT_EQ(e->GetStyle(), KaGuiAnim::kStylePop);
    e->Update(0.1f);
    EXPECT_FLOAT_EQ(e->GetBackground()->getScaleX(), 0.0f);
    EXPECT_EQ(e->GetBackground()->getOpacity(), 0);
}

// With speed 1: after 0.1 s alpha 0.6 and bump sin(1.5) x s x 15 x zoom; shown once the bump is
// back to 0 (pi / 15 s).
TEST_F(GuiTest, PopAppearTimings) {
    const struct { float winH, zoom; } cases[] = {{768, 1.0f}, {1536, 1.0f}, {768, 2.0f}};
    for (const auto& c : cases) {
        KaUtils::SetScaleFactors(1024, c.winH);
        const float s = c.winH / 768.0f;
        KaGuiAnim::SetZoomSource(&c.zoom);
        Host host;
        KaGuiAnim* e = MakeAnim(host);
        e->SetImagesAlpha(0.5f);
        e->Show();
        Step(e, 0.1f, 0.05f);
        EXPECT_NEAR(e->GetImagesAlpha(), 0.3f, 1e-5f);
        EXPECT_EQ(e->GetBackground()->getOpacity(), KaGui::AlphaToOpacity(e->GetImagesAlpha()));
        const float bump = std::sin(1.5f) * s * 15.0f * c.zoom;
        EXPECT_NEAR(e->GetSize().width, 100.0f + bump, 1e-3f);
        EXPECT_NEAR(e->GetSize().height, 50.0f + bump, 1e-3f);
        // The background covers the current size (from the next update on).
        e->Update(0.0f);
        EXPECT_NEAR(e->GetBackground()->getScaleX() * kTextureSide, e->GetSize().width, 1e-3f);
        Step(e, 0.1f, 0.05f);  // 0.2 s: phase 3.0 < pi
        EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kAppearing);
        Step(e, 0.01f);        // 0.21 s > pi / 15
        EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kShown);
        EXPECT_NEAR(e->GetSize().width, 100.0f, 1e-4f);
        EXPECT_FLOAT_EQ(e->GetTimer(), 0.0f);
    }
    KaGuiAnim::SetZoomSource(nullptr);
}

// Hide from hidden-at-start runs a full disappear: alpha 1 - 2t, hidden at 0.5 s.
TEST_F(GuiTest, PopDisappearTimings) {
    Host host;
    KaGuiAnim* e = MakeAnim(host);
    e->Hide();
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kDisappearing);
    Step(e, 0.1f, 0.05f);
    EXPECT_NEAR(e->GetImagesAlpha(), 0.8f, 1e-5f);
    EXPECT_NEAR(e->GetSize().width, 100.0f + std::sin(1.0f) * 25.0f, 1e-3f);
    Step(e, 0.35f, 0.05f);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kDisappearing);
    Step(e, 0.06f, 0.06f);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kHidden);
    EXPECT_FLOAT_EQ(e->GetImagesAlpha(), 0.0f);
    e->Update(0.01f);
    EXPECT_FALSE(e->GetBackground()->isVisible());
    EXPECT_EQ(host.Marks(), 0);
}

TEST_F(GuiTest, ShowAndHideTransitions) {
    Host host;
    KaGuiAnim* e = MakeAnim(host);
    e->Show();
    Step(e, 0.3f);
    ASSERT_EQ(e->GetVisibility(), KaGuiAnim::kShown);
    e->Show();  // nothing changes on a shown element
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kShown);
    e->Hide();
    Step(e, 0.1f);
    e->Hide();  // keeps the running disappear
    EXPECT_NEAR(e->GetTimer(), 0.1f, 1e-4f);
    e->Show();  // restarts the appear from its beginning
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kAppearing);
    EXPECT_FLOAT_EQ(e->GetTimer(), 0.0f);
    Step(e, 0.05f);
    e->Hide();  // during appear: disappear at once
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kDisappearing);
    Step(e, 0.55f);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kHidden);
    e->Show();
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kAppearing);
}

// The show and hide messages drive the element and reach its children.
TEST_F(GuiTest, ShowAndHideMessagesReachChildren) {
    Host host;
    KaGuiAnim* e = MakeAnim(host);
    KaGuiAnim* child = host.Add(new KaGuiAnim, e);
    e->HandleMessage(KaGuiMessage::Show());
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kAppearing);
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kAppearing);
    e->HandleMessage(KaGuiMessage::Hide());
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kDisappearing);
}

// Queued once when a pop hide ends; never with the fade style.
TEST_F(GuiTest, DeleteWhenHiddenQueuesOncePopOnly) {
    for (std::uint32_t style : {KaGuiAnim::kStylePop, KaGuiAnim::kStyleFade}) {
        Host host;
        KaGuiAnim* e = MakeAnim(host);
        e->SetStyle(style);
        e->SetDeleteWhenHidden(true);
        e->Hide();
        Step(e, 1.5f);
        EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kHidden);
        EXPECT_EQ(host.Marks(), style == KaGuiAnim::kStylePop ? 1 : 0);
    }
}

// Fade: the background's opacity follows speed x timer over one second; other images untouched.
TEST_F(GuiTest, FadeTimingsTouchOnlyTheBackground) {
    Host host;
    KaGuiAnim* e = MakeAnim(host);
    KaSprite* other = e->AddImage("Textures/ParkingSpotIndicator.png", 2);
    e->SetStyle(KaGuiAnim::kStyleFade);
    e->SetImagesAlpha(0.8f);
    e->Show();
    Step(e, 0.5f, 0.05f);
    EXPECT_TRUE(e->GetBackground()->isVisible());
    EXPECT_NEAR(e->GetBackground()->getOpacity(), 102, 1);
    EXPECT_EQ(other->getOpacity(), KaGui::AlphaToOpacity(0.8f));
    EXPECT_NEAR(e->GetSize().width, 100.0f, 1e-6f);
    Step(e, 0.55f, 0.05f);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kShown);
    e->Hide();
    Step(e, 0.75f, 0.05f);
    EXPECT_NEAR(e->GetBackground()->getOpacity(), 51, 1);
    Step(e, 0.3f, 0.05f);
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kHidden);
    e->Update(0.01f);
    EXPECT_FALSE(e->GetBackground()->isVisible());
}
