// The keyboard device: input-library key events fanned out to listeners, with key auto-repeat.
#include "KaInputKeyboard.h"

KaInputKeyboard* g_pKaInputKeyboard = nullptr;

void KaInputKeyboard::CreateInstance() {
    if (!g_pKaInputKeyboard) g_pKaInputKeyboard = new KaInputKeyboard();
}

void KaInputKeyboard::DeleteInstance() {
    delete g_pKaInputKeyboard;
    g_pKaInputKeyboard = nullptr;
}

void KaInputKeyboard::AddListener(Listener*) {}
void KaInputKeyboard::RemoveListener(Listener*) {}
void KaInputKeyboard::UpdateKeyRepeats(float) {}
bool KaInputKeyboard::keyPressed(const OIS::KeyEvent&) { return true; }
bool KaInputKeyboard::keyReleased(const OIS::KeyEvent&) { return true; }
