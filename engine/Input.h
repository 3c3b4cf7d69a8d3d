// The frame's raw SDL input events, kept for the game to pull at its capture step.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

// One keyboard, mouse or text event as SDL delivered it.
struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,      // a key went down (key repeats are not queued)
        KeyUp,        // a key went up
        MouseMotion,  // the mouse moved: x, y absolute (view), dx, dy relative
        MouseDown,    // a mouse button went down: button, x, y
        MouseUp,      // a mouse button went up: button, x, y
        Wheel,        // the wheel turned: wheelX, wheelY (positive is away from the user / right)
        Text          // typed UTF-8 text in text[]
    };
    Kind kind = Kind::KeyDown;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // physical key (KeyDown/KeyUp)
    SDL_Keycode keycode = SDLK_UNKNOWN;            // layout key (KeyDown/KeyUp)
    uint16_t modifiers = 0;                        // SDL_Keymod at the time of the event
    uint8_t button = 0;                            // SDL_BUTTON_LEFT, ... (MouseDown/MouseUp)
    int x = 0, y = 0;                              // mouse position, view coordinates (y down)
    int dx = 0, dy = 0;                            // relative motion (MouseMotion)
    int wheelX = 0, wheelY = 0;                    // wheel steps (Wheel)
    char text[32] = {0};                           // UTF-8, zero-terminated (Text)
};

// The queue of this frame's input events (and of earlier frames not yet read).
class InputQueue {
public:
    // Oldest events are dropped beyond this, so a game that never reads cannot grow it forever.
    static constexpr size_t kCapacity = 4096;

    // The process-wide queue.
    static InputQueue& instance();
    // The queued events, oldest first.
    const std::vector<InputEvent>& events() const { return m_events; }
    // Moves the queued events out and leaves the queue empty.
    std::vector<InputEvent> take();
    // Drops every queued event.
    void clear() { m_events.clear(); }
    // Appends an event (the frame pump does this; tests may too).
    void push(const InputEvent& e);
    // Turns one SDL event into queued events; returns true when it was an input event.
    bool pushSdlEvent(const SDL_Event& ev);
    // Current mouse position in view coordinates (last seen).
    void mousePosition(int& x, int& y) const { x = m_mouseX; y = m_mouseY; }
    // Mouse buttons held now, as an SDL_BUTTON mask (last seen).
    uint32_t mouseButtons() const { return m_buttons; }

private:
    std::vector<InputEvent> m_events;
    int m_mouseX = 0, m_mouseY = 0;
    uint32_t m_buttons = 0;
};

}  // namespace eng
