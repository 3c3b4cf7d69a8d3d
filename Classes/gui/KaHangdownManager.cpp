/*
 * Keeps one manager behind a global pointer and owns the hangdowns handed to it, which are held in
 * a list and deleted together on request or with the manager.
 */
#include "KaHangdownManager.h"

KaHangdownManager* g_pKaHangdownManager = nullptr;

KaHangdownManager* KaHangdownManager::CreateInstance() {
    if (!g_pKaHangdownManager) g_pKaHangdownManager = new KaHangdownManager();
    return g_pKaHangdownManager;
}

void KaHangdownManager::DeleteInstance() {
    delete g_pKaHangdownManager;
    g_pKaHangdownManager = nullptr;
}

KaHangdownManager* KaHangdownManager::GetInstance() { return g_pKaHangdownManager; }

KaHangdownManager::~KaHangdownManager() { DeleteAllHangdowns(); }

void KaHangdownManager::AddHangdown(Hangdown* hangdown) {
    // A pointer listed twice would be deleted twice by DeleteAllHangdowns, so duplicates are
    // dropped.
    if (hangdown && !m_Hangdowns.Contains(hangdown)) m_Hangdowns.PushBack(hangdown);
}

void KaHangdownManager::DeleteAllHangdowns() {
    for (RyList::Node* n = m_Hangdowns.First(); n != m_Hangdowns.End(); n = n->pNext)
        delete static_cast<Hangdown*>(n->pItem);
    m_Hangdowns.Clear();
}
