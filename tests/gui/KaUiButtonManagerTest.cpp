// The UI button manager: hit boxes, which buttons report in each phase, and the listener order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "KaUiButtonManager.h"

namespace {

// Writes "<listener><event><button>" for every report, into a log shared by several listeners.
class Recorder : public KaUiButtonManager::Listener {
public:
    // A manager is passed only to a recorder that should also try to change the listener list from
    // inside a report.
    Recorder(char name, std::vector<std::string>& log, KaUiButtonManager* mgr = nullptr)
        : m_cName(name), m_Log(log), m_pMgr(mgr) {}
    bool OnUiButtonPressed(KaUiButton* b) override { return Note('P', b); }
    bool OnUiButtonReleasedInside(KaUiButton* b) override { return Note('I', b); }
    bool OnUiButtonReleasedOutside(KaUiButton* b) override { return Note('O', b); }
    bool OnUiButtonDragged(KaUiButton* b) override { return Note('D', b); }
    bool bSawNotifying = false;

private:
    bool Note(char what, KaUiButton* b) {
        // The tag becomes a single character, so it must lie between 0 and 9. Listener a seeing
        // button 1 pressed writes "aP1".
        m_Log.push_back(std::string{m_cName, what, (char)('0' + b->getTag())});
        if (m_pMgr) {
            // Kept for the test to read afterwards, because the manager is notifying only while a
            // report is running.
            bSawNotifying = m_pMgr->IsNotifying();
            // Changes of the list are refused while it is walked.
            EXPECT_FALSE(m_pMgr->RemoveListener(this));
            EXPECT_FALSE(m_pMgr->AddListener(this));
        }
        return true;
    }
    char m_cName;
    std::vector<std::string>& m_Log;
    KaUiButtonManager* m_pMgr;
};

// A touch at a window point (y up).
struct At {
    // Touch points have y running down, so the y given here is turned over at the window height.
    At(float x, float y) { touch.begin(0, eng::Vec2(x, (float)boardtest::kWinH - y)); }
    // The list points at the member touch, so the At object must outlive every use of the list.
    eng::TouchList List() { return {&touch}; }
    eng::Touch touch;
};

// The manager stands alone here, without a HUD around it, and touches are handed to it directly.
// Listener a is registered first for every test and writes into the log that further recorders
// share.
class KaUiButtonManagerTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        m_pMgr = KaUiButtonManager::create();
        m_pMgr->retain();
        m_pMgr->AddListener(&m_A);
    }
    void TearDown() override {
        if (m_pMgr) m_pMgr->release();
        boardtest::BoardTest::TearDown();
    }
    // A 20 x 10 box centred at (x, y) inside a parent moved by (10, 5).
    KaUiButton* Button(int tag, float x, float y) {
        // The parent is made with the first button and shared by the rest. Its offset makes a
        // button's own position differ from its place in the world, which the hit test has to
        // allow for.
        if (!m_pParent) {
            m_pParent = eng::Node::create();
            m_pParent->setPosition(10.0f, 5.0f);
            m_pMgr->addChild(m_pParent);
        }
        auto* b = eng::createNode<KaUiButton>();
        b->setTag(tag);
        // Taking the parent's offset away again puts the centre at the world point (x, y).
        b->setPosition(x - 10.0f, y - 5.0f);
        b->fHitHalfWidth = 10.0f;
        b->fHitHalfHeight = 5.0f;
        m_pParent->addChild(b);
        m_pMgr->AddButton(b);
        return b;
    }
    void Began(float x, float y) { At t(x, y); m_pMgr->touchesBegan(t.List()); }
    void Moved(float x, float y) { At t(x, y); m_pMgr->touchesMoved(t.List()); }
    void Ended(float x, float y) { At t(x, y); m_pMgr->touchesEnded(t.List()); }

    std::vector<std::string> m_Log;
    KaUiButtonManager* m_pMgr = nullptr;
    eng::Node* m_pParent = nullptr;
    Recorder m_A{'a', m_Log};
};

// The box reaches from 90 to 110 and from 45 to 55, and points on the edge are outside. A margin
// of 2 moves the edges to 88, 112, 43 and 57, so 90 is now inside while 88 lies on the new edge
// and is not.
TEST_F(KaUiButtonManagerTest, HitBoxIsOpenAroundTheWorldOriginAndTheMarginWidensIt) {
    KaUiButton* b = Button(1, 100.0f, 50.0f);
    struct Case { float x, y, margin; bool inside; };
    const Case cases[] = {
        {100.0f, 50.0f, 0.0f, true},  {90.5f, 54.5f, 0.0f, true},   {90.0f, 50.0f, 0.0f, false},
        {110.0f, 50.0f, 0.0f, false}, {100.0f, 45.0f, 0.0f, false}, {100.0f, 55.0f, 0.0f, false},
        {90.0f, 50.0f, 2.0f, true},   {88.0f, 50.0f, 2.0f, false},  {100.0f, 56.5f, 2.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KaUiButtonManager::IsInside(b, eng::Vec2(c.x, c.y), c.margin), c.inside)
            << c.x << "," << c.y << " margin " << c.margin;
}

// Every listener hears about one button before the next button is dealt with. The boxes span 90 to
// 110 and 95 to 115, so 103 hits both and 112 only the second. Button 3 lies far away and must
// never turn up in the log.
TEST_F(KaUiButtonManagerTest, PressDragAndReleaseReachEveryListenerPerButtonInOrder) {
    Recorder b('b', m_Log, m_pMgr);
    ASSERT_TRUE(m_pMgr->AddListener(&b));
    EXPECT_FALSE(m_pMgr->AddListener(&b));
    KaUiButton* one = Button(1, 100.0f, 50.0f);
    KaUiButton* two = Button(2, 105.0f, 50.0f);  // overlaps the first
    Button(3, 30.0f, 30.0f);

    Began(103.0f, 50.0f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aP1", "bP1", "aP2", "bP2"}));
    EXPECT_TRUE(one->bHeld && two->bHeld);
    EXPECT_EQ(one->iState, KaUiButton::kIdle);  // the press leaves the state to the owner
    EXPECT_TRUE(b.bSawNotifying);
    EXPECT_FALSE(m_pMgr->IsNotifying());

    m_Log.clear();
    Moved(112.0f, 50.0f);  // only inside the second
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aD2", "bD2"}));

    // Only held buttons are released; the margin decides inside or outside.
    one->iState = two->iState = KaUiButton::kHeld;
    m_pMgr->SetReleaseMargin(3.0f);
    m_Log.clear();
    // With a margin of 3 the first box ends at 113 and the second at 118, so 114 falls between
    // them.
    Ended(114.0f, 50.0f);  // outside the first even with the margin, inside the second
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aO1", "bO1", "aI2", "bI2"}));
    EXPECT_FALSE(one->bHeld || two->bHeld);

    ASSERT_TRUE(m_pMgr->RemoveListener(&b));
    m_Log.clear();
    At t(100.0f, 50.0f);
    // The last release cleared bHeld but not the state, which is still held. That is why both
    // buttons report a release once more.
    m_pMgr->touchesCancelled(t.List());  // cancelled is an end
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aI1", "aI2"}));
}

TEST_F(KaUiButtonManagerTest, ButtonsThatTakeNoTouchReportNothing) {
    struct Case { const char* what; int state; int mode; bool active; };
    const Case cases[] = {
        {"disabled", KaUiButton::kDisabled, 1, true}, {"mode 0", 0, 0, true}, {"mode 2", 0, 2, true},
        {"mode 4", 0, 4, true}, {"mode 5", 0, 5, true}, {"inactive", 0, 1, false},
    };
    for (const Case& c : cases) {
        m_Log.clear();
        KaUiButton* b = Button(1, 100.0f, 50.0f);
        b->iState = c.state;
        b->iMode = c.mode;
        b->bActive = c.active;
        Began(100.0f, 50.0f);
        Moved(100.0f, 50.0f);
        EXPECT_FALSE(b->bHeld) << c.what;
        // A held button that lost its touch is let go silently.
        if (c.state != KaUiButton::kDisabled) {
            b->iState = KaUiButton::kHeld;
            b->bHeld = true;
        }
        Ended(100.0f, 50.0f);
        EXPECT_FALSE(b->bHeld) << c.what;
        EXPECT_TRUE(m_Log.empty()) << c.what;
        // Taken out before the next case, so that each case has only its own button registered.
        m_pMgr->RemoveButton(b);
    }
    // Mode 3 takes touches; a held (state 1) button is not pressed again.
    KaUiButton* b = Button(2, 100.0f, 50.0f);
    b->iMode = 3;
    m_Log.clear();
    Began(100.0f, 50.0f);
    b->iState = KaUiButton::kHeld;
    // The second touch must add nothing, which leaves a single press in the log.
    Began(100.0f, 50.0f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aP2"}));
}

// Unlike the listener list, the button list may change during a report. The dropper removes each
// button as it is pressed, and the second must still be reported although the first has just left
// the list.
TEST_F(KaUiButtonManagerTest, EmptyTouchSetsAndAListenerDroppingAButtonAreSafe) {
    KaUiButton* one = Button(1, 100.0f, 50.0f);
    Button(2, 100.0f, 50.0f);
    m_pMgr->touchesBegan({});
    m_pMgr->touchesEnded({});
    EXPECT_TRUE(m_Log.empty());

    struct Dropper : KaUiButtonManager::Listener {
        KaUiButtonManager* mgr;
        bool OnUiButtonPressed(KaUiButton* b) override {
            mgr->RemoveButton(b);
            return true;
        }
    } dropper;
    dropper.mgr = m_pMgr;
    // Registered after listener a, so a has logged each press before the button is dropped.
    m_pMgr->AddListener(&dropper);
    Began(100.0f, 50.0f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"aP1", "aP2"}));
    EXPECT_EQ(m_pMgr->GetButtonCount(), 0);
    // Removal only takes the button off the manager's list. Its parent node still holds it, so the
    // pointer stays valid and its held mark can be read.
    EXPECT_TRUE(one->bHeld);
}

}  // namespace
