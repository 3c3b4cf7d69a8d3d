// The mouse device: input-library mouse movement fanned out to listeners.
#include "KaInputMouse.h"

KaInputMouse* g_pKaInputMouse = nullptr;

void KaInputMouse::CreateInstance() {
    if (!g_pKaInputMouse) g_pKaInputMouse = new KaInputMouse();
}

void KaInputMouse::DeleteInstance() {
    delete g_pKaInputMouse;
    g_pKaInputMouse = nullptr;
}

bool KaInputMouse::mouseMoved(const OIS::MouseEvent&) { return true; }
bool KaInputMouse::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return true; }
bool KaInputMouse::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return true; }
