// Fan-out of the text, mouse, touch and keypad devices.
#include <gtest/gtest.h>

#include <string>

#include "KaInputKeypad.h"
#include "KaInputMouse.h"
#include "KaInputTouch.h"
#include "KaInputVirtualKeyboard.h"
#include "Touch.h"

namespace
{
// Checks how the text, mouse, touch and keypad devices pass events on to their listeners. Each
// test creates the device singleton, registers recorders, calls the device as the engine or OIS
// would, and compares what was recorded. The recorders are locals, so the device is deleted while
// they are still alive.
struct TextRecorder : KaInputVirtualKeyboard::Listener
{
    std::string text;
    int deletes = 0;
    void OnCharacter(char c) override { text += c; }
    void OnDeleteBackward() override { ++deletes; }
};

struct MouseRecorder : KaInputMouse::Listener
{
    int moves = 0, buttons = 0, wheel = 0;
    // The comma expression counts first and then returns true. Presses and releases share one
    // counter, since neither is expected to arrive.
    bool OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) override { return ++buttons, true; }
    bool OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return ++buttons, true; }
    bool OnMouseMoved(const OIS::MouseEvent& e) override
    {
        wheel += e.state.Z.rel;
        return ++moves, true;
    }
};

// An owner whose handlers have their own names, bound through the adapter.
struct TouchOwner
{
    std::string log;
    // Logs a letter and the size of the touch list, so two fingers going down give "d2".
    bool Down(RyList* t) { return log += "d" + std::to_string(t->GetCount()), false; }
    bool Up(RyList* t) { return log += "u" + std::to_string(t->GetCount()), false; }
    bool Moved(RyList* t) { return log += "m" + std::to_string(t->GetCount()), false; }
};

// The keypad adapter is given only the owner and no member pointers, so these two method names
// have to match the ones it expects.
struct KeypadOwner
{
    int back = 0, menu = 0;
    bool OnKeyBackClicked() { return ++back, true; }
    bool OnKeyMenuClicked() { return ++menu, true; }
};
} // namespace

TEST(InputDevicesTest, TextReachesEveryListenerByteByByteUpToTheZero)
{
    KaInputVirtualKeyboard::CreateInstance();
    TextRecorder a, b;
    g_pKaInputVirtualKeyboard->AddListener(&a);
    g_pKaInputVirtualKeyboard->AddListener(&b);
    g_pKaInputVirtualKeyboard->insertText("ab", 7); // the length is not what counts
    // One accented letter in UTF-8 is two bytes, and OnCharacter takes a single char, so it
    // arrives as two calls.
    g_pKaInputVirtualKeyboard->insertText("\xc3\xa9", 2);
    g_pKaInputVirtualKeyboard->deleteBackward();
    EXPECT_EQ(a.text, "ab\xc3\xa9");
    EXPECT_EQ(b.text, "ab\xc3\xa9");
    EXPECT_EQ(a.deletes, 1);
    KaInputVirtualKeyboard::DeleteInstance();
}

TEST(InputDevicesTest, MouseMovementAndWheelReachListenersButButtonsDoNot)
{
    KaInputMouse::CreateInstance();
    MouseRecorder r;
    g_pKaInputMouse->AddListener(&r);
    OIS::MouseState s;
    s.Z.rel = 120;
    EXPECT_TRUE(g_pKaInputMouse->mouseMoved(OIS::MouseEvent(nullptr, s)));
    // The device answers true for buttons although it calls no listener; the recorder's button
    // count stays 0.
    EXPECT_TRUE(g_pKaInputMouse->mousePressed(OIS::MouseEvent(nullptr, s), OIS::MB_Left));
    EXPECT_TRUE(g_pKaInputMouse->mouseReleased(OIS::MouseEvent(nullptr, s), OIS::MB_Left));
    EXPECT_EQ(r.moves, 1);
    EXPECT_EQ(r.wheel, 120);
    EXPECT_EQ(r.buttons, 0);
    KaInputMouse::DeleteInstance();
}

TEST(InputDevicesTest, TouchListKeepsTheEngineOrderAndACancelEndsTheTouch)
{
    KaInputTouch::CreateInstance();
    ASSERT_NE(g_pKaInputTouch, nullptr);
    TouchOwner owner;
    KaInputTouchListener<TouchOwner> adapter;
    // Binds three freely named methods, so TouchOwner needs no listener base class.
    adapter.SetOwner(&owner, &TouchOwner::Down, &TouchOwner::Up, &TouchOwner::Moved);
    g_pKaInputTouch->AddListener(&adapter);
    eng::Touch t0, t1;
    t0.begin(0, eng::Vec2(1, 2));
    t1.begin(1, eng::Vec2(3, 4));
    g_pKaInputTouch->touchesBegan({&t0, &t1});
    // The list holds the engine's own Touch pointers, first one in front.
    EXPECT_EQ(g_pKaInputTouch->GetTouchList()->FrontItem(), &t0);
    // The list is rebuilt for each event: after two touches began, a move of one leaves a count of
    // 1, not 3.
    g_pKaInputTouch->touchesMoved({&t1});
    EXPECT_EQ(g_pKaInputTouch->GetTouchList()->GetCount(), 1);
    // Cancelled touches go through the Up handler, which is why the log ends in "u2".
    g_pKaInputTouch->touchesCancelled({&t0, &t1});
    EXPECT_EQ(owner.log, "d2m1u2");
    KaInputTouch::DeleteInstance();
    EXPECT_EQ(g_pKaInputTouch, nullptr);
}

TEST(InputDevicesTest, KeypadBackAndMenuReachTheirOwnOperations)
{
    KaInputKeypad::CreateInstance();
    KeypadOwner owner;
    KaInputKeypadListener<KeypadOwner> adapter;
    adapter.SetOwner(&owner);
    g_pKaInputKeypad->AddListener(&adapter);
    // Two backs against one menu, so swapped handlers would show in the counts.
    g_pKaInputKeypad->keyBackClicked();
    g_pKaInputKeypad->keyBackClicked();
    g_pKaInputKeypad->keyMenuClicked();
    EXPECT_EQ(owner.back, 2);
    EXPECT_EQ(owner.menu, 1);
    KaInputKeypad::DeleteInstance();
}
