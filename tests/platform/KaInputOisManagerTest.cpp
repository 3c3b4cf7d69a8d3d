// The input library manager: census, the joystick printer, and the devices the root scene binds.
#include <gtest/gtest.h>

#include <string>

#include "Input.h"
#include "KaInputKeyboard.h"
#include "KaInputOisManager.h"
#include "KaInputSdlEvents.h"

namespace
{
// Checks the input library manager in two ways. The joystick printer is called directly with
// hand-made axis states, and its output is captured. Then the manager is started without a window,
// and key events pushed into the engine's queue are followed through the OIS keyboard device into
// KaInputKeyboard and a counting listener.
struct Counter : KaInputKeyboard::Listener
{
    int presses = 0, releases = 0;
    void OnKeyPressed(OIS::KeyCode) override { ++presses; }
    void OnKeyReleased(OIS::KeyCode) override { ++releases; }
};
} // namespace

TEST(InputOisManagerTest, JoystickAxisPrintsOnlyBeyondTheDeadZone)
{
    OIS::JoyStickState state;
    // Two axes, so that the axis index 1 passed below exists.
    state.mAxes.resize(2);
    KaInputOisManager::EventHandler& handler = KaInputOisManager::GetEventHandler();
    struct Case
    {
        int value;
        bool printed;
    };
    // The limit applies to both signs: 2500 and -2500 stay silent, 3000 and -3000 print.
    for (const Case c : {Case{2000, false}, Case{2500, false}, Case{3000, true}, Case{-3000, true}, Case{-2500, false}})
    {
        state.mAxes[1].abs = c.value;
        testing::internal::CaptureStdout();
        // The handler returns true whether or not it prints.
        EXPECT_TRUE(handler.axisMoved(OIS::JoyStickEvent(nullptr, state), 1));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(!out.empty(), c.printed) << c.value << ": " << out;
        if (c.printed)
        {
            EXPECT_NE(out.find(". Axis # 1 Value: " + std::to_string(c.value)), std::string::npos) << out;
        }
    }
}

TEST(InputOisManagerTest, StartsWithoutAWindowAndBindsKeyboardAndMouseAsTheRootSceneDoes)
{
    // Events left over from earlier tests in the same process would be counted here, so the queues
    // are emptied first.
    eng::InputQueue::instance().clear();
    KaInputSdlEvents::Clear();
    KaInputOisManager::CreateInstance();
    testing::internal::CaptureStdout();
    g_pKaInputOisManager->Start();
    const std::string census = testing::internal::GetCapturedStdout();
    // rfind with position 0 tests for a prefix: the version must open the output.
    EXPECT_EQ(census.rfind("OIS Version: 1.3", 0), 0u) << census;
    ASSERT_NE(g_pKaInputOisManager->GetKeyboard(), nullptr);
    ASSERT_NE(g_pKaInputOisManager->GetMouse(), nullptr);
    EXPECT_EQ(g_pKaInputOisManager->GetJoystick(0), nullptr);

    KaInputKeyboard::CreateInstance();
    OIS::Keyboard* device = g_pKaInputOisManager->GetKeyboard();
    device->setEventCallback(g_pKaInputKeyboard);
    Counter counter;
    g_pKaInputKeyboard->AddListener(&counter);
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::KeyDown;
    e.scancode = SDL_SCANCODE_SPACE;
    eng::InputQueue::instance().push(e);
    // The same event object is pushed again with the scancode unchanged, giving a press and
    // release of one key.
    e.kind = eng::InputEvent::Kind::KeyUp;
    eng::InputQueue::instance().push(e);
    // Queued events reach the callback when the device is polled; this one call delivers both.
    device->capture();
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);
    // Deleted while the device is still alive, so a callback pointer left in the device would
    // dangle.
    KaInputKeyboard::DeleteInstance();
    EXPECT_EQ(device->getEventCallback(), nullptr) << "a deleted keyboard is no longer called";
    KaInputOisManager::DeleteInstance();
}
