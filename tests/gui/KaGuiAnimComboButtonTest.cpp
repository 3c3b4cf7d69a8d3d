// The combo button: values and their images, cycling on clicks, reports, sounds and states.
#include <gtest/gtest.h>

#include "GuiControlTestSupport.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimComboButton.h"
#include "KaSprite.h"
#include "KaUtils.h"

using namespace guitest;

namespace {

const eng::Vec2 kInside(110, 80);
const eng::Vec2 kOutside(5, 5);

KaGuiAnimComboButton::SetupParams Params() {
    KaGuiAnimComboButton::SetupParams p;
    p.fX = 100;
    p.fY = 75;
    p.uClickSound = 0;
    p.uPressSound = 0;
    p.uPressStyle = KaGuiAnimButton::kPressShrink;
    p.uDisabledStyle = KaGuiAnimButton::kDisabledImage;
    return p;
}

struct KaGuiAnimComboButtonTest : ControlTest {
    // As the manager builds a combo (added, then the record), then the caller's values: the
    // square image for the first, the wide one for the others; the last also has a disabled image.
    KaGuiAnimComboButton* Make(std::initializer_list<int> values, const KaGuiAnimComboButton::SetupParams& p = Params()) {
        KaGuiAnimComboButton* c = host->Add(new KaGuiAnimComboButton, parent);
        c->Setup(p);
        int i = 0;
        for (int v : values) {
            const bool last = ++i == (int)values.size();
            c->SetupAndAddComboButtonValue(v, i == 1 ? boardtest::kTexture : kWideTexture, "",
                                           last ? kWideTexture : nullptr);
        }
        return c;
    }
    KaGuiAnimComboButtonTest& Click(KaGuiAnimComboButton* c, const eng::Vec2& up = kInside) {
        Touches down{kInside}, rel{up};
        EXPECT_TRUE(c->OnTouchesDown(down.List()));
        c->Update(0.01f);
        EXPECT_TRUE(c->OnTouchesUp(rel.List()));
        c->Update(0.01f);
        return *this;
    }
};

}  // namespace

TEST_F(KaGuiAnimComboButtonTest, SetupCopiesTheRecordAndTheFirstValueGivesTheSize) {
    KaUtils::SetScaleFactors(1024, 1536);
    KaGuiAnimComboButton::SetupParams p = Params();
    p.uClickSound = KaGuiAnimButton::kClickSound;
    p.uPressSound = 5;
    KaGuiAnimComboButton* c = Make({7, 9}, p);
    EXPECT_EQ(c->AsAnimComboButton(), c);
    EXPECT_EQ(c->AsAnimButton(), nullptr);
    EXPECT_FLOAT_EQ(c->GetLocalPosition().x, 100.0f);
    EXPECT_EQ(c->GetClickSound(), KaGuiAnimButton::kClickSound);
    EXPECT_EQ(c->GetPressSound(), 5u);
    EXPECT_EQ(c->GetPressStyle(), KaGuiAnimButton::kPressShrink);
    EXPECT_EQ(c->GetDisabledStyle(), KaGuiAnimButton::kDisabledImage);
    ASSERT_NE(c->GetCurrent(), nullptr);
    EXPECT_EQ(c->GetValue(), 7);
    EXPECT_EQ(c->GetBackground(), c->GetCurrent()->pUpSprite);
    EXPECT_EQ(c->GetCurrent()->pDownSprite, nullptr);  // empty path: no image
    EXPECT_EQ(c->GetCurrent()->pUpSprite->getZOrder(), KaGuiAnimButton::kZButton);
    EXPECT_FLOAT_EQ(c->GetSize().width, kTextureSide * 2.0f);
    EXPECT_EQ(c->GetValues().GetCount(), 2);
    // A later value neither becomes current nor changes the size.
    c->SetupAndAddComboButtonValue(11, kWideTexture, nullptr, nullptr);
    EXPECT_EQ(c->GetValue(), 7);
    EXPECT_FLOAT_EQ(c->GetBaseSize().height, kTextureSide * 2.0f);
}

// Values 7, 9, 11 starting on 7 report 9, 11, 7, 9 on four clicks; the size follows the value.
TEST_F(KaGuiAnimComboButtonTest, ClicksCycleThroughTheValues) {
    TwoEffects fx("SfxComboPress", "SfxComboClick");
    KaGuiAnimComboButton::SetupParams p = Params();
    p.uPressSound = RyHashString("SfxComboPress");
    p.uClickSound = RyHashString("SfxComboClick");
    KaGuiAnimComboButton* c = Make({7, 9, 11}, p);
    ShowNow(c);
    Touches down{kInside};
    ASSERT_TRUE(c->OnTouchesDown(down.List()));
    EXPECT_TRUE(fx.a->m_Channel);
    EXPECT_FALSE(fx.b->m_Channel);
    c->Update(0.01f);
    Touches up{kInside};
    ASSERT_TRUE(c->OnTouchesUp(up.List()));
    EXPECT_TRUE(fx.b->m_Channel);
    c->Update(0.01f);
    Click(c).Click(c).Click(c);
    std::vector<std::int32_t> reported;
    for (const auto& g : parent->got) {
        if (g.kind != KaGuiMessage::kComboChanged) continue;
        EXPECT_EQ(g.sender, c->GetId());
        ASSERT_EQ(g.ints.size(), 1u);
        reported.push_back(g.ints[0]);
    }
    EXPECT_EQ(reported, (std::vector<std::int32_t>{9, 11, 7, 9}));
    EXPECT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{4, 6, 4, 6, 4, 6, 4, 6}));
    EXPECT_EQ(c->GetValue(), 9);
    EXPECT_FLOAT_EQ(c->GetSize().width, kWideW);
    EXPECT_FLOAT_EQ(c->GetBaseSize().height, kWideH);
}

// Only the current value's images are drawn; the old up image is hidden at full opacity.
TEST_F(KaGuiAnimComboButtonTest, OnlyTheCurrentValueIsDrawn) {
    KaGuiAnimComboButton* c = Make({1, 2, 3});
    ShowNow(c);
    c->Update(0.01f);
    KaSprite* first = c->GetCurrent()->pUpSprite;
    EXPECT_TRUE(first->isVisible());
    c->NextValue();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getOpacity(), 255);
    c->Update(0.01f);
    EXPECT_EQ(c->GetBackground(), c->GetCurrent()->pUpSprite);
    EXPECT_TRUE(c->GetCurrent()->pUpSprite->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_FLOAT_EQ(c->GetCurrent()->pUpSprite->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(c->GetCurrent()->pUpSprite->getScaleX(), 1.0f);
    // Pressed, shrink style: the up image at 0.9 of the size.
    Touches down{kInside};
    ASSERT_TRUE(c->OnTouchesDown(down.List()));
    c->Update(0.01f);
    c->Update(0.01f);
    EXPECT_NEAR(c->GetCurrent()->pUpSprite->getScaleX(), 0.9f, 1e-5f);
}

// Released outside: kind 7, the value stays and no click sound plays.
TEST_F(KaGuiAnimComboButtonTest, ReleaseOutsideKeepsTheValue) {
    TwoEffects fx("SfxComboPress", "SfxComboClick");
    KaGuiAnimComboButton::SetupParams p = Params();
    p.uClickSound = RyHashString("SfxComboClick");
    KaGuiAnimComboButton* c = Make({7, 9}, p);
    ShowNow(c);
    Click(c, kOutside);
    EXPECT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{4, 7}));
    EXPECT_EQ(c->GetValue(), 7);
    EXPECT_FALSE(fx.b->m_Channel);
}

// Disabled: no press, the disabled image (when there is one and the style is not 0) drawn.
TEST_F(KaGuiAnimComboButtonTest, DisabledDrawsTheDisabledImageAndRefusesPresses) {
    const struct { std::uint32_t style; bool drawn; } cases[] = {
        {KaGuiAnimButton::kDisabledHide, false},
        {KaGuiAnimButton::kDisabledHalfAlpha, true},
        {KaGuiAnimButton::kDisabledImage, true},
    };
    for (const auto& k : cases) {
        KaGuiAnimComboButton::SetupParams p = Params();
        p.uDisabledStyle = k.style;
        KaGuiAnimComboButton* c = Make({4}, p);  // one value, with a disabled image
        ShowNow(c);
        c->SetState(KaGuiAnimButton::kDisabled);
        c->Update(0.01f);
        EXPECT_FALSE(c->GetCurrent()->pUpSprite->isVisible()) << k.style;
        EXPECT_EQ(c->GetCurrent()->pDisabledSprite->isVisible(), k.drawn) << k.style;
        Touches in{kInside};
        EXPECT_FALSE(c->OnTouchesDown(in.List())) << k.style;
        c->SetState(KaGuiAnimButton::kNormal);
        c->Update(0.01f);
        EXPECT_FALSE(c->GetCurrent()->pDisabledSprite->isVisible()) << k.style;
        EXPECT_TRUE(c->GetCurrent()->pUpSprite->isVisible()) << k.style;
    }
    EXPECT_TRUE(parent->got.empty());
}

// Not shown, or without values (no size): nothing is taken.
TEST_F(KaGuiAnimComboButtonTest, HiddenOrEmptyCombosTakeNoTouch) {
    KaGuiAnimComboButton* hidden = Make({1, 2});
    KaGuiAnimComboButton* empty = Make({});
    ShowNow(empty);
    EXPECT_EQ(empty->GetCurrent(), nullptr);
    EXPECT_EQ(empty->GetValue(), 0);
    empty->NextValue();
    EXPECT_EQ(empty->GetCurrent(), nullptr);
    Touches at{eng::Vec2(100, 75)};
    EXPECT_FALSE(hidden->OnTouchesDown(at.List()));
    EXPECT_FALSE(empty->OnTouchesDown(at.List()));
    EXPECT_FALSE(hidden->OnTouchesUp(at.List()));
    EXPECT_TRUE(parent->got.empty());
}

// SetValue picks a listed value; an unknown one changes nothing.
TEST_F(KaGuiAnimComboButtonTest, SetValueChoosesAListedValue) {
    KaGuiAnimComboButton* c = Make({3, 5, 8});
    EXPECT_TRUE(c->SetValue(8));
    EXPECT_EQ(c->GetValue(), 8);
    EXPECT_FLOAT_EQ(c->GetSize().width, kWideW);
    EXPECT_FALSE(c->SetValue(4));
    EXPECT_EQ(c->GetValue(), 8);
    c->NextValue();  // after the last: the first
    EXPECT_EQ(c->GetValue(), 3);
}

// Deinit deletes the values with the images; the flush then deletes the combo.
TEST_F(KaGuiAnimComboButtonTest, DeinitDeletesTheValues) {
    KaGuiAnimComboButton* c = Make({1, 2, 3});
    c->Deinit();
    EXPECT_TRUE(c->GetValues().IsEmpty());
    EXPECT_EQ(c->GetCurrent(), nullptr);
    EXPECT_EQ(c->GetBackground(), nullptr);
    EXPECT_TRUE(c->GetImages().IsEmpty());
    host->Forget(c);  // the host deletes it (a second Deinit is harmless)
}
