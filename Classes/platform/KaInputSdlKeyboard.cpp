// The input library's keyboard fed from the game window's SDL key events.
#include "KaInputSdlKeyboard.h"

#include <SDL_keyboard.h>

#include <cstring>

#include "KaInputSdlEvents.h"

KaInputSdlKeyboard::KaInputSdlKeyboard(OIS::InputManager* creator) : OIS::Keyboard("SDL", true, 0, creator) {}

bool KaInputSdlKeyboard::isKeyDown(OIS::KeyCode key) const
{
    return key >= 0 && key < 256 && m_abDown[key];
}

const std::string& KaInputSdlKeyboard::getAsString(OIS::KeyCode key)
{
    const SDL_Scancode sc = KaInputSdlEvents::ToScancode(key);
    m_sKeyName = sc == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(sc));
    return m_sKeyName;
}

void KaInputSdlKeyboard::copyKeyStates(char keys[256]) const
{
    for (int i = 0; i < 256; ++i)
        keys[i] = m_abDown[i] ? 1 : 0;
}

void KaInputSdlKeyboard::_initialize()
{
    std::memset(m_abDown, 0, sizeof m_abDown);
    mModifiers = 0;
}

void KaInputSdlKeyboard::capture()
{
    KaInputSdlEvents::Pull();
    for (const eng::InputEvent& e : KaInputSdlEvents::TakeKeyEvents())
    {
        const OIS::KeyCode key = KaInputSdlEvents::ToKeyCode(e.scancode);
        const bool down = e.kind == eng::InputEvent::Kind::KeyDown;
        mModifiers = KaInputSdlEvents::ToModifiers(e.modifiers);
        if (key == OIS::KC_UNASSIGNED)
            continue;
        if (down && m_abDown[key])
            continue; // a press without a release in between is a repeat
        m_abDown[key] = down;
        if (mListener == nullptr || !mBuffered)
            continue;
        // The text of printable keys of the layout, as the library's text translation gives it.
        const unsigned int text = (e.keycode >= 0x20 && e.keycode < 0x7F) ? static_cast<unsigned int>(e.keycode) : 0;
        const OIS::KeyEvent event(this, key, text);
        if (down)
            mListener->keyPressed(event);
        else
            mListener->keyReleased(event);
    }
}
