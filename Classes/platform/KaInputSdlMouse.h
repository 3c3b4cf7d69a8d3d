// The input library's mouse fed from the game window's SDL mouse events.
#pragma once

#include <OIS.h>

// Selecting the window's button events from a second X client fails (BadAccess), and SDL owns
// the window, so the mouse the input library hands the game is this one: capture delivers the
// motion since the last capture (relative and absolute) and the wheel, 120 per notch, as one
// move event, with the buttons in between, as the library's own mouse does.
class KaInputSdlMouse : public OIS::Mouse
{
public:
    // The library's wheel units per notch.
    static constexpr int kWheelStep = 120;

    explicit KaInputSdlMouse(OIS::InputManager* creator);

    void setBuffered(bool buffered) override { mBuffered = buffered; }
    // Delivers the mouse events queued since the last capture to the callback.
    void capture() override;
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override { mState.clear(); }

private:
    void FlushMove(bool& moved);
};
