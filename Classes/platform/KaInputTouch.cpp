// The touch device: an input layer whose touches are fanned out to listeners.
#include "KaInputTouch.h"

KaInputTouch* g_pKaInputTouch = nullptr;

void KaInputTouch::CreateInstance() {
    if (!g_pKaInputTouch) g_pKaInputTouch = new KaInputTouch();
}

void KaInputTouch::DeleteInstance() {
    delete g_pKaInputTouch;
    g_pKaInputTouch = nullptr;
}

void KaInputTouch::AttachToScene(eng::Node* scene) { m_pScene = scene; }
