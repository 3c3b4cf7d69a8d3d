// The input library's mouse fed from the game window's SDL mouse events.
#include "KaInputSdlMouse.h"

#include <SDL_mouse.h>

#include "Director.h"
#include "KaInputSdlEvents.h"

namespace
{
// SDL's button numbers to the library's; -1 for none.
int ToButton(unsigned char sdlButton)
{
    // The two numberings differ in order, not just in offset: SDL has middle 2 and right 3, the
    // library right 1 and middle 2, so subtracting one would swap them.
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return OIS::MB_Left;
    case SDL_BUTTON_RIGHT: return OIS::MB_Right;
    case SDL_BUTTON_MIDDLE: return OIS::MB_Middle;
    case SDL_BUTTON_X1: return OIS::MB_Button3;
    case SDL_BUTTON_X2: return OIS::MB_Button4;
    default: return -1;
    }
}
} // namespace

KaInputSdlMouse::KaInputSdlMouse(OIS::InputManager* creator) : OIS::Mouse("SDL", true, 0, creator) {}

// Clears the flag even when nobody is listening; the motion then remains only in mState for
// polling.
void KaInputSdlMouse::FlushMove(bool& moved)
{
    if (moved && mListener != nullptr && mBuffered)
        mListener->mouseMoved(OIS::MouseEvent(this, mState));
    moved = false;
}

void KaInputSdlMouse::capture()
{
    const eng::Size win = eng::Director::instance().getWinSize();
    mState.width = static_cast<int>(win.width);
    mState.height = static_cast<int>(win.height);
    // The relative values are sums over one capture, so they start at zero even when no event is
    // waiting.
    mState.X.rel = mState.Y.rel = mState.Z.rel = 0;
    bool moved = false;
    KaInputSdlEvents::Pull();
    for (const eng::InputEvent& e : KaInputSdlEvents::TakeMouseEvents())
    {
        switch (e.kind)
        {
        case eng::InputEvent::Kind::MouseMotion:
            mState.X.abs = e.x;
            mState.Y.abs = e.y;
            // Motions of 3 and 4 add up to one move of 7, while the absolute position is simply
            // the last one.
            mState.X.rel += e.dx;
            mState.Y.rel += e.dy;
            moved = true;
            break;
        case eng::InputEvent::Kind::Wheel:
            mState.Z.rel += e.wheelY * kWheelStep;
            // Unlike Z.rel, this total runs on across captures until _initialize clears it.
            mState.Z.abs += e.wheelY * kWheelStep;
            moved = true;
            break;
        case eng::InputEvent::Kind::MouseDown:
        case eng::InputEvent::Kind::MouseUp: {
            const int button = ToButton(e.button);
            // A negative number must not reach the shifts below.
            if (button < 0)
                break;
            if (moved)
            {
                FlushMove(moved); // keep the order: the motion before the click
                // Without this reset the next move would report the same distance again: motion 5,
                // click, motion 2 gives moves of 5 and 2, not 5 and 7.
                mState.X.rel = mState.Y.rel = mState.Z.rel = 0;
            }
            mState.X.abs = e.x;
            mState.Y.abs = e.y;
            const bool down = e.kind == eng::InputEvent::Kind::MouseDown;
            if (down)
                mState.buttons |= 1 << button;
            else
                mState.buttons &= ~(1 << button);
            // The button mask is already updated, so a listener sees the bit set during a press
            // and cleared during a release.
            if (mListener != nullptr && mBuffered)
            {
                const OIS::MouseEvent event(this, mState);
                if (down)
                    mListener->mousePressed(event, static_cast<OIS::MouseButtonID>(button));
                else
                    mListener->mouseReleased(event, static_cast<OIS::MouseButtonID>(button));
            }
            break;
        }
        default:
            break;
        }
    }
    FlushMove(moved); // the relative values stay readable in the state until the next capture
}
