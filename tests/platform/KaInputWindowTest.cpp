// Real X events on the game window (xdotool through XTEST, after focusing the window) reach the
// game's keyboard, text, mouse wheel, touch and gesture devices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Director.h"
#include "KaInputGesture.h"
#include "KaInputKeyboard.h"
#include "KaInputMouse.h"
#include "KaInputOisManager.h"
#include "KaInputSdlEvents.h"
#include "KaInputTouch.h"
#include "KaInputVirtualKeyboard.h"
#include "View.h"
#include "VorstalE2e.h"
#include "../support/NeededTool.h"

namespace
{
struct Keys : KaInputKeyboard::Listener
{
    std::string log;
    void OnKeyPressed(OIS::KeyCode k) override { log += "+" + std::to_string(k); }
    void OnKeyReleased(OIS::KeyCode k) override { log += "-" + std::to_string(k); }
};
struct Text : KaInputVirtualKeyboard::Listener
{
    std::string text;
    void OnCharacter(char c) override { text += c; }
};
struct Wheel : KaInputMouse::Listener
{
    int wheel = 0;
    bool OnMouseMoved(const OIS::MouseEvent& e) override { return wheel += e.state.Z.rel, false; }
};
struct Gestures : KaInputGesture::Listener
{
    std::string log;
    bool OnGestureBegan(KaGesture* g) override { return log += "b" + std::to_string(g->iKind), false; }
    bool OnGestureMoved(KaGesture*) override { return log += "m", false; }
    bool OnGestureEnded(KaGesture*) override { return log += "e", false; }
};

// A display of the test's own while it runs: the windows other tests open at the same time take
// none of its input, and its keys and clicks reach no one else's display. Afterwards the video
// subsystem is shut and DISPLAY is the shared one again.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        const char* shared = std::getenv("DISPLAY");
        m_bHadShared = shared != nullptr;
        m_Shared = m_bHadShared ? shared : "";
        // A window this process opened already would stay on the shared display.
        m_bOwn = SDL_WasInit(SDL_INIT_VIDEO) == 0 && m_Display.Start();
        if (m_bOwn)
            setenv("DISPLAY", m_Display.Name().c_str(), 1);
    }
    ~OwnDisplay()
    {
        if (!m_bOwn)
            return;
        eng::View::instance().close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (m_bHadShared)
            setenv("DISPLAY", m_Shared.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    bool Own() const { return m_bOwn; }

private:
    e2e::PrivateDisplay m_Display;
    bool m_bOwn = false;
    bool m_bHadShared = false;
    std::string m_Shared;
};

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Reads SDL's events and lets the game's devices capture them until done, or false after the
// seconds (times the build's patience).
template <class Done> bool Pump(Done done, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(seconds * e2e::Patience() * 1000.0));
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        eng::Director::instance().pollEvents();
        g_pKaInputOisManager->GetKeyboard()->capture();
        g_pKaInputOisManager->GetMouse()->capture();
    }
    return true;
}
} // namespace

TEST(InputWindowTest, RealKeysTextWheelAndDragReachTheGameDevices)
{
    if (!e2e::MissingTool().empty())
        VORSTAL_NEEDS(e2e::MissingTool());
    const OwnDisplay display;
    ASSERT_TRUE(display.Own()) << "no X server of its own started: no input goes to a shared display";
    eng::View& view = eng::View::instance();
    // A small window in the corner, away from the centred windows other tests may open, and
    // raised and focused before every action.
    view.setFrameSize(160, 120);
    ASSERT_TRUE(view.open());
    SDL_SetWindowPosition(view.sdlWindow(), 0, 0);
    const std::string id = std::to_string(view.getNativeWindowId());
    ASSERT_NE(id, "0");
    const std::string focus = "xdotool windowraise " + id + " windowfocus --sync " + id + " ";
    eng::InputQueue::instance().clear();
    KaInputSdlEvents::Clear();

    KaInputOisManager::CreateInstance();
    testing::internal::CaptureStdout();
    g_pKaInputOisManager->Start();
    testing::internal::GetCapturedStdout();
    KaInputKeyboard::CreateInstance();
    KaInputMouse::CreateInstance();
    g_pKaInputOisManager->GetKeyboard()->setEventCallback(g_pKaInputKeyboard);
    g_pKaInputOisManager->GetMouse()->setEventCallback(g_pKaInputMouse);
    KaInputVirtualKeyboard::CreateInstance();
    KaInputTouch::CreateInstance();
    KaInputGesture::CreateInstance();
    eng::TouchDispatcher::instance().addDelegate(g_pKaInputTouch);
    Keys keys;
    Text text;
    Wheel wheel;
    Gestures gestures;
    g_pKaInputKeyboard->AddListener(&keys);
    g_pKaInputVirtualKeyboard->AddListener(&text);
    g_pKaInputMouse->AddListener(&wheel);
    g_pKaInputGesture->AddListener(&gestures);

    // Mapped and focused: SDL has taken the focus event.
    ASSERT_TRUE(Shell(focus));
    ASSERT_TRUE(Pump([&] { return SDL_GetKeyboardFocus() == view.sdlWindow(); })) << "the window never had the focus";

    const std::string a = std::to_string(OIS::KC_A);
    ASSERT_TRUE(Shell(focus + "key a"));
    Pump([&] { return keys.log.size() >= 2 * a.size() + 2; });
    EXPECT_EQ(keys.log, "+" + a + "-" + a);

    ASSERT_TRUE(g_pKaInputVirtualKeyboard->attachWithIME());
    ASSERT_TRUE(Shell(focus + "type --delay 20 hi"));
    Pump([&] { return text.text.size() >= 2; });
    EXPECT_EQ(text.text, "hi");
    g_pKaInputVirtualKeyboard->detachWithIME();

    ASSERT_TRUE(Shell(focus + "mousemove --window " + id + " 30 30"));
    ASSERT_TRUE(Pump([&] { return SDL_GetMouseFocus() == view.sdlWindow(); })) << "the pointer never entered";
    ASSERT_TRUE(Shell(focus + "click 4"));
    Pump([&] { return wheel.wheel != 0; });
    EXPECT_EQ(wheel.wheel, 120) << "one notch away from the user";

    ASSERT_TRUE(Shell(focus + "mousemove --window " + id + " 20 20 mousedown 1 mousemove --window " + id +
                      " 40 30 mousemove --window " + id + " 60 40 mouseup 1"));
    Pump([&] { return !gestures.log.empty() && gestures.log.back() == 'e'; });
    ASSERT_FALSE(gestures.log.empty());
    EXPECT_EQ(gestures.log.substr(0, 3), "b2m");
    EXPECT_EQ(gestures.log.back(), 'e');

    g_pKaInputGesture->RemoveListener(&gestures);
    eng::TouchDispatcher::instance().removeDelegate(g_pKaInputTouch);
    KaInputGesture::DeleteInstance();
    KaInputTouch::DeleteInstance();
    KaInputVirtualKeyboard::DeleteInstance();
    KaInputMouse::DeleteInstance();
    KaInputKeyboard::DeleteInstance();
    KaInputOisManager::DeleteInstance();
    view.close();
}
