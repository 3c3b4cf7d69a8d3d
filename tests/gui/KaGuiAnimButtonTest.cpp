// The push button: set-up, press and release reports and sounds, the drawing of its states,
// the world anchor and the pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiControlTestSupport.h"
#include "KaGuiAnimButton.h"
#include "KaSprite.h"
#include "KaUtils.h"

using namespace guitest;

namespace {

const eng::Vec2 kAt(100, 75);
const eng::Vec2 kInside(120, 90);
const eng::Vec2 kOutside(10, 10);

KaGuiAnimButton::SetupParams Params() {
    KaGuiAnimButton::SetupParams p;
    p.strUpImage = boardtest::kTexture;
    p.strDownImage = kWideTexture;
    p.strDisabledImage = kWideTexture;
    p.fX = kAt.x;
    p.fY = kAt.y;
    return p;
}

// As the manager builds a button: added, then set up from the record.
KaGuiAnimButton* MakeButton(Host& host, KaGui* parent, const KaGuiAnimButton::SetupParams& p = Params()) {
    KaGuiAnimButton* b = host.Add(new KaGuiAnimButton, parent);
    b->Setup(p);
    return b;
}

struct KaGuiAnimButtonTest : ControlTest {
    void TearDown() override {
        KaGuiAnimButton::SetWorldToScreen(nullptr);
        ControlTest::TearDown();
    }
    KaGuiAnimButton* Shown(const KaGuiAnimButton::SetupParams& p = Params()) {
        KaGuiAnimButton* b = MakeButton(*host, parent, p);
        ShowNow(b);
        return b;
    }
};

}  // namespace

TEST_F(KaGuiAnimButtonTest, NewRecordAndButtonDefaults) {
    const KaGuiAnimButton::SetupParams p;
    EXPECT_TRUE(p.strUpImage.empty() && p.strDownImage.empty() && p.strDisabledImage.empty());
    EXPECT_EQ(p.fX, 0.0f);
    EXPECT_EQ(p.uClickSound, 0u);
    EXPECT_EQ(p.uPressSound, 0u);
    EXPECT_EQ(p.uPressStyle, KaGuiAnimButton::kPressSwap);
    EXPECT_EQ(p.uDisabledStyle, KaGuiAnimButton::kDisabledHalfAlpha);
    KaGuiAnimButton b;
    EXPECT_EQ(b.GetState(), KaGuiAnimButton::kNormal);
    EXPECT_EQ(b.GetPressStyle(), 1u);
    EXPECT_EQ(b.GetDisabledStyle(), 1u);
    EXPECT_EQ(b.AsAnimButton(), &b);
    EXPECT_EQ(b.AsAnimComboButton(), nullptr);
}

// The up image gives the size (times the screen scale) and is the background; images at z 227000.
TEST_F(KaGuiAnimButtonTest, SetupBuildsImagesSizePositionAndCopiesTheRecord) {
    KaUtils::SetScaleFactors(1024, 1536);
    KaGuiAnimButton::SetupParams p = Params();
    p.uClickSound = KaGuiAnimButton::kClickSound;
    p.uPressSound = 77;
    p.uPressStyle = KaGuiAnimButton::kPressShrink;
    p.uDisabledStyle = KaGuiAnimButton::kDisabledImage;
    KaGuiAnimButton* b = MakeButton(*host, parent, p);
    ASSERT_NE(b->GetUpSprite(), nullptr);
    ASSERT_NE(b->GetDownSprite(), nullptr);
    ASSERT_NE(b->GetDisabledSprite(), nullptr);
    EXPECT_EQ(b->GetBackground(), b->GetUpSprite());
    EXPECT_FLOAT_EQ(b->GetSize().width, kTextureSide * 2.0f);
    EXPECT_FLOAT_EQ(b->GetBaseSize().height, kTextureSide * 2.0f);
    EXPECT_EQ(b->GetUpSprite()->getZOrder(), KaGuiAnimButton::kZButton);
    EXPECT_EQ(b->GetDisabledSprite()->getZOrder(), KaGuiAnimButton::kZButton);
    EXPECT_FLOAT_EQ(b->GetLocalPosition().x, kAt.x);
    EXPECT_EQ(b->GetClickSound(), 0x5F1A7F2Au);
    EXPECT_EQ(b->GetPressSound(), 77u);
    EXPECT_EQ(b->GetPressStyle(), KaGuiAnimButton::kPressShrink);
    EXPECT_EQ(b->GetDisabledStyle(), KaGuiAnimButton::kDisabledImage);

    // Empty paths make no image; without an up image the button has no size.
    KaGuiAnimButton* bare = MakeButton(*host, parent, KaGuiAnimButton::SetupParams());
    EXPECT_EQ(bare->GetUpSprite(), nullptr);
    EXPECT_EQ(bare->GetDownSprite(), nullptr);
    EXPECT_TRUE(bare->GetImages().IsEmpty());
    EXPECT_EQ(bare->GetSize().width, 0.0f);
    ShowNow(bare);
    Touches t{eng::Vec2(0, 0)};
    EXPECT_FALSE(bare->OnTouchesDown(t.List()));
}

// Press then release inside: kind 0, then kind 2, each from the button; the press sound on the
// press, the click sound on the release.
TEST_F(KaGuiAnimButtonTest, PressAndReleaseInsideReportAndPlaySounds) {
    constexpr const char* kClickName = "SfxClickSparkAcornPlumNight";
    static_assert(RyHashString(kClickName) == KaGuiAnimButton::kClickSound, "the click effect's name");
    TwoEffects fx("SfxPressTest", kClickName);
    ASSERT_TRUE(fx.a && fx.b);
    KaGuiAnimButton::SetupParams p = Params();
    p.uPressSound = RyHashString("SfxPressTest");
    p.uClickSound = KaGuiAnimButton::kClickSound;
    KaGuiAnimButton* b = Shown(p);
    Touches in{kInside};
    EXPECT_TRUE(b->OnTouchesDown(in.List()));
    EXPECT_TRUE(fx.a->m_Channel);
    EXPECT_FALSE(fx.b->m_Channel);
    EXPECT_EQ(b->GetRequestedState(), KaGuiAnimButton::kPressed);
    b->Update(0.01f);
    EXPECT_EQ(b->GetState(), KaGuiAnimButton::kPressed);
    EXPECT_TRUE(b->OnTouchesUp(in.List()));
    EXPECT_TRUE(fx.b->m_Channel);
    b->Update(0.01f);
    EXPECT_EQ(b->GetState(), KaGuiAnimButton::kNormal);
    ASSERT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(parent->got[0].sender, b->GetId());
    EXPECT_EQ(parent->got[1].sender, b->GetId());
    EXPECT_TRUE(parent->got[1].ints.empty());
}

// Released outside: kind 3 and no click sound.
TEST_F(KaGuiAnimButtonTest, ReleaseOutsideReportsWithoutTheClickSound) {
    TwoEffects fx("SfxPressTest", "SfxClickTest");
    KaGuiAnimButton::SetupParams p = Params();
    p.uClickSound = RyHashString("SfxClickTest");
    KaGuiAnimButton* b = Shown(p);
    Touches in{kInside}, out{kOutside};
    ASSERT_TRUE(b->OnTouchesDown(in.List()));
    b->Update(0.01f);
    EXPECT_TRUE(b->OnTouchesUp(out.List()));
    EXPECT_FALSE(fx.b->m_Channel);
    EXPECT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(b->GetRequestedState(), KaGuiAnimButton::kNormal);
}

// A press is taken only by a normal, shown button with a touch inside; nothing is sent otherwise.
TEST_F(KaGuiAnimButtonTest, PressesThatAreRefused) {
    enum Setup { kNotShown, kAppearing, kDisappearing, kDisabled, kOutsideOnly, kNoList, kEmptyList };
    for (Setup s : {kNotShown, kAppearing, kDisappearing, kDisabled, kOutsideOnly, kNoList, kEmptyList}) {
        Host h;
        RecordingParent* par = h.Add(new RecordingParent);
        KaGuiAnimButton* b = MakeButton(h, par);
        if (s != kNotShown) ShowNow(b);
        if (s == kAppearing) b->Hide(), b->Show();
        if (s == kDisappearing) b->Hide();
        if (s == kDisabled) b->SetState(KaGuiAnimButton::kDisabled);
        Touches in{kInside}, out{kOutside}, none{};
        RyList* list = s == kOutsideOnly ? out.List() : s == kNoList ? nullptr : s == kEmptyList ? none.List() : in.List();
        EXPECT_FALSE(b->OnTouchesDown(list)) << s;
        EXPECT_EQ(b->GetRequestedState(), s == kDisabled ? 2u : 0u) << s;
        // A release without a press is refused too.
        EXPECT_FALSE(b->OnTouchesUp(in.List())) << s;
        EXPECT_TRUE(par->got.empty()) << s;
    }
}

// Any touch of the list may press; only the list's first touch decides the release.
TEST_F(KaGuiAnimButtonTest, FirstInsideTouchPressesFirstTouchDecidesRelease) {
    const struct { eng::Vec2 first, second; std::uint32_t kind; } cases[] = {
        {kOutside, kInside, KaGuiMessage::kButtonReleasedOutside},
        {kInside, kOutside, KaGuiMessage::kButtonClicked},
    };
    for (const auto& c : cases) {
        parent->got.clear();
        KaGuiAnimButton* b = Shown();
        Touches down{kOutside, kInside}, up{c.first, c.second};
        EXPECT_TRUE(b->OnTouchesDown(down.List()));
        b->Update(0.01f);
        EXPECT_TRUE(b->OnTouchesUp(up.List()));
        EXPECT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{0, c.kind}));
    }
}

// Down and up in the same frame (before the next update) still complete the click, and the
// button does not stay pressed afterwards.
TEST_F(KaGuiAnimButtonTest, PressAndReleaseInOneFrameClicks) {
    KaGuiAnimButton* b = Shown();
    Touches in{kInside};
    ASSERT_TRUE(b->OnTouchesDown(in.List()));
    EXPECT_TRUE(b->OnTouchesUp(in.List()));
    b->Update(0.01f);
    EXPECT_EQ(b->GetState(), KaGuiAnimButton::kNormal);
    EXPECT_EQ(parent->Kinds(), (std::vector<std::uint32_t>{0, 2}));
}

// Disabled is left only when the owner writes another state; a press cut off by disabling does
// not come back when the button is enabled again.
TEST_F(KaGuiAnimButtonTest, DisabledStaysUntilTheOwnerEnables) {
    KaGuiAnimButton* b = Shown();
    Touches in{kInside};
    ASSERT_TRUE(b->OnTouchesDown(in.List()));
    b->Update(0.01f);
    b->SetState(KaGuiAnimButton::kDisabled);
    for (int i = 0; i < 3; ++i) b->Update(0.01f);
    EXPECT_EQ(b->GetState(), KaGuiAnimButton::kDisabled);
    EXPECT_FALSE(b->OnTouchesUp(in.List()));
    b->SetState(KaGuiAnimButton::kNormal);
    b->Update(0.01f);
    EXPECT_EQ(b->GetState(), KaGuiAnimButton::kNormal);
    EXPECT_TRUE(b->OnTouchesDown(in.List()));
}

// Which images are drawn, at which scale and opacity, by state and style.
TEST_F(KaGuiAnimButtonTest, StatesDrawTheirImages) {
    const struct {
        std::uint32_t state, pressStyle, disabledStyle;
        bool up, down, disabled;
        float upScale;  // of width / content width (1 at screen scale 1)
        bool upShaded;  // drawn faint: darkened, at the image alpha
    } cases[] = {
        {0, KaGuiAnimButton::kPressSwap, 1, true, false, false, 1.0f, false},
        {1, KaGuiAnimButton::kPressSwap, 1, false, true, false, 1.0f, false},
        {0, KaGuiAnimButton::kPressShrink, 1, true, false, false, 1.0f, false},
        {1, KaGuiAnimButton::kPressShrink, 1, true, false, false, 0.9f, false},
        {2, KaGuiAnimButton::kPressSwap, KaGuiAnimButton::kDisabledHide, false, false, false, 1.0f, false},
        {2, KaGuiAnimButton::kPressSwap, KaGuiAnimButton::kDisabledHalfAlpha, true, false, false, 1.0f, true},
        {2, KaGuiAnimButton::kPressSwap, KaGuiAnimButton::kDisabledImage, false, false, true, 1.0f, false},
    };
    for (const auto& c : cases) {
        KaGuiAnimButton::SetupParams p = Params();
        p.uPressStyle = c.pressStyle;
        p.uDisabledStyle = c.disabledStyle;
        KaGuiAnimButton* b = Shown(p);
        b->SetImagesAlpha(0.8f);
        if (c.state == 1) {
            Touches in{kInside};
            ASSERT_TRUE(b->OnTouchesDown(in.List()));
        } else {
            b->SetState(c.state);
        }
        b->Update(0.01f);
        b->Update(0.01f);
        const std::string what = std::to_string(c.state) + "/" + std::to_string(c.pressStyle) + "/" +
                                 std::to_string(c.disabledStyle);
        EXPECT_EQ(b->GetUpSprite()->isVisible(), c.up) << what;
        EXPECT_EQ(b->GetDownSprite()->isVisible(), c.down) << what;
        EXPECT_EQ(b->GetDisabledSprite()->isVisible(), c.disabled) << what;
        EXPECT_NEAR(b->GetUpSprite()->getScaleX(), c.upScale, 1e-5f) << what;
        if (c.up) {
            // A disabled button keeps its plate: never more see-through than an enabled one.
            EXPECT_EQ(b->GetUpSprite()->getOpacity(), KaGui::AlphaToOpacity(0.8f)) << what;
            EXPECT_EQ(b->GetUpSprite()->getColor().r, c.upShaded ? 127 : 255) << what;
        }
        EXPECT_FLOAT_EQ(b->GetUpSprite()->getPositionX(), kAt.x) << what;
        EXPECT_FLOAT_EQ(b->GetDownSprite()->getPositionY(), kAt.y) << what;
    }
}

// A world-anchored button is drawn and touched where the camera puts its board position.
TEST_F(KaGuiAnimButtonTest, WorldAnchorPlacesAndTouchesThroughTheCamera) {
    KaGuiAnimButton* b = Shown();
    b->SetWorldAnchor(500, -300);
    b->Update(0.01f);
    EXPECT_FLOAT_EQ(b->GetUpSprite()->getPositionX(), 0.0f);  // no camera: (0, 0)
    EXPECT_FLOAT_EQ(b->GetUpSprite()->getPositionY(), 0.0f);
    KaGuiAnimButton::SetWorldToScreen([](float x, float y) { return eng::Vec2(x / 10.0f, -y / 10.0f); });
    b->Update(0.01f);
    EXPECT_FLOAT_EQ(b->GetUpSprite()->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(b->GetDisabledSprite()->getPositionY(), 30.0f);
    Touches atAnchor{eng::Vec2(60, 40)}, atLocal{kAt};
    EXPECT_FALSE(b->OnTouchesDown(atLocal.List()));
    EXPECT_TRUE(b->OnTouchesDown(atAnchor.List()));
}

// The pulse grows the up image by |sin(3 t)| x horizontal factor x 0.1; off, its timer resets.
TEST_F(KaGuiAnimButtonTest, PulseGrowsTheUpImage) {
    KaUtils::SetScaleFactors(2048, 768);
    KaGuiAnimButton* b = Shown();
    b->SetPulse(true);
    b->Update(0.25f);
    b->Update(0.25f);
    const float grown = b->GetUpSprite()->getScaleX();
    EXPECT_NEAR(grown, 1.0f + std::fabs(std::sin(1.5f)) * 2.0f * 0.1f, 1e-5f);
    EXPECT_NEAR(b->GetUpSprite()->getScaleY(), grown, 1e-5f);
    b->SetPulse(false);
    b->Update(0.25f);
    EXPECT_NEAR(b->GetUpSprite()->getScaleX(), 1.0f, 1e-5f);
    b->SetPulse(true);
    b->Update(0.0f);  // restarts at t = 0
    EXPECT_NEAR(b->GetUpSprite()->getScaleX(), 1.0f, 1e-5f);
}

// Without a parent the reports go nowhere; the button still works.
TEST_F(KaGuiAnimButtonTest, ReportsToAMissingParentAreDropped) {
    KaGuiAnimButton* b = MakeButton(*host, parent);
    host->Forget(parent);
    ShowNow(b);
    Touches in{kInside};
    EXPECT_TRUE(b->OnTouchesDown(in.List()));
    b->Update(0.01f);
    EXPECT_TRUE(b->OnTouchesUp(in.List()));
    EXPECT_TRUE(parent->got.empty());
}

// A show or hide message reaches the button through its window.
TEST_F(KaGuiAnimButtonTest, ShowsAndHidesWithItsWindow) {
    TestWin* win = host->Add(new TestWin);
    KaGuiAnimButton* b = MakeButton(*host, win);
    win->HandleMessage(KaGuiMessage::Show());
    EXPECT_EQ(b->GetVisibility(), KaGuiAnim::kAppearing);
    win->HandleMessage(KaGuiMessage::Hide());
    EXPECT_EQ(b->GetVisibility(), KaGuiAnim::kDisappearing);
}
