// The on/off toggle: set-up, taps and their reports and sounds, the drawing of its states.
#include <gtest/gtest.h>

#include "GuiControlTestSupport.h"
#include "KaGuiAnimToggle.h"
#include "KaSprite.h"

using namespace guitest;

namespace {

const eng::Vec2 kInside(120, 90);
const eng::Vec2 kOutside(10, 10);

KaGuiAnimToggle::SetupParams Params() {
    KaGuiAnimToggle::SetupParams p;
    p.strUpImage = boardtest::kTexture;  // off
    p.strDownImage = kWideTexture;       // on
    p.strDisabledImage = kWideTexture;
    p.fX = 100;
    p.fY = 75;
    return p;
}

struct ToggleTest : ControlTest {
    // As the manager builds a toggle: added, set up from the record, then shown.
    KaGuiAnimToggle* Shown(const KaGuiAnimToggle::SetupParams& p = Params()) {
        KaGuiAnimToggle* t = host->Add(new KaGuiAnimToggle, parent);
        t->Setup(p);
        ShowNow(t);
        return t;
    }
    // A tap: down, a frame, up, a frame.
    static void Tap(KaGuiAnimToggle* t, const eng::Vec2& at) {
        Touches touch{at};
        t->OnTouchesDown(touch.List());
        t->Update(0.01f);
        t->OnTouchesUp(touch.List());
        t->Update(0.01f);
    }
};

}  // namespace

TEST_F(ToggleTest, SetupTakesTheOffImageAsBackgroundAndSize) {
    KaGuiAnimToggle* t = host->Add(new KaGuiAnimToggle, parent);
    t->Setup(Params());
    EXPECT_EQ(t->AsAnimToggle(), t);
    EXPECT_EQ(t->GetBackground(), t->GetOffSprite());
    EXPECT_FLOAT_EQ(t->GetSize().width, kTextureSide);
    EXPECT_FLOAT_EQ(t->GetSize().height, kTextureSide);
    EXPECT_EQ(t->GetOnSprite()->getZOrder(), KaGuiAnimToggle::kZToggle);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 100);
    EXPECT_FLOAT_EQ(t->GetLocalPosition().y, 75);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kOff);
    // Without images the toggle has no size and takes no tap.
    KaGuiAnimToggle* bare = host->Add(new KaGuiAnimToggle, parent);
    bare->Setup(KaGuiAnimToggle::SetupParams());
    ShowNow(bare);
    Touches at{eng::Vec2(0, 0)};
    EXPECT_FALSE(bare->OnTouchesDown(at.List()));
    EXPECT_FALSE(bare->OnTouchesUp(at.List()));
}

// Off -> on -> off: kind 12 then 13 from the toggle; the press sound on, the click sound off.
TEST_F(ToggleTest, TwoTapsTurnOnThenOffWithSounds) {
    TwoEffects fx("SfxToggleOnTest", "SfxToggleOffTest");
    ASSERT_TRUE(fx.a && fx.b);
    KaGuiAnimToggle::SetupParams p = Params();
    p.uPressSound = RyHashString("SfxToggleOnTest");
    p.uClickSound = RyHashString("SfxToggleOffTest");
    KaGuiAnimToggle* t = Shown(p);
    Tap(t, kInside);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kOn);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(fx.a->m_Channel);
    EXPECT_FALSE(fx.b->m_Channel);
    EXPECT_FALSE(t->GetOffSprite()->isVisible());
    EXPECT_TRUE(t->GetOnSprite()->isVisible());
    Tap(t, kInside);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kOff);
    EXPECT_TRUE(fx.b->m_Channel);
    t->Update(0.01f);  // the images follow the state a frame later
    EXPECT_TRUE(t->GetOffSprite()->isVisible());
    EXPECT_FALSE(t->GetOnSprite()->isVisible());
    ASSERT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{12, 13}));
    EXPECT_EQ(parent->got[0].sender, t->GetId());
    EXPECT_EQ(parent->got[1].sender, t->GetId());
}

TEST_F(ToggleTest, PressReleasedOutsideFallsBackToOff) {
    KaGuiAnimToggle* t = Shown();
    Touches in{kInside}, out{kOutside};
    EXPECT_TRUE(t->OnTouchesDown(in.List()));
    t->Update(0.01f);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kPressed);
    EXPECT_FALSE(t->OnTouchesUp(out.List()));
    t->Update(0.01f);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kOff);
    EXPECT_TRUE(parent->got.empty());
    // A touch down on a toggle that is on keeps it on.
    t->SetState(KaGuiAnimToggle::kOn);
    EXPECT_TRUE(t->OnTouchesDown(in.List()));
    t->Update(0.01f);
    EXPECT_EQ(t->GetState(), KaGuiAnimToggle::kOn);
    EXPECT_FALSE(t->OnTouchesDown(out.List()));
}

// Only a shown, enabled toggle takes touches.
TEST_F(ToggleTest, HiddenOrDisabledTakesNothing) {
    KaGuiAnimToggle* hidden = host->Add(new KaGuiAnimToggle, parent);
    hidden->Setup(Params());
    hidden->Update(0.01f);
    KaGuiAnimToggle* disabled = Shown();
    disabled->SetState(KaGuiAnimToggle::kDisabled);
    disabled->Update(0.01f);
    for (KaGuiAnimToggle* t : {hidden, disabled}) {
        Touches in{kInside};
        EXPECT_FALSE(t->OnTouchesDown(in.List()));
        EXPECT_FALSE(t->OnTouchesUp(in.List()));
    }
    EXPECT_EQ(disabled->GetState(), KaGuiAnimToggle::kDisabled);
    EXPECT_TRUE(parent->got.empty());
}

// Disabled: the off image faint but opaque (style 1), the disabled image (2), nothing (0).
TEST_F(ToggleTest, DisabledStylesDrawing) {
    const std::uint32_t styles[] = {KaGuiAnimButton::kDisabledHide, KaGuiAnimButton::kDisabledHalfAlpha,
                                    KaGuiAnimButton::kDisabledImage};
    for (std::uint32_t style : styles) {
        KaGuiAnimToggle::SetupParams p = Params();
        p.uDisabledStyle = style;
        KaGuiAnimToggle* t = Shown(p);
        t->SetState(KaGuiAnimToggle::kDisabled);
        t->Update(0.01f);
        EXPECT_EQ(t->GetOffSprite()->isVisible(), style == KaGuiAnimButton::kDisabledHalfAlpha) << style;
        if (style == KaGuiAnimButton::kDisabledHalfAlpha) {
            EXPECT_EQ(t->GetOffSprite()->getOpacity(), KaGui::AlphaToOpacity(t->GetImagesAlpha()));
            EXPECT_EQ(t->GetOffSprite()->getColor().r, 127);
        }
        EXPECT_FALSE(t->GetOnSprite()->isVisible());
        EXPECT_EQ(t->GetDisabledSprite()->isVisible(), style == KaGuiAnimButton::kDisabledImage) << style;
        // Enabled again, the disabled image goes away.
        t->SetState(KaGuiAnimToggle::kOff);
        t->Update(0.01f);
        EXPECT_FALSE(t->GetDisabledSprite()->isVisible());
        EXPECT_EQ(t->GetOffSprite()->getColor().r, 255);
        EXPECT_FLOAT_EQ(t->GetDisabledSprite()->getPosition().x, t->GetAbsolutePosition().x);
        EXPECT_FLOAT_EQ(t->GetDisabledSprite()->getPosition().y, t->GetAbsolutePosition().y);
    }
}

// Press style 0 shows the pressed and on states by shrinking the off image to 0.9.
TEST_F(ToggleTest, ShrinkStyleScalesTheOffImage) {
    KaGuiAnimToggle::SetupParams p = Params();
    p.uPressStyle = KaGuiAnimButton::kPressShrink;
    KaGuiAnimToggle* t = Shown(p);
    EXPECT_FLOAT_EQ(t->GetOffSprite()->getScaleX(), 1.0f);
    Tap(t, kInside);
    ASSERT_TRUE(t->IsOn());
    EXPECT_TRUE(t->GetOffSprite()->isVisible());
    EXPECT_FLOAT_EQ(t->GetOffSprite()->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(t->GetOffSprite()->getScaleY(), 0.9f);
}
