// Starts the input library on the game window and owns its keyboard, mouse and joysticks.
#pragma once
#include <OIS.h>

class KaInputOisManager {
public:
    virtual ~KaInputOisManager();
    static void CreateInstance();
    static void DeleteInstance();
    // Creates the input system and its devices.
    void Start();
    // The library's devices; null when not created.
    OIS::Keyboard* GetKeyboard() const { return m_pKeyboard; }
    OIS::Mouse* GetMouse() const { return m_pMouse; }
    OIS::JoyStick* GetJoystick(int slot) const { return (slot >= 0 && slot < 4) ? m_apJoysticks[slot] : nullptr; }

private:
    OIS::InputManager* m_pInputManager = nullptr;
    OIS::Keyboard* m_pKeyboard = nullptr;
    OIS::Mouse* m_pMouse = nullptr;
    OIS::JoyStick* m_apJoysticks[4] = {nullptr, nullptr, nullptr, nullptr};
};

extern KaInputOisManager* g_pKaInputOisManager;
