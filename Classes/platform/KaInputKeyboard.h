// The keyboard device: input-library key events fanned out to listeners, with key auto-repeat.
#pragma once
#include <OIS.h>

class KaInputKeyboard : public OIS::KeyListener {
public:
    // What a keyboard listener receives.
    class Listener {
    public:
        virtual ~Listener() {}
        virtual void OnKeyPressed(OIS::KeyCode) {}
        virtual void OnKeyReleased(OIS::KeyCode) {}
        virtual void StoreKeyPressed(OIS::KeyCode) {}
        virtual void StoreKeyReleased(OIS::KeyCode) {}
        // Deletes the listener's active key repeats.
        void DestroyKeyRepeastList() {}
    };

    static void CreateInstance();
    static void DeleteInstance();
    // Appends a listener unless listed; nothing while dispatching.
    void AddListener(Listener* listener);
    // Unlinks a listener; nothing while dispatching.
    void RemoveListener(Listener* listener);
    // True while the device is calling its listeners.
    bool IsDispatching() const { return m_bDispatching; }
    // Fires due key repeats; once per frame.
    void UpdateKeyRepeats(float dt);

    bool keyPressed(const OIS::KeyEvent& e) override;
    bool keyReleased(const OIS::KeyEvent& e) override;

private:
    bool m_bDispatching = false;
};

// Adapter that forwards a keyboard listener's events to an owner object.
template <class T>
class KaInputKeyboardListener : public KaInputKeyboard::Listener {
public:
    void SetOwner(T* owner) { m_pOwner = owner; }
    T* GetOwner() const { return m_pOwner; }
    void OnKeyPressed(OIS::KeyCode key) override {
        m_eLastPressed = key;
        if (m_pOwner) m_pOwner->OnKeyPressed(key);
    }
    void OnKeyReleased(OIS::KeyCode key) override {
        m_eLastReleased = key;
        if (m_pOwner) m_pOwner->OnKeyReleased(key);
    }
    void StoreKeyPressed(OIS::KeyCode key) override { m_eLastPressed = key; }
    void StoreKeyReleased(OIS::KeyCode key) override { m_eLastReleased = key; }

private:
    T* m_pOwner = nullptr;
    OIS::KeyCode m_eLastPressed = OIS::KC_UNASSIGNED;
    OIS::KeyCode m_eLastReleased = OIS::KC_UNASSIGNED;
};

extern KaInputKeyboard* g_pKaInputKeyboard;
