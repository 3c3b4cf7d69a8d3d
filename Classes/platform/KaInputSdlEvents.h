// The window's keyboard and mouse events, taken from the platform layer's queue once per
// capture and split for the keyboard and mouse devices; SDL scancodes to input-library keys.
#pragma once

#include <OIS.h>
#include <SDL_scancode.h>

#include <vector>

#include "Input.h"

class KaInputSdlEvents
{
public:
    // Pending events beyond this are dropped oldest first (a device that is never captured).
    static constexpr size_t kCapacity = 4096;

    // Moves the platform layer's queued events into the key and mouse lists.
    static void Pull();
    // The key events pulled so far, oldest first; the list is emptied.
    static std::vector<eng::InputEvent> TakeKeyEvents();
    // The mouse motion, button and wheel events pulled so far; the list is emptied.
    static std::vector<eng::InputEvent> TakeMouseEvents();
    // Drops everything pending.
    static void Clear();

    // The input library's key code of a scancode; KC_UNASSIGNED when it has none.
    static OIS::KeyCode ToKeyCode(SDL_Scancode scancode);
    // The scancode of a key code; SDL_SCANCODE_UNKNOWN when none maps to it.
    static SDL_Scancode ToScancode(OIS::KeyCode key);
    // The input library's modifier bits of SDL modifier bits.
    static unsigned int ToModifiers(unsigned int sdlModifiers);
};
