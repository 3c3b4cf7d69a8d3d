// The back and menu keys, routed to the keypad delegates.
#include "Keypad.h"

#include <algorithm>

namespace eng {

// Forwards the back and menu keys to a list of delegates that it does not own; a delegate's
// destructor takes it off the list. Dispatch walks a copy and checks registration again before
// each call, so a delegate removed by an earlier handler is skipped and a new one waits for the
// next key.
KeypadDelegate::~KeypadDelegate() { KeypadDispatcher::instance().removeDelegate(this); }
void KeypadDelegate::keyBackClicked() {}
void KeypadDelegate::keyMenuClicked() {}

KeypadDispatcher& KeypadDispatcher::instance() {
    static KeypadDispatcher d;
    return d;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    // Refusing duplicates means one key press reaches a delegate once and one removal is enough.
    if (d && !hasDelegate(d)) m_delegates.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), d);
    if (it != m_delegates.end()) m_delegates.erase(it);
}

bool KeypadDispatcher::hasDelegate(KeypadDelegate* d) const {
    return std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end();
}

void KeypadDispatcher::backClicked() {
    std::vector<KeypadDelegate*> batch = m_delegates;
    for (KeypadDelegate* d : batch)
        if (hasDelegate(d)) d->keyBackClicked();
}

void KeypadDispatcher::menuClicked() {
    std::vector<KeypadDelegate*> batch = m_delegates;
    for (KeypadDelegate* d : batch)
        if (hasDelegate(d)) d->keyMenuClicked();
}

}  // namespace eng
