// The gesture recognizer: turns touches into one drag, long press or pinch at a time.
#include "KaInputGesture.h"

KaInputGesture* g_pKaInputGesture = nullptr;

void KaInputGesture::CreateInstance() {
    if (!g_pKaInputGesture) g_pKaInputGesture = new KaInputGesture();
}

void KaInputGesture::DeleteInstance() {
    delete g_pKaInputGesture;
    g_pKaInputGesture = nullptr;
}

void KaInputGesture::AddHoldTime(float) {}
void KaInputGesture::CheckLongPress() {}
