// Keypad keys: Escape is the back key, F1 the menu key.
#pragma once
#include <vector>

namespace eng {

// Receives the keypad's back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    // Escape was pressed.
    virtual void keyBackClicked();
    // F1 was pressed.
    virtual void keyMenuClicked();
};

// Routes the back and menu keys to the registered delegates in registration order.
class KeypadDispatcher {
public:
    // The process-wide dispatcher.
    static KeypadDispatcher& instance();
    // Registers a delegate (once); safe during dispatch.
    void addDelegate(KeypadDelegate* d);
    // Unregisters a delegate; safe during dispatch.
    void removeDelegate(KeypadDelegate* d);
    // True when the delegate is registered.
    bool hasDelegate(KeypadDelegate* d) const;
    // Sends keyBackClicked to every delegate.
    void backClicked();
    // Sends keyMenuClicked to every delegate.
    void menuClicked();

private:
    std::vector<KeypadDelegate*> m_delegates;
};

}  // namespace eng
