// The keyboard device: input-library key events fanned out to listeners, with key auto-repeat.
#pragma once

#include <OIS.h>

#include "KaInputListenerList.h"
#include "RyList.h"

// One held key that auto-repeats for one listener.
struct KaKeyRepeat
{
    int iKeyCode = 0;
    float fSecondsLeft = 0.0f;
};

class KaInputKeyboard : public OIS::KeyListener
{
public:
    // Seconds from a press to its first repeat, and between repeats.
    static constexpr float kRepeatPeriod = 0.25f;

    // What a keyboard listener receives. The owner fills the repeat keys.
    class Listener
    {
    public:
        Listener() = default;
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        // Leaves the keyboard's list and deletes the active repeats.
        virtual ~Listener();
        virtual void OnKeyPressed(OIS::KeyCode) {}
        virtual void OnKeyReleased(OIS::KeyCode) {}
        virtual void StoreKeyPressed(OIS::KeyCode) {}
        virtual void StoreKeyReleased(OIS::KeyCode) {}

        // Adds a key that auto-repeats for this listener while held.
        void AddRepeatKey(OIS::KeyCode key);
        bool IsRepeatKey(int key) const;
        // Deletes the listener's active key repeats.
        void DestroyKeyRepeastList();

        RyList m_RepeatKeys;    // items: key codes stored as pointer-sized integers
        RyList m_ActiveRepeats; // items: owned KaKeyRepeat*
        float m_fRepeatPeriod = kRepeatPeriod;
    };

    // Creates the singleton when there is none.
    static void CreateInstance();
    // Deletes it; the library's keyboard stops calling it.
    static void DeleteInstance();

    KaInputKeyboard() = default;
    ~KaInputKeyboard() override;

    // Appends a listener unless listed (during a fan-out: right after it).
    void AddListener(Listener* listener);
    // Unlinks a listener (during a fan-out: it gets no further call).
    void RemoveListener(Listener* listener);
    // True while the device is calling its listeners.
    bool IsDispatching() const { return m_Listeners.IsDispatching(); }
    int GetListenerCount() const { return m_Listeners.GetCount(); }
    // Counts down every active repeat and fires those that are due; once per frame.
    void UpdateKeyRepeats(float dt);

    // Library callbacks: every listener gets the key; repeat keys start or stop repeating.
    bool keyPressed(const OIS::KeyEvent& e) override;
    bool keyReleased(const OIS::KeyEvent& e) override;

private:
    KaInputListenerList m_Listeners;
};

// Adapter that forwards keyboard events to an owner with OnKeyPressed / OnKeyReleased (key code),
// keeping the last key pressed and released.
template <class T>
class KaInputKeyboardListener : public KaInputKeyboard::Listener
{
public:
    void SetOwner(T* owner) { m_pOwner = owner; }
    T* GetOwner() const { return m_pOwner; }
    void OnKeyPressed(OIS::KeyCode key) override
    {
        m_eLastPressed = key;
        if (m_pOwner)
            m_pOwner->OnKeyPressed(key);
    }
    void OnKeyReleased(OIS::KeyCode key) override
    {
        m_eLastReleased = key;
        if (m_pOwner)
            m_pOwner->OnKeyReleased(key);
    }
    void StoreKeyPressed(OIS::KeyCode key) override { m_eLastPressed = key; }
    void StoreKeyReleased(OIS::KeyCode key) override { m_eLastReleased = key; }
    OIS::KeyCode GetLastPressed() const { return m_eLastPressed; }
    OIS::KeyCode GetLastReleased() const { return m_eLastReleased; }

private:
    T* m_pOwner = nullptr;
    OIS::KeyCode m_eLastPressed = OIS::KC_UNASSIGNED;
    OIS::KeyCode m_eLastReleased = OIS::KC_UNASSIGNED;
};

extern KaInputKeyboard* g_pKaInputKeyboard;
