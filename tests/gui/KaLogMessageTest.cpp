// A log line's life: fade in, hold, dim to a quarter, drift to white; a negative hold never dims.
#include "KaLogMessage.h"

#include "GuiTestSupport.h"
#include "KaFontDefs.h"
#include "KaLabelBmFont.h"

namespace {

// Follows one log line through its life by calling Update with chosen time steps and reading
// state, opacity and colour off its label. The fixture builds the message by hand: a label from
// CreateLabel, a colour without red so that the drift to white is visible, and a hold time of
// three seconds. Each Update carries on from the state the last one left, so the order and length
// of the steps matter.
class KaLogMessageTest : public guitest::GuiTest {
protected:
    void SetUp() override {
        guitest::GuiTest::SetUp();
        if (IsSkipped()) return;
        m_Message.m_pLabel = KaLogMessage::CreateLabel("line", KaFontDefs::kStr437_32);
        ASSERT_NE(m_Message.m_pLabel, nullptr);
        m_Message.m_Colour = eng::Rgb(0, 100, 255);
        m_Message.m_fHoldTime = 3.0f;
    }
    // The label goes before the engine shuts down.
    void TearDown() override {
        if (m_Message.m_pLabel) m_Message.m_pLabel->release();
        m_Message.m_pLabel = nullptr;
        guitest::GuiTest::TearDown();
    }
    KaLogMessage m_Message;
};

}  // namespace

// The screen is twice 1024 by 768, hence the scale of 2 in both directions. A font that cannot be
// loaded gives null instead of a label, and a label that is returned has to be released by the
// caller.
TEST_F(KaLogMessageTest, LabelIsBottomLeftHalfOpaqueAndScaled) {
    KaUtils::SetScaleFactors(2048.0f, 1536.0f);
    KaLogMessage other;
    other.m_pLabel = KaLogMessage::CreateLabel("x", KaFontDefs::kStr437_32);
    ASSERT_NE(other.m_pLabel, nullptr);
    EXPECT_EQ(other.m_pLabel->getOpacity(), 128);
    EXPECT_FLOAT_EQ(other.m_pLabel->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(other.m_pLabel->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(other.m_pLabel->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(other.m_pLabel->getScaleY(), 2.0f);
    EXPECT_EQ(other.m_pLabel->getAlignment(), eng::TextAlign::Left);
    EXPECT_EQ(KaLogMessage::CreateLabel("x", "missing.fnt"), nullptr);
    other.m_pLabel->release();
    other.m_pLabel = nullptr;
}

TEST_F(KaLogMessageTest, LifeRunsThroughItsFourStates) {
    struct Step {
        float dt;
        int state;
        int opacity;
        eng::Rgb colour;
    };
    // The fade-in takes 0.2 seconds, so 0.1 gives half of 255, cut to 127. Dimming is at 127 after
    // half a second and stops at 63 within the full second. Half a second of whitening moves each
    // channel half way: green goes from 100 to 100 + 155 / 2, cut to 177. The last step is far too
    // long on purpose and must stop at full white.
    const Step steps[] = {
        {0.1f, KaLogMessage::kFadingIn, 127, {0, 100, 255}},
        {0.1f, KaLogMessage::kHolding, 255, {0, 100, 255}},
        {3.0f, KaLogMessage::kHolding, 255, {0, 100, 255}},   // not past the hold time yet
        {0.01f, KaLogMessage::kDimming, 255, {0, 100, 255}},  // past it: dimming starts next frame
        {0.5f, KaLogMessage::kDimming, 127, {0, 100, 255}},
        {0.5f, KaLogMessage::kWhitening, 63, {0, 100, 255}},
        {0.5f, KaLogMessage::kWhitening, 63, {127, 177, 255}},
        {5.0f, KaLogMessage::kWhitening, 63, {255, 255, 255}},
    };
    for (const Step& s : steps) {
        m_Message.Update(s.dt);
        SCOPED_TRACE(s.dt);
        EXPECT_EQ(m_Message.m_iState, s.state);
        EXPECT_EQ(m_Message.m_pLabel->getOpacity(), s.opacity);
        EXPECT_EQ(m_Message.m_pLabel->getColor().r, s.colour.r);
        EXPECT_EQ(m_Message.m_pLabel->getColor().g, s.colour.g);
        EXPECT_EQ(m_Message.m_pLabel->getColor().b, s.colour.b);
    }
}

TEST_F(KaLogMessageTest, NegativeHoldTimeNeverDims) {
    m_Message.m_fHoldTime = -1.0f;
    m_Message.Update(0.2f);
    // The first update finished the fade-in; these add 10000 seconds of holding.
    for (int i = 0; i < 100; ++i) m_Message.Update(100.0f);
    EXPECT_EQ(m_Message.m_iState, KaLogMessage::kHolding);
    EXPECT_EQ(m_Message.m_pLabel->getOpacity(), 255);
}
