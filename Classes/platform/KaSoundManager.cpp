// The game's sound manager: the base manager plus the game's sound tables and switches.
#include "KaSoundManager.h"

KaSoundManager* g_pKaSoundManager = nullptr;

void KaSoundManager::CreateInstance() {
    if (g_pKaSoundManager) return;
    g_pKaSoundManager = new KaSoundManager();
    g_pKaSoundManager->Init();
}

void KaSoundManager::DeleteInstance() {
    if (!g_pKaSoundManager) return;
    g_pKaSoundManager->Shutdown();
    delete g_pKaSoundManager;
    g_pKaSoundManager = nullptr;
}

void KaSoundManager::LoadSoundEffects(const char*) {}
