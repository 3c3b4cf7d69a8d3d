// The input library's keyboard fed from the game window's SDL key events.
#pragma once

#include <OIS.h>

#include <string>

// The X server lets only one client read a window's keys cleanly, and SDL owns the window, so
// the keyboard the input library hands the game is this one: capture delivers the window's key
// presses (never SDL's repeats: the game repeats keys itself) and releases, as library key codes.
class KaInputSdlKeyboard : public OIS::Keyboard
{
public:
    explicit KaInputSdlKeyboard(OIS::InputManager* creator);

    bool isKeyDown(OIS::KeyCode key) const override;
    const std::string& getAsString(OIS::KeyCode key) override;
    void copyKeyStates(char keys[256]) const override;
    void setBuffered(bool buffered) override { mBuffered = buffered; }
    // Delivers the key events queued since the last capture to the callback.
    void capture() override;
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override;

private:
    bool m_abDown[256] = {};
    std::string m_sKeyName;
};
