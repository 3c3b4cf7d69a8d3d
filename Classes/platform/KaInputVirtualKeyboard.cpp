// The text-input device: typed characters and delete-backward fanned out to listeners.
#include "KaInputVirtualKeyboard.h"

KaInputVirtualKeyboard* g_pKaInputVirtualKeyboard = nullptr;

void KaInputVirtualKeyboard::CreateInstance() {
    if (!g_pKaInputVirtualKeyboard) g_pKaInputVirtualKeyboard = new KaInputVirtualKeyboard();
}

void KaInputVirtualKeyboard::DeleteInstance() {
    delete g_pKaInputVirtualKeyboard;
    g_pKaInputVirtualKeyboard = nullptr;
}
