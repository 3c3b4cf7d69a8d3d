// The rolling text: line placement, blank gaps, the stop at the last line, taps passing through.
#include "KaGuiScrollText.h"

#include "GuiTestSupport.h"
#include "KaClipNode.h"
#include "KaFontDefs.h"
#include "KaLabelBmFont.h"

namespace {

// Drives the scroll text through a host's updates and checks where its labels end up. Lines are
// placed from the top down, and an update moves the whole column up by speed times elapsed time
// until the total line height has passed. Positions are compared at a screen scale of 1.25, so
// label heights are multiplied by it before they enter an expectation. The tests also cover an
// element with no lines and what Deinit leaves behind.
constexpr float kScale = 1.25f;
constexpr float kX = 40.0f, kY = 300.0f;

class KaGuiScrollTextTest : public guitest::GuiTest {
protected:
    void SetUp() override {
        guitest::GuiTest::SetUp();
        // A skip in the base SetUp does not end this function, so it must return here itself.
        if (IsSkipped()) return;
        KaUtils::SetScaleFactors(1024.0f * kScale, 768.0f * kScale);
        m_pText = m_Host.Add(new KaGuiScrollText());
        m_pText->SetFontA(KaFontDefs::kOldSansBlack40);
        m_pText->SetFontB(KaFontDefs::kOldSansBlack20);
        m_pText->SetFontC(KaFontDefs::kStr437_12);
        m_pText->SetLineAnchor(0.5f, 0.0f);
        m_pText->SetLocalPosition(kX, kY);
    }
    static float Height(const KaGuiScrollText::Line* line) {
        return line->m_pLabel->getContentSize().height * kScale;
    }

    guitest::Host m_Host;
    KaGuiScrollText* m_pText = nullptr;
};

}  // namespace

TEST_F(KaGuiScrollTextTest, WithoutLinesTheScrollPositionStaysAtZero) {
    m_pText->SetScrollSpeed(50.0f);
    // At 50 a second these 5 seconds could cover 250, but a column with no lines has no height to
    // scroll through.
    for (int i = 0; i < 10; ++i) m_Host.UpdateAll(0.5f);
    EXPECT_FLOAT_EQ(m_pText->GetScrollPosition(), 0.0f);
}

TEST_F(KaGuiScrollTextTest, ColumnHangsBelowTheElementAndRisesUntilTheLastLineArrives) {
    KaGuiScrollText::Line* a = m_pText->AddLineTypeA("Title");
    KaGuiScrollText::Line* gap = m_pText->AddLineBlankCustomY(30.0f);
    KaGuiScrollText::Line* b = m_pText->AddLineTypeB("Name");
    KaGuiScrollText::Line* c = m_pText->AddLineTypeC("small print");
    ASSERT_EQ(m_pText->GetLineCount(), 4);
    ASSERT_TRUE(a->m_pLabel && b->m_pLabel && c->m_pLabel);
    EXPECT_EQ(gap->m_pLabel, nullptr);
    EXPECT_EQ(m_pText->GetLabels().GetCount(), 3);
    // Each style has its own font; every label takes the line anchor.
    EXPECT_GT(Height(a), Height(b));
    EXPECT_GT(Height(b), Height(c));
    EXPECT_FLOAT_EQ(c->m_pLabel->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(c->m_pLabel->getAnchorPoint().y, 0.0f);

    // A zero-length update places the labels without scrolling them.
    m_Host.UpdateAll(0.0f);
    EXPECT_FLOAT_EQ(a->m_pLabel->getPositionX(), kX);
    // With anchor y 0 a label's position is its bottom edge, so the first line sits one full
    // height below the element.
    EXPECT_FLOAT_EQ(a->m_pLabel->getPositionY(), kY - Height(a));
    // The blank line moves every later line down by its height.
    EXPECT_FLOAT_EQ(b->m_pLabel->getPositionY(), kY - Height(a) - 30.0f - Height(b));

    m_pText->SetScrollSpeed(20.0f);
    m_Host.UpdateAll(0.5f);
    EXPECT_FLOAT_EQ(m_pText->GetScrollPosition(), 10.0f);
    EXPECT_FLOAT_EQ(a->m_pLabel->getPositionY(), kY - Height(a) + 10.0f);

    // However long it runs, it stops with the last line's bottom on the element's y.
    const float total = Height(a) + 30.0f + Height(b) + Height(c);
    // 100 seconds at speed 20 would give 2000 without the clamp to the total height.
    for (int i = 0; i < 100; ++i) m_Host.UpdateAll(1.0f);
    EXPECT_FLOAT_EQ(m_pText->GetScrollPosition(), total);
    EXPECT_FLOAT_EQ(c->m_pLabel->getPositionY(), kY);

    // A line added at the end lets it roll on.
    KaGuiScrollText::Line* d = m_pText->AddLineTypeB("more");
    for (int i = 0; i < 100; ++i) m_Host.UpdateAll(1.0f);
    EXPECT_FLOAT_EQ(m_pText->GetScrollPosition(), total + Height(d));
    EXPECT_FLOAT_EQ(d->m_pLabel->getPositionY(), kY);
}

TEST_F(KaGuiScrollTextTest, TapsPassThroughAndDeinitDropsLinesAndLabels) {
    m_pText->AddLineTypeA("Title");
    RyList touches;
    EXPECT_FALSE(m_pText->OnTouchesDown(&touches));
    EXPECT_FALSE(m_pText->OnTouchesUp(&touches));

    // Taken before Deinit, because the list is empty afterwards; the pointer is not read again
    // once Deinit has run.
    KaLabelBmFont* label = static_cast<KaLabelBmFont*>(m_pText->GetLabels().FrontItem());
    ASSERT_NE(label->getParent(), nullptr);
    m_pText->Deinit();
    EXPECT_EQ(m_pText->GetLineCount(), 0);
    EXPECT_EQ(m_pText->GetLabels().GetCount(), 0);
}
