// The in-game log: stacking, top alignment, the line limit, hiding, refusals and the CSV record.
#include "KaHudLog.h"

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KaFontDefs.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "Node.h"

namespace {

// Checks the log from a line's arrival to its removal: an accepted text becomes a message with a
// label under the parent node and a row in the CSV record. Update does the stacking, ageing and
// trimming, so the tests call it before they look at positions or at the limit. The line limit
// takes labels away but not rows, while Clear empties both. The helpers turn the message list and
// the record into vectors that can be compared whole.
constexpr float kScale = 1.5f;

class KaHudLogTest : public guitest::GuiTest {
protected:
    void SetUp() override {
        guitest::GuiTest::SetUp();
        if (IsSkipped()) return;
        KaUtils::SetScaleFactors(1024.0f * kScale, 768.0f * kScale);
        m_pLayer = eng::Node::create();
        m_pLayer->retain();
    }
    void TearDown() override {
        // The log is a member and lives on after TearDown, so its lines go while their layer still
        // exists.
        m_Log.Clear();
        // Null when SetUp returned early because the test was skipped.
        if (m_pLayer) m_pLayer->release();
        guitest::GuiTest::TearDown();
    }
    // The in-game layer's settings.
    void ConfigureInGame() {
        m_Log.SetFontName(KaFontDefs::kTextDemi30Shadow);
        m_Log.SetOrigin(20.0f * kScale, 664.0f * kScale);
        m_Log.SetMessageTime(3.0f);
        m_Log.SetMaxLines(3);
        m_Log.SetTopAlignHeight(86.0f * kScale);
        m_Log.SetParentNode(m_pLayer);
    }
    std::vector<KaLogMessage*> Messages() const {
        std::vector<KaLogMessage*> out;
        m_Log.GetMessages().ForEach<KaLogMessage>([&](KaLogMessage* m) { out.push_back(m); });
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (KaLogMessage* m : Messages()) out.push_back(m->m_pLabel->getString());
        return out;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        m_Log.GetCsv().GetRows().ForEach<RyList>([&](RyList* row) {
            // A logged line is one row with a single cell.
            EXPECT_EQ(row->GetCount(), 1);
            out.push_back(static_cast<BoCsvOut::Cell*>(row->FrontItem())->pText);
        });
        return out;
    }

    eng::Node* m_pLayer = nullptr;
    KaHudLog m_Log;
};

float Height(const KaLogMessage* m) { return m->m_pLabel->getContentSize().height * kScale; }

}  // namespace

TEST_F(KaHudLogTest, FourthLinePushesTheOldestOutAndTheRestStackUpFromTheOrigin) {
    ConfigureInGame();
    const eng::Rgb red(255, 0, 0);
    for (const char* text : {"one", "two", "three", "four"}) m_Log.AddMessage(text, red);
    // The limit acts at the next update, not when the line is added.
    EXPECT_EQ(Messages().size(), 4u);
    // Four lines against a limit of three: the oldest goes, but its row stays in the record.
    m_Log.Update(0.0f);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(m_pLayer->getChildrenCount(), 3u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"one", "two", "three", "four"}));

    const std::vector<KaLogMessage*> m = Messages();
    const float total = Height(m[0]) + Height(m[1]) + Height(m[2]);
    const float raise = std::max(0.0f, 86.0f * kScale - total);
    const float oy = 664.0f * kScale + raise;
    // The newest line is at the bottom; an older one sits on the summed heights of those below it.
    EXPECT_FLOAT_EQ(m[2]->m_pLabel->getPositionY(), oy);
    EXPECT_FLOAT_EQ(m[1]->m_pLabel->getPositionY(), oy + Height(m[2]));
    EXPECT_FLOAT_EQ(m[0]->m_pLabel->getPositionY(), oy + Height(m[2]) + Height(m[1]));
    for (KaLogMessage* msg : m) {
        EXPECT_FLOAT_EQ(msg->m_pLabel->getPositionX(), 20.0f * kScale);
        EXPECT_EQ(msg->m_pLabel->getZOrder(), KaHudLog::kZLine);
        EXPECT_FLOAT_EQ(msg->m_pLabel->getScaleY(), kScale);
        EXPECT_FLOAT_EQ(msg->m_fHoldTime, 3.0f);
        EXPECT_EQ(msg->m_pLabel->getFontPath().find(KaFontDefs::kTextDemi30Shadow) != std::string::npos, true);
    }
}

TEST_F(KaHudLogTest, ASingleLineIsRaisedSoItsTopMeetsTheTopAlignHeight) {
    ConfigureInGame();
    m_Log.AddMessage("alone", eng::Rgb(255, 255, 255));
    m_Log.Update(0.0f);
    KaLogMessage* m = Messages().at(0);
    ASSERT_LT(Height(m), 86.0f * kScale);
    // The raise is 129 - height, so the top lands at 996 + 129 = 1125 for any line lower than 129.
    EXPECT_FLOAT_EQ(m->m_pLabel->getPositionY() + Height(m), (664.0f + 86.0f) * kScale);

    // Without a top-align height the line stays on the origin.
    m_Log.SetTopAlignHeight(0.0f);
    m_Log.Update(0.0f);
    EXPECT_FLOAT_EQ(m->m_pLabel->getPositionY(), 664.0f * kScale);
}

TEST_F(KaHudLogTest, LinesLoggedWhileHiddenStayHiddenAndUnagedUntilShown) {
    ConfigureInGame();
    m_Log.AddMessage("before", eng::Rgb(255, 255, 255));
    m_Log.SetVisible(false);
    for (const char* text : {"a", "b", "c", "d"}) m_Log.AddMessage(text, eng::Rgb(0, 255, 0));
    // Ten seconds outlast the 3-second hold and five lines exceed the limit of three, yet a hidden
    // log neither ages nor drops anything.
    m_Log.Update(10.0f);
    ASSERT_EQ(Messages().size(), 5u);
    for (KaLogMessage* m : Messages()) {
        EXPECT_FALSE(m->m_pLabel->isVisible());
        EXPECT_EQ(m->m_iState, KaLogMessage::kFadingIn);
        EXPECT_FLOAT_EQ(m->m_fTime, 0.0f);
    }

    m_Log.SetVisible(true);
    for (KaLogMessage* m : Messages()) EXPECT_TRUE(m->m_pLabel->isVisible());
    // The first update after showing applies the postponed limit, dropping "before" and "a", and
    // starts the ageing: 0.1 s brings the opacity to 127, half of 255 cut to a whole number.
    m_Log.Update(0.1f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "c", "d"}));
    for (KaLogMessage* m : Messages()) {
        EXPECT_EQ(m->m_iState, KaLogMessage::kFadingIn);
        EXPECT_EQ(m->m_pLabel->getOpacity(), 127);
    }
}

TEST_F(KaHudLogTest, RefusedLinesAndTheRecord) {
    // No parent: neither a label nor a row.
    m_Log.AddMessage("nowhere", eng::Rgb(255, 255, 255));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_Log.GetCsv().GetRowCount(), 0);

    m_Log.SetParentNode(m_pLayer);
    // A null log is accepted and the call ignored, so it leaves no row below.
    KaHudLog::Printf(nullptr, eng::Rgb(255, 255, 255), "ignored %d", 1);
    KaHudLog::Printf(&m_Log, eng::Rgb(1, 2, 3), "Player %i joined the game", 4);
    // An empty text still makes a line and a row; the default font is taken.
    m_Log.AddMessage("", eng::Rgb(255, 255, 255));
    EXPECT_EQ(m_Log.GetFontName(), KaHudLog::kDefaultFont);

    const std::string longest(KaHudLog::kMaxText - 1, 'x');
    // The result is one character over the limit and is cut to 2047, so this row equals the next
    // one.
    KaHudLog::Printf(&m_Log, eng::Rgb(255, 255, 255), "%s", (longest + "x").c_str());
    KaHudLog::Printf(&m_Log, eng::Rgb(255, 255, 255), longest.c_str());  // a 2047-character format is taken
    const std::string tooLong(KaHudLog::kMaxText, 'y');
    KaHudLog::Printf(&m_Log, eng::Rgb(255, 255, 255), tooLong.c_str());  // a 2048-character one is not

    // Four rows: neither the null log nor the 2048-character format left one.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Player 4 joined the game", "", longest, longest}));
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages()[0]->m_Colour.b, 3);
    // A new label starts at half opacity at the origin, before its first update.
    EXPECT_EQ(Messages()[0]->m_pLabel->getOpacity(), 128);

    // Without a limit nothing is dropped.
    m_Log.Update(0.0f);
    EXPECT_EQ(Messages().size(), 4u);

    m_Log.Clear();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_Log.GetCsv().GetRowCount(), 0);
    EXPECT_EQ(m_pLayer->getChildrenCount(), 0u);
}
