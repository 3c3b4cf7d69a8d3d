// The message box: its place, the label under the centre, show and hide from anyone, no input.
#include "KaGuiAnimWinMessageBox.h"

#include "GuiTestSupport.h"
#include "KaLabelBmFont.h"
#include "Touch.h"

using namespace guitest;

// One box goes through hidden, appearing, shown and disappearing in that order, and each later
// check relies on the state the earlier messages left. The click is sent while the box is still
// hidden and must not get in the way of the show after it.
TEST_F(GuiTest, MessageBoxShowsTextAndTakesNoInput) {
    Host host;
    KaGuiAnimWinMessageBox* box = host.Add(new KaGuiAnimWinMessageBox);
    EXPECT_EQ(box->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    EXPECT_EQ(box->GetShowSound(), 0x1497F8E2u);
    EXPECT_FLOAT_EQ(box->GetLocalPosition().y, -220.0f);
    ASSERT_NE(box->GetLabel(), nullptr);
    box->GetLabel()->setString("Waiting for the server");

    KaGuiMessage click(KaGuiMessage::kButtonClicked, 77);
    box->HandleMessage(click);
    KaGuiMessage show(KaGuiMessage::kShow, 77);  // any sender
    box->HandleMessage(show);
    EXPECT_EQ(box->GetVisibility(), KaGuiAnim::kAppearing);
    // Capped at 200 steps of 0.05 s, so a box that never finishes appearing fails the assertion
    // instead of hanging the run.
    for (int i = 0; i < 200 && box->GetVisibility() != KaGuiAnim::kShown; ++i) host.UpdateAll(0.05f);
    ASSERT_EQ(box->GetVisibility(), KaGuiAnim::kShown);
    const eng::Vec2 abs = box->GetAbsolutePosition();
    EXPECT_FLOAT_EQ(box->GetLabel()->getPositionX(), abs.x);
    EXPECT_FLOAT_EQ(box->GetLabel()->getPositionY(), abs.y - 15.0f);

    // Touch coordinates run downwards, so the box's local y of -220 becomes 384 + 220 here.
    eng::Touch touch;
    touch.begin(0, eng::Vec2(512, 384 + 220));
    RyList list;
    list.PushBack(&touch);
    EXPECT_FALSE(box->OnTouchesDown(&list));
    EXPECT_FALSE(box->OnTouchesUp(&list));
    EXPECT_FALSE(box->OnKeyBack());

    KaGuiMessage hide(KaGuiMessage::kHide, 5);
    box->HandleMessage(hide);
    EXPECT_EQ(box->GetVisibility(), KaGuiAnim::kDisappearing);
}
