// The queue of raw SDL input events for the game's capture step.
#include "Input.h"

namespace eng {

// Translates SDL events into small records and queues them in arrival order until a reader takes
// them. Alongside the queue it tracks the last mouse position and the held buttons. That state
// fills in the position for key and wheel events, and it survives take and clear, which empty only
// the queue.
InputQueue& InputQueue::instance() {
    static InputQueue q;
    return q;
}

std::vector<InputEvent> InputQueue::take() {
    std::vector<InputEvent> out;
    // The swap hands the events over without copying them and leaves m_events empty.
    out.swap(m_events);
    return out;
}

void InputQueue::push(const InputEvent& e) {
    // At capacity the oldest event makes room, so the newest input is kept.
    if (m_events.size() >= kCapacity) m_events.erase(m_events.begin());
    m_events.push_back(e);
}

bool InputQueue::pushSdlEvent(const SDL_Event& ev) {
    InputEvent e;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat is an input event, so the result is true although nothing is queued.
            if (ev.key.repeat) return true;
            e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.scancode = ev.key.keysym.scancode;
            e.keycode = ev.key.keysym.sym;
            e.modifiers = ev.key.keysym.mod;
            e.x = m_mouseX;
            e.y = m_mouseY;
            break;
        case SDL_MOUSEMOTION:
            e.kind = InputEvent::Kind::MouseMotion;
            m_mouseX = e.x = ev.motion.x;
            m_mouseY = e.y = ev.motion.y;
            e.dx = ev.motion.xrel;
            e.dy = ev.motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            e.button = ev.button.button;
            m_mouseX = e.x = ev.button.x;
            m_mouseY = e.y = ev.button.y;
            // SDL_BUTTON(n) is 1 << (n - 1): button 1 is mask 1 and button 3 is mask 4.
            if (ev.type == SDL_MOUSEBUTTONDOWN)
                m_buttons |= SDL_BUTTON(ev.button.button);
            else
                m_buttons &= ~SDL_BUTTON(ev.button.button);
            break;
        case SDL_MOUSEWHEEL: {
            e.kind = InputEvent::Kind::Wheel;
            // A flipped wheel reports reversed signs; y = -1 with the flipped flag is queued as 1.
            int flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            e.wheelX = ev.wheel.x * flip;
            e.wheelY = ev.wheel.y * flip;
            e.x = m_mouseX;
            e.y = m_mouseY;
            break;
        }
        case SDL_TEXTINPUT:
            e.kind = InputEvent::Kind::Text;
            // Copies at most 31 bytes and always ends the text with a zero.
            SDL_strlcpy(e.text, ev.text.text, sizeof e.text);
            break;
        default:
            return false;
    }
    // Key events carry their own modifiers; the other kinds take the keyboard state at the moment
    // of this call.
    e.modifiers = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ? e.modifiers
                                                                                            : (uint16_t)SDL_GetModState();
    push(e);
    return true;
}

}  // namespace eng
