// Starts the input library on the game window and owns its keyboard, mouse and joysticks.
#include "KaInputOisManager.h"

KaInputOisManager* g_pKaInputOisManager = nullptr;

KaInputOisManager::~KaInputOisManager() {}

void KaInputOisManager::CreateInstance() {
    if (!g_pKaInputOisManager) g_pKaInputOisManager = new KaInputOisManager();
}

void KaInputOisManager::DeleteInstance() {
    delete g_pKaInputOisManager;
    g_pKaInputOisManager = nullptr;
}

void KaInputOisManager::Start() {}
