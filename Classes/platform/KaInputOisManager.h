// Starts the input library on the game window and owns its keyboard, mouse and joysticks.
#pragma once

#include <OIS.h>

class KaInputOisManager
{
public:
    static constexpr int kJoystickSlots = 4;
    // Joystick axis values within this distance of the centre are not printed.
    static constexpr int kAxisDeadZone = 2500;

    // Prints every event it receives; installed as the joysticks' callback only.
    class EventHandler : public OIS::KeyListener, public OIS::MouseListener, public OIS::JoyStickListener
    {
    public:
        bool keyPressed(const OIS::KeyEvent& arg) override;
        bool keyReleased(const OIS::KeyEvent& arg) override;
        bool mouseMoved(const OIS::MouseEvent& arg) override;
        bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
        bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
        bool buttonPressed(const OIS::JoyStickEvent& arg, int button) override;
        bool buttonReleased(const OIS::JoyStickEvent& arg, int button) override;
        bool axisMoved(const OIS::JoyStickEvent& arg, int axis) override;
        bool povMoved(const OIS::JoyStickEvent& arg, int pov) override;
        bool vector3Moved(const OIS::JoyStickEvent& arg, int index) override;
    };

    static void CreateInstance();
    static void DeleteInstance();

    KaInputOisManager() = default;
    KaInputOisManager(const KaInputOisManager&) = delete;
    KaInputOisManager& operator=(const KaInputOisManager&) = delete;
    // Destroys the devices, then the input system.
    virtual ~KaInputOisManager();

    // Creates the input system on the game window, prints the device census and creates the
    // keyboard, the mouse and up to four joysticks.
    void Start();
    // The library's devices; null when not created.
    OIS::Keyboard* GetKeyboard() const { return m_pKeyboard; }
    OIS::Mouse* GetMouse() const { return m_pMouse; }
    OIS::JoyStick* GetJoystick(int slot) const
    {
        return (slot >= 0 && slot < kJoystickSlots) ? m_apJoysticks[slot] : nullptr;
    }
    OIS::InputManager* GetInputManager() const { return m_pInputManager; }

    // The process-wide joystick event printer.
    static EventHandler& GetEventHandler();

private:
    void CreateInputSystem();
    void PrintCensus();
    void CreateJoysticks();

    OIS::InputManager* m_pInputManager = nullptr;
    OIS::Keyboard* m_pKeyboard = nullptr;
    OIS::Mouse* m_pMouse = nullptr;
    OIS::JoyStick* m_apJoysticks[kJoystickSlots] = {nullptr, nullptr, nullptr, nullptr};
};

extern KaInputOisManager* g_pKaInputOisManager;
