// The keypad device: an input layer whose back and menu keys are fanned out to listeners.
#include "KaInputKeypad.h"

KaInputKeypad* g_pKaInputKeypad = nullptr;

void KaInputKeypad::CreateInstance() {
    if (!g_pKaInputKeypad) g_pKaInputKeypad = new KaInputKeypad();
}

void KaInputKeypad::DeleteInstance() {
    delete g_pKaInputKeypad;
    g_pKaInputKeypad = nullptr;
}

void KaInputKeypad::AttachToScene(eng::Node* scene) { m_pScene = scene; }
