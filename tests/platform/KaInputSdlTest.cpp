// The window's SDL events reaching the game as the input library's keys and mouse events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Input.h"
#include "KaInputSdlEvents.h"
#include "KaInputSdlKeyboard.h"
#include "KaInputSdlMouse.h"

namespace
{
// Feeds hand-made events to the SDL keyboard and mouse devices and checks what their listeners
// hear, with no window opened. Key and Mouse build eng::InputEvent records, a test pushes them
// into the eng::InputQueue singleton, and capture() on a device turns them into callbacks. KeyLog
// and MouseLog store each callback as a string, so content and order are checked in one vector
// comparison. The queue and the state behind KaInputSdlEvents outlive a test, so the fixture
// clears both first. The key map test uses neither and needs no fixture.
struct KeyLog : OIS::KeyListener
{
    std::vector<std::string> events;
    // push_back returns void, so the comma operator is what lets one expression record the event
    // and still return true.
    bool keyPressed(const OIS::KeyEvent& e) override { return events.push_back("+" + std::to_string(e.key)), true; }
    bool keyReleased(const OIS::KeyEvent& e) override { return events.push_back("-" + std::to_string(e.key)), true; }
};

struct MouseLog : OIS::MouseListener
{
    std::vector<std::string> events;
    bool mouseMoved(const OIS::MouseEvent& e) override
    {
        const OIS::MouseState& s = e.state;
        // abs is the cursor position, while rel holds what has built up since the last report; Z
        // carries the wheel.
        events.push_back("move " + std::to_string(s.X.abs) + "," + std::to_string(s.Y.abs) + " rel " +
                         std::to_string(s.X.rel) + "," + std::to_string(s.Y.rel) + " wheel " + std::to_string(s.Z.rel));
        return true;
    }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID id) override
    {
        return events.push_back("down " + std::to_string(id)), true;
    }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID id) override
    {
        return events.push_back("up " + std::to_string(id)), true;
    }
};

eng::InputEvent Key(bool down, SDL_Scancode sc, SDL_Keycode kc = SDLK_UNKNOWN)
{
    eng::InputEvent e;
    e.kind = down ? eng::InputEvent::Kind::KeyDown : eng::InputEvent::Kind::KeyUp;
    e.scancode = sc;
    e.keycode = kc;
    return e;
}

// x and y are the cursor position, dx and dy the step that led there, and wheel counts notches.
// button takes SDL's own numbering, which differs from the ids the listener receives.
eng::InputEvent Mouse(eng::InputEvent::Kind kind, int x, int y, int dx = 0, int dy = 0, int wheel = 0, int button = 0)
{
    eng::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    e.wheelY = wheel;
    e.button = static_cast<uint8_t>(button);
    return e;
}

class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Events left over by an earlier test would otherwise appear in this test's log.
        eng::InputQueue::instance().clear();
        KaInputSdlEvents::Clear();
    }
};
} // namespace

TEST(SdlKeyMapTest, ScancodesMapToTheLibrarysKeyCodesAndBack)
{
    struct Case
    {
        SDL_Scancode sc;
        OIS::KeyCode key;
    };
    // Holds pairs that are easy to confuse, such as Return and keypad Enter, or keypad plus and
    // the equals key, which must keep separate codes.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, OIS::KC_ESCAPE}, {SDL_SCANCODE_A, OIS::KC_A},
        {SDL_SCANCODE_Z, OIS::KC_Z},           {SDL_SCANCODE_1, OIS::KC_1},
        {SDL_SCANCODE_0, OIS::KC_0},           {SDL_SCANCODE_RETURN, OIS::KC_RETURN},
        {SDL_SCANCODE_KP_ENTER, OIS::KC_NUMPADENTER}, {SDL_SCANCODE_SPACE, OIS::KC_SPACE},
        {SDL_SCANCODE_F1, OIS::KC_F1},         {SDL_SCANCODE_F12, OIS::KC_F12},
        {SDL_SCANCODE_LEFT, OIS::KC_LEFT},     {SDL_SCANCODE_RIGHT, OIS::KC_RIGHT},
        {SDL_SCANCODE_UP, OIS::KC_UP},         {SDL_SCANCODE_DOWN, OIS::KC_DOWN},
        {SDL_SCANCODE_KP_PLUS, OIS::KC_ADD},   {SDL_SCANCODE_KP_MINUS, OIS::KC_SUBTRACT},
        {SDL_SCANCODE_EQUALS, OIS::KC_EQUALS}, {SDL_SCANCODE_MINUS, OIS::KC_MINUS},
        {SDL_SCANCODE_LSHIFT, OIS::KC_LSHIFT}, {SDL_SCANCODE_RCTRL, OIS::KC_RCONTROL},
        {SDL_SCANCODE_RALT, OIS::KC_RMENU},    {SDL_SCANCODE_PRINTSCREEN, OIS::KC_SYSRQ},
        {SDL_SCANCODE_DELETE, OIS::KC_DELETE}, {SDL_SCANCODE_GRAVE, OIS::KC_GRAVE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KaInputSdlEvents::ToKeyCode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(KaInputSdlEvents::ToScancode(c.key), c.sc) << SDL_GetScancodeName(c.sc);
    }
    EXPECT_EQ(KaInputSdlEvents::ToKeyCode(SDL_SCANCODE_UNKNOWN), OIS::KC_UNASSIGNED);
    // No two scancodes share a key code, so a release always matches its press.
    for (int a = 0; a < SDL_NUM_SCANCODES; ++a)
    {
        const OIS::KeyCode k = KaInputSdlEvents::ToKeyCode(static_cast<SDL_Scancode>(a));
        if (k != OIS::KC_UNASSIGNED)
        {
            // ToScancode gives one scancode per key. If two scancodes shared a key, at least one
            // of them would fail this round trip.
            EXPECT_EQ(KaInputSdlEvents::ToScancode(k), a) << SDL_GetScancodeName(static_cast<SDL_Scancode>(a));
        }
    }
}

TEST_F(SdlInputTest, KeyboardCaptureDeliversPressesAndReleasesOnceEach)
{
    KaInputSdlKeyboard keyboard(nullptr);
    KeyLog log;
    keyboard.setEventCallback(&log);
    auto& q = eng::InputQueue::instance();
    q.push(Key(true, SDL_SCANCODE_A, SDLK_a));
    q.push(Key(true, SDL_SCANCODE_A, SDLK_a)); // a second press without a release is a repeat
    q.push(Key(true, SDL_SCANCODE_UNKNOWN));  // no library key: dropped
    // Three queued events give one callback here: the first A is reported, the second is a repeat,
    // and the unknown key is dropped.
    keyboard.capture();
    EXPECT_TRUE(keyboard.isKeyDown(OIS::KC_A));
    // The release goes into a second capture so that isKeyDown can be seen in both states.
    q.push(Key(false, SDL_SCANCODE_A, SDLK_a));
    keyboard.capture();
    EXPECT_FALSE(keyboard.isKeyDown(OIS::KC_A));
    const std::string a = std::to_string(OIS::KC_A);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+" + a, "-" + a}));
}

TEST_F(SdlInputTest, MouseCaptureSumsMotionAndWheelAndKeepsClicksInOrder)
{
    KaInputSdlKeyboard keyboard(nullptr); // captures first, as the frame does
    KaInputSdlMouse mouse(nullptr);
    MouseLog log;
    mouse.setEventCallback(&log);
    auto& q = eng::InputQueue::instance();
    using K = eng::InputEvent::Kind;
    // The two motions merge into one report: 3 + 2 = 5 and 4 + 5 = 9 for the steps, with the later
    // position 12,25.
    q.push(Mouse(K::MouseMotion, 10, 20, 3, 4));
    q.push(Mouse(K::MouseMotion, 12, 25, 2, 5));
    // A button event ends the merging. The motion gathered so far must be reported before the
    // click, or the click would seem to happen at the old position.
    q.push(Mouse(K::MouseDown, 12, 25, 0, 0, 0, SDL_BUTTON_LEFT));
    // Each notch counts as 120, so two of them give 240, reported with rel 0,0 because the cursor
    // did not move in between.
    q.push(Mouse(K::Wheel, 12, 25, 0, 0, 1));
    q.push(Mouse(K::Wheel, 12, 25, 0, 0, 1));
    q.push(Mouse(K::MouseUp, 12, 25, 0, 0, 0, SDL_BUTTON_RIGHT));
    // The mouse events are already queued when the keyboard captures, so this also shows that the
    // keyboard's capture does not lose them.
    keyboard.capture();
    mouse.capture();
    // SDL numbers the left button 1 and the right 3; the listener gets 0 and 1.
    EXPECT_EQ(log.events, (std::vector<std::string>{"move 12,25 rel 5,9 wheel 0", "down 0", "move 12,25 rel 0,0 wheel 240",
                                                     "up 1"}));
    log.events.clear();
    mouse.capture();
    EXPECT_TRUE(log.events.empty()) << "no motion, no move event";
}
