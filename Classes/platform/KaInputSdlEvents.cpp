// The window's keyboard and mouse events, taken from the platform layer's queue once per
// capture and split for the keyboard and mouse devices; SDL scancodes to input-library keys.
#include "KaInputSdlEvents.h"

#include <SDL_keycode.h>

namespace
{
// Sorts the platform layer's single event queue into one list per device, so that the keyboard and
// the mouse can each be captured on their own. Either device's capture calls Pull, which takes the
// queue for both; what belongs to the other device waits in its list until that device takes it.
// The two lists are shared static state with no locking, so their callers have to be on one
// thread. The key table serves the lookups in both directions and does not depend on the lists.
std::vector<eng::InputEvent> s_Keys;
std::vector<eng::InputEvent> s_Mouse;

// Once the list is full the front entry goes before the new one is added, so the size never
// exceeds kCapacity: with 4096 events pending, the next one pushes out the oldest. Erasing the
// front shifts all the others, a cost paid only when a list has been left untaken that long.
void Append(std::vector<eng::InputEvent>& list, const eng::InputEvent& e)
{
    if (list.size() >= KaInputSdlEvents::kCapacity)
        list.erase(list.begin());
    list.push_back(e);
}

// One row of the two-way key table. Both lookups return the first matching row, so a scancode or
// key code entered twice would have its later row ignored in that direction.
struct KeyPair
{
    SDL_Scancode eScancode;
    OIS::KeyCode eKey;
};

// USB scancodes (SDL) to the input library's set-1 key codes.
const KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, OIS::KC_ESCAPE},
    {SDL_SCANCODE_1, OIS::KC_1}, {SDL_SCANCODE_2, OIS::KC_2}, {SDL_SCANCODE_3, OIS::KC_3},
    {SDL_SCANCODE_4, OIS::KC_4}, {SDL_SCANCODE_5, OIS::KC_5}, {SDL_SCANCODE_6, OIS::KC_6},
    {SDL_SCANCODE_7, OIS::KC_7}, {SDL_SCANCODE_8, OIS::KC_8}, {SDL_SCANCODE_9, OIS::KC_9},
    {SDL_SCANCODE_0, OIS::KC_0},
    {SDL_SCANCODE_MINUS, OIS::KC_MINUS}, {SDL_SCANCODE_EQUALS, OIS::KC_EQUALS},
    {SDL_SCANCODE_BACKSPACE, OIS::KC_BACK}, {SDL_SCANCODE_TAB, OIS::KC_TAB},
    {SDL_SCANCODE_Q, OIS::KC_Q}, {SDL_SCANCODE_W, OIS::KC_W}, {SDL_SCANCODE_E, OIS::KC_E},
    {SDL_SCANCODE_R, OIS::KC_R}, {SDL_SCANCODE_T, OIS::KC_T}, {SDL_SCANCODE_Y, OIS::KC_Y},
    {SDL_SCANCODE_U, OIS::KC_U}, {SDL_SCANCODE_I, OIS::KC_I}, {SDL_SCANCODE_O, OIS::KC_O},
    {SDL_SCANCODE_P, OIS::KC_P},
    {SDL_SCANCODE_LEFTBRACKET, OIS::KC_LBRACKET}, {SDL_SCANCODE_RIGHTBRACKET, OIS::KC_RBRACKET},
    {SDL_SCANCODE_RETURN, OIS::KC_RETURN}, {SDL_SCANCODE_LCTRL, OIS::KC_LCONTROL},
    {SDL_SCANCODE_A, OIS::KC_A}, {SDL_SCANCODE_S, OIS::KC_S}, {SDL_SCANCODE_D, OIS::KC_D},
    {SDL_SCANCODE_F, OIS::KC_F}, {SDL_SCANCODE_G, OIS::KC_G}, {SDL_SCANCODE_H, OIS::KC_H},
    {SDL_SCANCODE_J, OIS::KC_J}, {SDL_SCANCODE_K, OIS::KC_K}, {SDL_SCANCODE_L, OIS::KC_L},
    {SDL_SCANCODE_SEMICOLON, OIS::KC_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, OIS::KC_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, OIS::KC_GRAVE}, {SDL_SCANCODE_LSHIFT, OIS::KC_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, OIS::KC_BACKSLASH},
    {SDL_SCANCODE_Z, OIS::KC_Z}, {SDL_SCANCODE_X, OIS::KC_X}, {SDL_SCANCODE_C, OIS::KC_C},
    {SDL_SCANCODE_V, OIS::KC_V}, {SDL_SCANCODE_B, OIS::KC_B}, {SDL_SCANCODE_N, OIS::KC_N},
    {SDL_SCANCODE_M, OIS::KC_M},
    {SDL_SCANCODE_COMMA, OIS::KC_COMMA}, {SDL_SCANCODE_PERIOD, OIS::KC_PERIOD},
    {SDL_SCANCODE_SLASH, OIS::KC_SLASH}, {SDL_SCANCODE_RSHIFT, OIS::KC_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, OIS::KC_MULTIPLY}, {SDL_SCANCODE_LALT, OIS::KC_LMENU},
    {SDL_SCANCODE_SPACE, OIS::KC_SPACE}, {SDL_SCANCODE_CAPSLOCK, OIS::KC_CAPITAL},
    {SDL_SCANCODE_F1, OIS::KC_F1}, {SDL_SCANCODE_F2, OIS::KC_F2}, {SDL_SCANCODE_F3, OIS::KC_F3},
    {SDL_SCANCODE_F4, OIS::KC_F4}, {SDL_SCANCODE_F5, OIS::KC_F5}, {SDL_SCANCODE_F6, OIS::KC_F6},
    {SDL_SCANCODE_F7, OIS::KC_F7}, {SDL_SCANCODE_F8, OIS::KC_F8}, {SDL_SCANCODE_F9, OIS::KC_F9},
    {SDL_SCANCODE_F10, OIS::KC_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, OIS::KC_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, OIS::KC_SCROLL},
    {SDL_SCANCODE_KP_7, OIS::KC_NUMPAD7}, {SDL_SCANCODE_KP_8, OIS::KC_NUMPAD8},
    {SDL_SCANCODE_KP_9, OIS::KC_NUMPAD9}, {SDL_SCANCODE_KP_MINUS, OIS::KC_SUBTRACT},
    {SDL_SCANCODE_KP_4, OIS::KC_NUMPAD4}, {SDL_SCANCODE_KP_5, OIS::KC_NUMPAD5},
    {SDL_SCANCODE_KP_6, OIS::KC_NUMPAD6}, {SDL_SCANCODE_KP_PLUS, OIS::KC_ADD},
    {SDL_SCANCODE_KP_1, OIS::KC_NUMPAD1}, {SDL_SCANCODE_KP_2, OIS::KC_NUMPAD2},
    {SDL_SCANCODE_KP_3, OIS::KC_NUMPAD3}, {SDL_SCANCODE_KP_0, OIS::KC_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, OIS::KC_DECIMAL}, {SDL_SCANCODE_NONUSBACKSLASH, OIS::KC_OEM_102},
    {SDL_SCANCODE_F11, OIS::KC_F11}, {SDL_SCANCODE_F12, OIS::KC_F12},
    {SDL_SCANCODE_F13, OIS::KC_F13}, {SDL_SCANCODE_F14, OIS::KC_F14}, {SDL_SCANCODE_F15, OIS::KC_F15},
    {SDL_SCANCODE_INTERNATIONAL2, OIS::KC_KANA}, {SDL_SCANCODE_INTERNATIONAL1, OIS::KC_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL4, OIS::KC_CONVERT}, {SDL_SCANCODE_INTERNATIONAL5, OIS::KC_NOCONVERT},
    {SDL_SCANCODE_INTERNATIONAL3, OIS::KC_YEN}, {SDL_SCANCODE_KP_EQUALS, OIS::KC_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV, OIS::KC_PREVTRACK}, {SDL_SCANCODE_STOP, OIS::KC_STOP},
    {SDL_SCANCODE_AUDIONEXT, OIS::KC_NEXTTRACK}, {SDL_SCANCODE_KP_ENTER, OIS::KC_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, OIS::KC_RCONTROL}, {SDL_SCANCODE_AUDIOMUTE, OIS::KC_MUTE},
    {SDL_SCANCODE_CALCULATOR, OIS::KC_CALCULATOR}, {SDL_SCANCODE_AUDIOPLAY, OIS::KC_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOSTOP, OIS::KC_MEDIASTOP}, {SDL_SCANCODE_VOLUMEDOWN, OIS::KC_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP, OIS::KC_VOLUMEUP}, {SDL_SCANCODE_AC_HOME, OIS::KC_WEBHOME},
    {SDL_SCANCODE_KP_COMMA, OIS::KC_NUMPADCOMMA}, {SDL_SCANCODE_KP_DIVIDE, OIS::KC_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, OIS::KC_SYSRQ}, {SDL_SCANCODE_RALT, OIS::KC_RMENU},
    {SDL_SCANCODE_PAUSE, OIS::KC_PAUSE}, {SDL_SCANCODE_HOME, OIS::KC_HOME},
    {SDL_SCANCODE_UP, OIS::KC_UP}, {SDL_SCANCODE_PAGEUP, OIS::KC_PGUP},
    {SDL_SCANCODE_LEFT, OIS::KC_LEFT}, {SDL_SCANCODE_RIGHT, OIS::KC_RIGHT},
    {SDL_SCANCODE_END, OIS::KC_END}, {SDL_SCANCODE_DOWN, OIS::KC_DOWN},
    {SDL_SCANCODE_PAGEDOWN, OIS::KC_PGDOWN}, {SDL_SCANCODE_INSERT, OIS::KC_INSERT},
    {SDL_SCANCODE_DELETE, OIS::KC_DELETE}, {SDL_SCANCODE_LGUI, OIS::KC_LWIN},
    {SDL_SCANCODE_RGUI, OIS::KC_RWIN}, {SDL_SCANCODE_APPLICATION, OIS::KC_APPS},
    {SDL_SCANCODE_POWER, OIS::KC_POWER}, {SDL_SCANCODE_SLEEP, OIS::KC_SLEEP},
    {SDL_SCANCODE_AC_SEARCH, OIS::KC_WEBSEARCH}, {SDL_SCANCODE_AC_BOOKMARKS, OIS::KC_WEBFAVORITES},
    {SDL_SCANCODE_AC_REFRESH, OIS::KC_WEBREFRESH}, {SDL_SCANCODE_AC_STOP, OIS::KC_WEBSTOP},
    {SDL_SCANCODE_AC_FORWARD, OIS::KC_WEBFORWARD}, {SDL_SCANCODE_AC_BACK, OIS::KC_WEBBACK},
    {SDL_SCANCODE_COMPUTER, OIS::KC_MYCOMPUTER}, {SDL_SCANCODE_MAIL, OIS::KC_MAIL},
    {SDL_SCANCODE_MEDIASELECT, OIS::KC_MEDIASELECT},
};
} // namespace

// The events are moved out of the queue, so one that is not stored here is lost to both devices;
// that is why a capture by one device must also store the other's events.
void KaInputSdlEvents::Pull()
{
    for (const eng::InputEvent& e : eng::InputQueue::instance().take())
    {
        switch (e.kind)
        {
        case eng::InputEvent::Kind::KeyDown:
        case eng::InputEvent::Kind::KeyUp:
            // Presses and releases share one list in arrival order. The keyboard recognises a
            // repeat as a press with no release since the last one, so separating them would break
            // that test.
            Append(s_Keys, e);
            break;
        case eng::InputEvent::Kind::MouseMotion:
        case eng::InputEvent::Kind::MouseDown:
        case eng::InputEvent::Kind::MouseUp:
        case eng::InputEvent::Kind::Wheel:
            // Motion, wheel and buttons stay in one sequence because the mouse has to report the
            // motion before a click ahead of that click.
            Append(s_Mouse, e);
            break;
        case eng::InputEvent::Kind::Text:
            break; // text reaches the text-input device through the platform layer
        }
    }
}

std::vector<eng::InputEvent> KaInputSdlEvents::TakeKeyEvents()
{
    std::vector<eng::InputEvent> out;
    // Swapping leaves the static list empty and hands the events over without copying them. The
    // caller then loops over its own vector, so a listener that captures again during the loop
    // cannot disturb the iteration.
    out.swap(s_Keys);
    return out;
}

std::vector<eng::InputEvent> KaInputSdlEvents::TakeMouseEvents()
{
    std::vector<eng::InputEvent> out;
    out.swap(s_Mouse);
    return out;
}

// Empties only the two lists: events still in the platform layer's queue arrive with the next
// Pull, and the key and button states held by the devices stay as they are.
void KaInputSdlEvents::Clear()
{
    s_Keys.clear();
    s_Mouse.clear();
}

// The keyboard's capture skips a key that comes back as KC_UNASSIGNED, so a physical key without a
// row in the table produces no key event, though its modifier bits are still taken over.
OIS::KeyCode KaInputSdlEvents::ToKeyCode(SDL_Scancode scancode)
{
    for (const KeyPair& p : kKeyTable)
        if (p.eScancode == scancode)
            return p.eKey;
    return OIS::KC_UNASSIGNED;
}

// The same table read backwards, used to name a key: the keyboard turns SDL_SCANCODE_UNKNOWN into
// an empty name.
SDL_Scancode KaInputSdlEvents::ToScancode(OIS::KeyCode key)
{
    for (const KeyPair& p : kKeyTable)
        if (p.eKey == key)
            return p.eScancode;
    return SDL_SCANCODE_UNKNOWN;
}

unsigned int KaInputSdlEvents::ToModifiers(unsigned int sdl)
{
    unsigned int m = 0;
    // Each SDL mask here covers the left and the right key, so either side sets the one library
    // bit. Left Shift with right Ctrl is 0x0001 | 0x0080 = 0x0081 in SDL and becomes 0x01 | 0x10 =
    // 0x11. Other bits, such as Caps Lock and Num Lock, are dropped.
    if (sdl & KMOD_SHIFT)
        m |= OIS::Keyboard::Shift;
    if (sdl & KMOD_CTRL)
        m |= OIS::Keyboard::Ctrl;
    if (sdl & KMOD_ALT)
        m |= OIS::Keyboard::Alt;
    return m;
}
