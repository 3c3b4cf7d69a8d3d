// The boot, credits and tutorial screens and the four front-end states: splash timing and taps
// (a cancelled touch counts), the pictures, the roll, and where each state leads.
#include <gtest/gtest.h>

#include "../board/BoardTestSupport.h"
#include "KaFsm.h"
#include "KaFsmStateBoot.h"
#include "KaFsmStateCredits.h"
#include "KaFsmStateShell.h"
#include "KaFsmStateTutorial.h"
#include "KaGuiScrollText.h"
#include "KaScreenFader.h"
#include "KaSprite.h"
#include "RyString.h"

namespace
{
// Checks what the front-end states ask for next, without letting the state machine carry the
// request out. A test enters a state by name, moves its layer on by hand with chosen time steps or
// touches, then runs the state's own update and reads the pending id it left. That order matters,
// since the state judges by what its layer has reached. The title menu also needs its fader drawn
// between updates and takes its choices as window events.
class FrontEndTest : public boardtest::BoardTest
{
protected:
    void SetUp() override
    {
        boardtest::BoardTest::SetUp();
        // A skip in the base set-up only returns from the base function, so it has to be tested
        // again here before going on.
        if (IsSkipped())
            return;
        m_Fsm.AddState(RyHashString("Boot"), &m_Boot);
        m_Fsm.AddState(RyHashString("Shell"), &m_Shell);
        m_Fsm.AddState(RyHashString("Credits"), &m_Credits);
        m_Fsm.AddState(RyHashString("Tutorial"), &m_Tutorial);
    }
    void TearDown() override
    {
        // Leaves the current state while the base fixture still stands, so that the state drops
        // its layer before the base is torn down.
        m_Fsm.ChangeState(0);
        boardtest::BoardTest::TearDown();
    }
    // Enters the state and runs its first update, which makes its layer.
    void Enter(const char* name)
    {
        m_Fsm.ChangeState(RyHashString(name));
        m_Fsm.GetCurrentState()->Update(0.0f);
    }
    // Zero means that no state has been asked for.
    std::uint32_t Requested() const { return m_Fsm.GetPendingId(); }
    // Frames of the title menu's layer, its fader drawn after each.
    void ShellFrames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_Shell.GetLayer()->update(0.05f);
            m_Shell.GetLayer()->GetFader()->draw();
        }
    }
    void ShellEvent(const char* name)
    {
        // The event travels as the hash of its name in the message's first integer; the cast keeps
        // the bits. Handing it straight to the layer means that no button has to be on screen.
        KaGuiMessage m(KaGuiMessage::kEventToListeners, 0);
        m.AddInt(static_cast<std::int32_t>(RyHashString(name)));
        m_Shell.GetLayer()->OnGuiEvent(m);
    }

    // Holds pointers to the states below. Being declared first it is destroyed last, and TearDown
    // has left the current state by then.
    KaFsm m_Fsm;
    KaFsmStateBoot m_Boot;
    KaFsmStateShell m_Shell;
    KaFsmStateCredits m_Credits;
    KaFsmStateTutorial m_Tutorial;
};
} // namespace

TEST_F(FrontEndTest, EachSplashStaysMoreThanThreeSecondsThenTheTitleMenu)
{
    Enter("Boot");
    KaFsmBootLayer* layer = m_Boot.GetLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetSplash(0), nullptr);
    ASSERT_NE(layer->GetSplash(1), nullptr);
    EXPECT_TRUE(layer->GetSplash(0)->isVisible());
    EXPECT_FALSE(layer->GetSplash(1)->isVisible());
    // Three steps of 1.0 add up to 3.0 without rounding, so the limit itself is hit and the
    // comparison must be a strict one.
    for (int i = 0; i < 3; ++i)
        layer->update(1.0f);
    EXPECT_EQ(layer->GetStep(), 0) << "exactly 3 s is not more than 3 s";
    layer->update(0.01f);
    EXPECT_EQ(layer->GetStep(), 1);
    EXPECT_FALSE(layer->GetSplash(0)->isVisible());
    EXPECT_TRUE(layer->GetSplash(1)->isVisible());
    m_Boot.Update(0.0f);
    EXPECT_EQ(Requested(), 0u);
    layer->update(3.01f);
    EXPECT_EQ(layer->GetStep(), KaFsmBootLayer::kStepDone);
    m_Boot.Update(0.0f);
    EXPECT_EQ(Requested(), RyHashString("Shell"));
}

TEST_F(FrontEndTest, TapsSkipTheSplashesAndACancelledTouchCounts)
{
    Enter("Boot");
    KaFsmBootLayer* layer = m_Boot.GetLayer();
    // The beginning and the moving of a touch must not skip anything; only its end or its
    // cancelling does. The touch lists are empty, so no position is needed for a tap.
    layer->touchesBegan({});
    layer->touchesMoved({});
    layer->update(0.01f);
    EXPECT_EQ(layer->GetStep(), 0);
    layer->touchesEnded({});
    layer->update(0.01f);
    EXPECT_EQ(layer->GetStep(), 1);
    // A second update without a new touch shows that the tap was used up by the first.
    layer->update(0.01f);
    EXPECT_EQ(layer->GetStep(), 1) << "one tap skips one splash";
    layer->touchesCancelled({});
    layer->update(0.01f);
    EXPECT_EQ(layer->GetStep(), KaFsmBootLayer::kStepDone);
    // Leaving drops the layer.
    m_Fsm.ChangeState(RyHashString("Tutorial"));
    EXPECT_EQ(m_Boot.GetLayer(), nullptr);
}

TEST_F(FrontEndTest, TheTutorialPictureFillsTheWindowAndATapLeaves)
{
    Enter("Tutorial");
    KaFsmTutorialLayer* layer = m_Tutorial.GetLayer();
    ASSERT_NE(layer, nullptr);
    KaSprite* picture = layer->GetPicture();
    ASSERT_NE(picture, nullptr);
    const eng::Size win = eng::Director::instance().getWinSize();
    // Scale times content size is the size on screen. Width and height are checked apart, so the
    // picture may be stretched to fit.
    EXPECT_FLOAT_EQ(picture->getScaleX() * picture->getContentSize().width, win.width);
    EXPECT_FLOAT_EQ(picture->getScaleY() * picture->getContentSize().height, win.height);
    EXPECT_FLOAT_EQ(picture->getPositionX(), win.width / 2);
    // A long wait shows that this screen has no timer, unlike the splashes.
    layer->update(100.0f);
    m_Tutorial.Update(0.0f);
    EXPECT_EQ(Requested(), 0u) << "only a tap leaves";
    layer->touchesEnded({});
    layer->update(0.01f);
    m_Tutorial.Update(0.0f);
    EXPECT_EQ(Requested(), RyHashString("Shell"));
}

TEST_F(FrontEndTest, TheCreditsRollMovesAndStopsAndATapLeaves)
{
    Enter("Credits");
    KaFsmCreditsLayer* layer = m_Credits.GetLayer();
    ASSERT_NE(layer, nullptr);
    KaGuiScrollText* roll = layer->GetScrollText();
    ASSERT_NE(roll, nullptr);
    // Only a lower bound, so the text can be edited without touching the test as long as it stays
    // longer than 60 lines.
    EXPECT_GT(roll->GetLineCount(), 60);
    EXPECT_FLOAT_EQ(roll->GetScrollSpeed(), 50.0f);
    layer->update(1.0f);
    EXPECT_FLOAT_EQ(roll->GetScrollPosition(), 50.0f);
    // At 50 units a second these 200 seconds would carry the roll 10000 units, which is meant to
    // be well past its end.
    for (int i = 0; i < 200; ++i)
        layer->update(1.0f);
    const float end = roll->GetScrollPosition();
    layer->update(1.0f);
    EXPECT_FLOAT_EQ(roll->GetScrollPosition(), end) << "the roll stops at its end";
    m_Credits.Update(0.0f);
    EXPECT_EQ(Requested(), 0u);
    layer->touchesEnded({});
    layer->update(0.01f);
    m_Credits.Update(0.0f);
    EXPECT_EQ(Requested(), RyHashString("Shell"));
}

TEST_F(FrontEndTest, TheTitleMenuLeadsWhereItsChoiceSays)
{
    struct Case
    {
        const char* event;
        bool viaMore;
        const char* target;
    };
    for (const Case c : {Case{"PlayOfflineButtonPressed", false, "SetupOfflineGame"},
                         Case{"PlayOnlineButtonPressed", false, "SetupOnlineGame"},
                         Case{"TutorialButtonPressed", false, "Tutorial"},
                         Case{"CreditsButtonPressed", true, "Credits"}})
    {
        // Entering the state again while it is current drops the old layer and makes a new one, so
        // each case starts from the fade-in.
        Enter("Shell");
        // 25 frames of 0.05 s are 1.25 s, enough for the fade-in and for the main page to take
        // events.
        ShellFrames(25);
        if (c.viaMore)
        {
            ShellEvent("MoreButtonPressed");
            ShellFrames(12);
        }
        ShellEvent(c.event);
        // Five frames are 0.25 s, about half of the fade to black; the ten that follow bring it to
        // 0.75 s, past its end.
        ShellFrames(5);
        m_Shell.Update(0.0f);
        EXPECT_EQ(Requested(), 0u) << c.event << ": still fading";
        ShellFrames(10);
        m_Shell.Update(0.0f);
        EXPECT_EQ(Requested(), RyHashString(c.target)) << c.event;
        // Clears the request, or the next case's check for zero could see this one's target.
        m_Fsm.SetPendingId(0);
    }
}

TEST_F(FrontEndTest, AReloadMakesAFreshTitleMenu)
{
    Enter("Shell");
    KaFsmShellLayer* first = m_Shell.GetLayer();
    // Keeps the old layer's memory in use, so the new layer cannot get the same address and make
    // the comparison below meaningless.
    first->retain();
    m_Fsm.ChangeState(RyHashString("Shell"));
    // The old layer goes at once with the change; the new one comes only with the state's next
    // update.
    EXPECT_EQ(m_Shell.GetLayer(), nullptr);
    m_Shell.Update(0.0f);
    ASSERT_NE(m_Shell.GetLayer(), nullptr);
    EXPECT_NE(m_Shell.GetLayer(), first);
    EXPECT_EQ(m_Shell.GetLayer()->GetPage(), KaFsmShellLayer::kPageFadeIn);
    first->release();
}
