// The rule book: page names, turning pages with the buttons' enabled states, the zoom clamps of
// the wheel and the pinch, drag and fling, the scroll bounds, back and the parent check.
#include "KaGuiAnimWinRules.h"

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KaClipNode.h"
#include "KaGuiManager.h"
#include "KaInputGesture.h"
#include "KaSprite.h"
#include "Touch.h"

using namespace guitest;

namespace {

// Fixture with one rules window under a recording parent. The window is a child, so it takes show
// and hide only from m_pParent's id, and every test that needs it shown goes through Open().
class RulesTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A skip in the base SetUp() ends only that function, so without this return the window
        // would be built on a setup that was abandoned halfway.
        if (IsSkipped()) return;
        m_Manager.AddGui(m_pParent, nullptr);
        m_pWin = new KaGuiAnimWinRules;
        m_Manager.AddGui(m_pWin, m_pParent);
        m_pWin->AddListener(&m_Recorder);
    }
    void Frames(int n, float dt = 0.05f) {
        // Updates only the window and its children; the parent is not stepped.
        for (int i = 0; i < n; ++i) m_Manager.UpdateGui(m_pWin, dt);
    }
    // Sends kShow as the parent, then steps until the window is fully shown. The limit of 100
    // frames at 0.05 (5 seconds) makes a window that never appears fail instead of hanging. A
    // failed ASSERT here leaves only Open(), not the calling test.
    void Open() {
        m_pWin->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, m_pParent->GetId()));
        for (int i = 0; i < 100 && m_pWin->GetVisibility() != KaGuiAnim::kShown; ++i) Frames(1);
        ASSERT_EQ(m_pWin->GetVisibility(), KaGuiAnim::kShown);
        Frames(1);
    }
    // Hands the window the message directly, without a touch and without asking the button's
    // state, so even a disabled button can be "clicked".
    void Click(std::uint32_t id) { m_pWin->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, id)); }
    std::uint32_t ButtonState(std::uint32_t id) { return m_Manager.FindGui(id)->AsAnimButton()->GetState(); }
    // The event holds a reference to the state: the fixture keeps it.
    OIS::MouseEvent Wheel(int rel) {
        // Every call rewrites the one shared state, so an event from an earlier call would show
        // the new value too. Use each event before making the next.
        m_Mouse.Z.rel = rel;
        return OIS::MouseEvent(nullptr, m_Mouse);
    }

    EventParent* m_pParent = new EventParent;
    KaGuiAnimWinRules* m_pWin = nullptr;
    EventRecorder m_Recorder;
    OIS::MouseState m_Mouse;
};

}  // namespace

TEST(RulesPages, PageImageNames) {
    EXPECT_EQ(std::string(KaGuiAnimWinRules::GetPageImageName(1)), "Textures/RulesPage01.jpg");
    EXPECT_EQ(std::string(KaGuiAnimWinRules::GetPageImageName(16)), "Textures/RulesPage16.jpg");
    // Pages run from 1 to 16. The first number outside at either end yields the bare folder, not a
    // null pointer or a neighbouring page.
    EXPECT_EQ(std::string(KaGuiAnimWinRules::GetPageImageName(0)), "Textures/");
    EXPECT_EQ(std::string(KaGuiAnimWinRules::GetPageImageName(17)), "Textures/");
}

TEST_F(RulesTest, InitShowsTheTopOfPageOneWithPrevDisabled) {
    ASSERT_NE(m_pWin->GetPageSprite(), nullptr);
    ASSERT_NE(m_pWin->GetPageClipNode(), nullptr);
    EXPECT_TRUE(m_pWin->GetPageClipNode()->IsClippingEnabled());
    EXPECT_FLOAT_EQ(m_pWin->GetLocalPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(m_pWin->GetSize().width, 922.0f);
    EXPECT_FALSE(m_pWin->GetPageSprite()->isVisible());
    Open();
    EXPECT_EQ(ButtonState(m_pWin->GetPrevButtonId()), (u32)KaGuiAnimButton::kDisabled);
    EXPECT_EQ(ButtonState(m_pWin->GetNextButtonId()), (u32)KaGuiAnimButton::kNormal);
    EXPECT_TRUE(m_pWin->GetPageSprite()->isVisible());
    // At the opening zoom the page fits the page area: it stands centred and a drag cannot move it.
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().y, -50.0f);
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().x, 0.0f);
    const eng::Size page = m_pWin->GetPageSprite()->getContentSize();
    // At the lowest zoom nothing overhangs the area, which leaves a drag no room: a page 700 wide
    // would be drawn 770 wide, inside 865.
    EXPECT_LE(page.width * m_pWin->GetMinZoom(), KaGuiAnimWinRules::kPageAreaWidth);
    EXPECT_LE(page.height * m_pWin->GetMinZoom(), KaGuiAnimWinRules::kPageAreaHeight);
    eng::Touch touch;
    touch.begin(0, eng::Vec2(100, 100));
    RyList list;
    list.PushBack(&touch);
    m_pWin->OnTouchesDown(&list);
    // The list holds a pointer to the touch, so moving the touch is enough and the list need not
    // be refilled. The step of (40, 60) has to be swallowed whole by the bounds.
    touch.moveTo(eng::Vec2(140, 160));
    m_pWin->OnTouchesMoved(&list);
    m_pWin->OnTouchesUp(&list);
    // A fling would only show in an update, so one is run before the offset is read again.
    Frames(1);
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().y, -50.0f);
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().x, 0.0f);
    EXPECT_EQ(m_pWin->GetPageSprite()->getOpacity(), 2 * m_pWin->GetBackground()->getOpacity());
    const eng::Rect clip = m_pWin->GetPageClipNode()->GetClipRect();
    EXPECT_FLOAT_EQ(clip.w, 865.0f);
    EXPECT_FLOAT_EQ(clip.y, m_pWin->GetAbsolutePosition().y - 287.5f);
}

TEST_F(RulesTest, NextToSixteenAndPrevBackToOneStayInRange) {
    Open();
    // Fifteen clicks lead from page 1 to 16. The other five arrive although Next is disabled, so
    // the window itself has to hold the limit. The way back does the same at page 1, with no
    // updates between the clicks.
    for (int i = 0; i < 20; ++i) {
        Click(m_pWin->GetNextButtonId());
        Frames(1);
        ASSERT_NE(m_pWin->GetPageSprite(), nullptr);
    }
    EXPECT_EQ(m_pWin->GetPage(), 16);
    EXPECT_EQ(ButtonState(m_pWin->GetNextButtonId()), (u32)KaGuiAnimButton::kDisabled);
    EXPECT_EQ(ButtonState(m_pWin->GetPrevButtonId()), (u32)KaGuiAnimButton::kNormal);
    // One page sprite at a time among the images: background plus the page.
    EXPECT_EQ(m_pWin->GetImages().GetCount(), 2);
    for (int i = 0; i < 20; ++i) Click(m_pWin->GetPrevButtonId());
    EXPECT_EQ(m_pWin->GetPage(), 1);
    EXPECT_EQ(ButtonState(m_pWin->GetPrevButtonId()), (u32)KaGuiAnimButton::kDisabled);
    EXPECT_EQ(ButtonState(m_pWin->GetNextButtonId()), (u32)KaGuiAnimButton::kNormal);
}

TEST_F(RulesTest, WheelAndPinchClampToTheSameRange) {
    Open();
    // A wheel event without rotation is still taken, but leaves the target at the opening zoom.
    EXPECT_TRUE(m_pWin->OnMouseMoved(Wheel(0)));
    EXPECT_FLOAT_EQ(m_pWin->GetZoomTarget(), 1.1f);
    // A notch of 120 is worth 0.5: 1.1 goes to 1.6, then 2.1 is cut to 2.0, and the remaining
    // notches change nothing.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m_pWin->OnMouseMoved(Wheel(120)));
    EXPECT_FLOAT_EQ(m_pWin->GetZoomTarget(), 2.0f);
    // The wheel sets only the target and restarts the blend; the sprite's scale follows during the
    // updates.
    EXPECT_FLOAT_EQ(m_pWin->GetBlend(), 0.0f);
    Frames(25, 0.05f);  // the blend reaches 1 within a second
    EXPECT_FLOAT_EQ(m_pWin->GetPageSprite()->getScaleX(), 2.0f);
    m_pWin->OnMouseMoved(Wheel(-120));
    EXPECT_FLOAT_EQ(m_pWin->GetZoomTarget(), 1.5f);

    // A wide pinch closing cannot go below the wheel's lower end, opening not above the upper.
    KaGesture pinch;
    pinch.iKind = KaGesture::kPinchClosing;
    pinch.aLastStep[0] = eng::Vec2(300, 0);
    pinch.aLastStep[1] = eng::Vec2(0, 300);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m_pWin->OnGestureMoved(&pinch));
    EXPECT_FLOAT_EQ(m_pWin->GetZoomTarget(), m_pWin->GetMinZoom());
    EXPECT_TRUE(m_pWin->IsPinching());
    pinch.iKind = KaGesture::kPinchOpening;
    for (int i = 0; i < 3; ++i) m_pWin->OnGestureMoved(&pinch);
    EXPECT_FLOAT_EQ(m_pWin->GetZoomTarget(), m_pWin->GetMaxZoom());
    pinch.iKind = KaGesture::kDrag;
    // Only the pinch kinds are taken as gestures; dragging the page goes through the touch
    // handlers.
    EXPECT_FALSE(m_pWin->OnGestureMoved(&pinch));
}

TEST_F(RulesTest, TheLowerZoomEndScalesWithTheScreen) {
    // Set before the window is built. The lower end is 1.1 times the scale, here 1.1 * 2 = 2.2.
    KaUtils::SetScaleFactors(2048.0f, 1536.0f);  // s = 2
    auto* big = new KaGuiAnimWinRules;
    m_Manager.AddGui(big, nullptr);
    EXPECT_FLOAT_EQ(big->GetMinZoom(), 2.2f);
    KaGesture pinch;
    pinch.iKind = KaGesture::kPinchClosing;
    pinch.aLastStep[0] = eng::Vec2(500, 0);
    pinch.aLastStep[1] = eng::Vec2(500, 0);
    big->OnGestureMoved(&pinch);
    EXPECT_FLOAT_EQ(big->GetZoomTarget(), 2.2f);
}

TEST_F(RulesTest, DragMovesTheZoomedPageAndAFlickFlingsAtMostFifty) {
    Open();
    // At the opening zoom the page cannot move, so it is brought to 2.0 first. The 25 frames (1.25
    // seconds) let the blend finish, as the bounds checked below assume the full scale.
    for (int i = 0; i < 5; ++i) m_pWin->OnMouseMoved(Wheel(120));
    Frames(25);
    // A press and release without a move flings nothing.
    eng::Touch touch;
    touch.begin(0, eng::Vec2(100, 100));
    RyList list;
    list.PushBack(&touch);
    EXPECT_TRUE(m_pWin->OnTouchesDown(&list));
    EXPECT_TRUE(m_pWin->OnTouchesUp(&list));
    EXPECT_FLOAT_EQ(m_pWin->GetVelocity().x, 0.0f);

    const eng::Vec2 before = m_pWin->GetOffset();
    EXPECT_TRUE(m_pWin->OnTouchesDown(&list));
    touch.moveTo(eng::Vec2(120, 90));
    EXPECT_TRUE(m_pWin->OnTouchesMoved(&list));
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().x, before.x + 20.0f);
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().y, before.y + 10.0f);  // up on screen
    // Only the last step counts for the fling: from 120 to 200 is 80, cut to 50.
    touch.moveTo(eng::Vec2(200, 90));  // an 80-point flick in the last step
    EXPECT_TRUE(m_pWin->OnTouchesMoved(&list));
    EXPECT_TRUE(m_pWin->OnTouchesUp(&list));
    EXPECT_FLOAT_EQ(m_pWin->GetVelocity().x, 50.0f);
    const float v0 = m_pWin->GetVelocity().x;
    Frames(1, 0.1f);
    // The speed loses 0.9 of itself per second, applied once per update: 50 * (1 - 0.09) = 45.5.
    EXPECT_NEAR(m_pWin->GetVelocity().x, v0 * (1.0f - 0.9f * 0.1f), 1e-3);
    // Bounds at the maximum zoom: as far as the page overhangs the area on each side.
    for (int i = 0; i < 50; ++i) Frames(1, 0.01f);
    // Half of what exceeds the area lies on each side: a page 700 wide would give (1400 - 865) / 2
    // = 267.5. The fling has to stop exactly there.
    const float overhang = (m_pWin->GetPageSprite()->getContentSize().width * 2.0f - 865.0f) / 2.0f;
    EXPECT_FLOAT_EQ(m_pWin->GetOffset().x, overhang);
    // Any message stops the momentum.
    m_pWin->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonDown, 1));
    EXPECT_FLOAT_EQ(m_pWin->GetVelocity().x, 0.0f);
}

TEST_F(RulesTest, BackRaisesToListenersAndParentAndHiddenTakesNoInput) {
    eng::Touch touch;
    touch.begin(0, eng::Vec2(100, 100));
    RyList list;
    list.PushBack(&touch);
    EXPECT_FALSE(m_pWin->OnTouchesDown(&list));
    EXPECT_FALSE(m_pWin->OnMouseMoved(Wheel(120)));
    // While hidden, the back key is still taken but raises no event, whereas touches and the wheel
    // are refused.
    EXPECT_TRUE(m_pWin->OnKeyBack());
    EXPECT_TRUE(m_Recorder.events.empty());
    m_pWin->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, 4321));  // not from its parent
    EXPECT_EQ(m_pWin->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    Open();
    Click(m_pWin->GetBackButtonId());
    EXPECT_TRUE(m_pWin->OnKeyBack());
    // The back button and the back key raise the same event, once each, and both reach the
    // listener as well as the parent.
    EXPECT_EQ(m_Recorder.events, (std::vector<u32>{KaGuiAnimWin::kEventBack, KaGuiAnimWin::kEventBack}));
    EXPECT_EQ(m_pParent->toParent, (std::vector<u32>{KaGuiAnimWin::kEventBack, KaGuiAnimWin::kEventBack}));
    // Hidden again: the page goes invisible, the page number stays.
    Click(m_pWin->GetNextButtonId());
    m_pWin->HandleMessage(KaGuiMessage(KaGuiMessage::kHide, m_pParent->GetId()));
    // Checked without an update in between: the hide message itself must make the page invisible.
    EXPECT_FALSE(m_pWin->GetPageSprite()->isVisible());
    Open();
    EXPECT_EQ(m_pWin->GetPage(), 2);
    // On page 2 there is a page to go back to, so reopening must not bring back the disabled Prev
    // of the first opening.
    EXPECT_EQ(ButtonState(m_pWin->GetPrevButtonId()), (u32)KaGuiAnimButton::kNormal);
}
