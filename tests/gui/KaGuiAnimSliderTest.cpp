// The slider: knob placement, dragging within the track, locking, the knob's life.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiControlTestSupport.h"
#include "KaGuiAnimSlider.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"

using namespace guitest;

namespace {

const eng::Vec2 kAt(100, 75);

// A host that also builds a control's own parts, as the manager does.
struct BuildingHost : Host {
    std::uint32_t AddGui(KaGui* gui, KaGui* parent) override { return Add(gui, parent)->GetId(); }
};

KaGuiAnimSlider::SetupParams Params(float length = 200.0f, float value = 1.0f) {
    KaGuiAnimSlider::SetupParams p;
    p.knob.strUpImage = boardtest::kTexture;
    p.fX = kAt.x;
    p.fY = kAt.y;
    p.fLabelOffsetX = -30;
    p.fLabelOffsetY = 20;
    p.strTrackImage = "GuiButtonBackUp.png";
    p.strLabelText = "Music";
    p.fTrackLength = length;
    p.fInitialValue = value;
    return p;
}

// One finger moved from one window point (y up) to another.
class Drag {
public:
    Drag(const eng::Vec2& from, const eng::Vec2& to) {
        m_Touch.begin(0, View(from));
        m_Touch.moveTo(View(to));
        m_List.PushBack(&m_Touch);
    }
    RyList* List() { return &m_List; }

private:
    static eng::Vec2 View(const eng::Vec2& p) { return eng::Vec2(p.x, (float)boardtest::kWinH - p.y); }
    eng::Touch m_Touch;
    RyList m_List;
};

struct SliderTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        host = std::make_unique<BuildingHost>();
    }
    void TearDown() override {
        host.reset();
        GuiTest::TearDown();
    }
    // As the manager builds a slider: added, then set up from the record.
    KaGuiAnimSlider* Make(const KaGuiAnimSlider::SetupParams& p = Params()) {
        KaGuiAnimSlider* s = host->Add(new KaGuiAnimSlider);
        s->Setup(p);
        return s;
    }
    KaGuiAnimSlider* Shown(const KaGuiAnimSlider::SetupParams& p = Params()) {
        KaGuiAnimSlider* s = Make(p);
        s->HandleMessage(KaGuiMessage::Show());  // the knob shows with it
        for (int i = 0; i < 30 && s->GetVisibility() != KaGuiAnim::kShown; ++i) host->UpdateAll(0.02f);
        return s;
    }
    // Presses the knob where it stands and lets the press take effect.
    void PressKnob(KaGuiAnimSlider* s) {
        KaGuiAnimButton* knob = s->GetKnob();
        Touches at{knob->GetAbsolutePosition()};
        ASSERT_TRUE(knob->OnTouchesDown(at.List()));
        host->UpdateAll(0.01f);
        ASSERT_EQ(knob->GetState(), KaGuiAnimButton::kPressed);
    }
    std::unique_ptr<BuildingHost> host;
};

}  // namespace

TEST_F(SliderTest, SetupBuildsTrackCaptionAndKnob) {
    KaGuiAnimSlider* s = Make();
    EXPECT_EQ(s->AsAnimSlider(), s);
    EXPECT_FLOAT_EQ(s->GetSize().width, kWideW);
    EXPECT_FLOAT_EQ(s->GetSize().height, kWideH);
    ASSERT_NE(s->GetBackground(), nullptr);
    EXPECT_EQ(s->GetBackground()->getZOrder(), KaGuiAnimSlider::kZTrack);
    ASSERT_NE(s->GetCaption(), nullptr);
    EXPECT_EQ(s->GetCaption()->getString(), "Music");
    EXPECT_EQ(s->GetCaption()->getOpacity(), 0);
    KaGuiAnimButton* knob = s->GetKnob();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetParentId(), s->GetId());
    EXPECT_EQ(knob->GetUpSprite()->getZOrder(), KaGuiAnimButton::kZButton);
    host->UpdateAll(0.01f);
    EXPECT_FLOAT_EQ(s->GetCaption()->getPosition().x, kAt.x - 30);
    EXPECT_FLOAT_EQ(s->GetCaption()->getPosition().y, kAt.y + 20);
    // A host that builds nothing leaves the slider without a knob, and nothing breaks.
    Host plain;
    KaGuiAnimSlider* bare = plain.Add(new KaGuiAnimSlider);
    bare->Setup(Params());
    EXPECT_EQ(bare->GetKnob(), nullptr);
    bare->Update(0.01f);
    bare->Show();
    Drag d(kAt, eng::Vec2(kAt.x + 10, kAt.y));
    EXPECT_FALSE(bare->OnTouchesMoved(d.List()));
}

// Length 200: value 1 puts the knob at +100 design units; the knob's pixels follow the scale.
TEST_F(SliderTest, KnobStandsForTheValue) {
    const struct { float winH, value, knobX; } cases[] = {
        {768, 1.0f, 100}, {768, 0.0f, -100}, {768, 0.25f, -50}, {1536, 1.0f, 100}};
    for (const auto& c : cases) {
        KaUtils::SetScaleFactors(1024, c.winH);
        KaGuiAnimSlider* s = Make(Params(200, c.value));
        EXPECT_FLOAT_EQ(s->GetKnobX(), c.knobX);
        EXPECT_FLOAT_EQ(s->GetKnob()->GetLocalPosition().x, c.knobX * c.winH / 768.0f);
        EXPECT_FLOAT_EQ(s->GetKnob()->GetLocalPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(s->GetValue(), c.value);
    }
}

// Dragging the pressed knob 50 pixels left at scale 1 gives 0.75; past either end it stops.
TEST_F(SliderTest, DragMovesTheKnobWithinTheTrack) {
    const struct { float winH, dx, value; } cases[] = {
        {768, -50, 0.75f}, {768, -500, 0.0f}, {1536, -100, 0.75f}, {768, +30, 1.0f}};
    for (const auto& c : cases) {
        KaUtils::SetScaleFactors(1024, c.winH);
        const float scale = c.winH / 768.0f;
        KaGuiAnimSlider* s = Shown(Params(200, 1.0f));
        PressKnob(s);
        const eng::Vec2 from = s->GetKnob()->GetAbsolutePosition();
        Drag d(from, eng::Vec2(from.x + c.dx, from.y));
        EXPECT_TRUE(s->OnTouchesMoved(d.List()));
        EXPECT_FLOAT_EQ(s->GetValue(), c.value) << c.dx;
        EXPECT_FLOAT_EQ(s->GetKnob()->GetLocalPosition().x, s->GetKnobX() * scale);
        EXPECT_FLOAT_EQ(s->GetKnobX(), 200 * c.value - 100);
    }
}

// Only a drag that began on the knob moves it; a hidden slider ignores drags.
TEST_F(SliderTest, DragNeedsThePressedKnobAndAShownSlider) {
    KaGuiAnimSlider* s = Shown(Params(200, 0.5f));
    Drag d(kAt, eng::Vec2(kAt.x + 40, kAt.y));
    EXPECT_FALSE(s->OnTouchesMoved(d.List()));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    RyList empty;
    EXPECT_FALSE(s->OnTouchesMoved(&empty));
    KaGuiAnimSlider* hidden = Make(Params(200, 0.5f));
    host->UpdateAll(0.01f);
    EXPECT_FALSE(hidden->OnTouchesMoved(d.List()));
    EXPECT_FLOAT_EQ(hidden->GetValue(), 0.5f);
}

// Locked: the knob is disabled, the track and caption drawn at half alpha, drags ignored;
// unlocked again, all comes back.
TEST_F(SliderTest, LockedSliderIsDimmedAndStill) {
    KaGuiAnimSlider::SetupParams p = Params(200, 0.5f);
    p.bLocked = true;
    KaGuiAnimSlider* s = Shown(p);
    EXPECT_EQ(s->GetKnob()->GetState(), KaGuiAnimButton::kDisabled);
    EXPECT_EQ(s->GetBackground()->getOpacity(), KaGui::AlphaToOpacity(0.5f));
    EXPECT_EQ(s->GetCaption()->getOpacity(), KaGui::AlphaToOpacity(0.5f));
    Touches at{s->GetKnob()->GetAbsolutePosition()};
    EXPECT_FALSE(s->GetKnob()->OnTouchesDown(at.List()));
    Drag d(kAt, eng::Vec2(kAt.x + 40, kAt.y));
    EXPECT_FALSE(s->OnTouchesMoved(d.List()));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    s->SetLocked(false);
    host->UpdateAll(0.01f);
    EXPECT_EQ(s->GetKnob()->GetState(), KaGuiAnimButton::kNormal);
    EXPECT_EQ(s->GetBackground()->getOpacity(), 255);
    EXPECT_EQ(s->GetCaption()->getOpacity(), 255);
}

// The knob is the slider's child: it is queued for deletion with the slider.
TEST_F(SliderTest, DeletingTheSliderDeletesTheKnob) {
    KaGuiAnimSlider* s = Make();
    const std::uint32_t knobId = s->GetKnobId();
    host->MarkForDeletion(s);
    host->Flush();
    EXPECT_EQ(host->FindGui(knobId), nullptr);
}

TEST_F(SliderTest, SetValueIsLimitedAndMovesTheKnob) {
    KaGuiAnimSlider* s = Make(Params(200, 0.5f));
    s->SetValue(1.5f);
    EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(s->GetKnob()->GetLocalPosition().x, 100.0f);
    s->SetValue(-2.0f);
    EXPECT_FLOAT_EQ(s->GetKnobX(), -100.0f);
}
