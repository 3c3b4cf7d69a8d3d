// The script manager: ownership, the frame's pass, deferred deletion and the scene save's files.
#include "KaScriptManager.h"

#include "KaSceneSaveContext.h"
#include "KaScript.h"
#include "RyMemoryTracker.h"

#include <vector>

// Owns the script objects through two lists: the scripts to update and the scripts waiting to be
// deleted. AddScript fills the first, MarkAllScriptsForDeletion moves its items to the second, and
// the flush at the end of UpdateAllScripts deletes them. Save writes only the first list, through
// the context's shared table and path buffer.
KaScriptManager* g_pKaScriptManager = nullptr;

void KaScriptManager::CreateInstance()
{
    if (g_pKaScriptManager != nullptr)
        return;
    RY_MEM_OWNER("KaScriptManager::CreateInstance");
    g_pKaScriptManager = new KaScriptManager();
}

void KaScriptManager::DeleteInstance()
{
    if (g_pKaScriptManager == nullptr)
        return;
    g_pKaScriptManager->DeleteAllScripts();
    delete g_pKaScriptManager;
    g_pKaScriptManager = nullptr;
}

KaScriptManager::~KaScriptManager()
{
    DeleteAllScripts();
    m_ScriptList.Clear();
    m_PendingDeletionList.Clear();
}

void KaScriptManager::AddScript(KaScript* pScript)
{
    // A script held twice would be updated and deleted twice. One that waits for deletion is
    // refused too, so adding it again does not rescue it.
    if (pScript == nullptr || m_ScriptList.Contains(pScript) || m_PendingDeletionList.Contains(pScript))
        return;
    m_ScriptList.PushBack(pScript);
}

void KaScriptManager::MarkAllScriptsForDeletion()
{
    for (RyList::Node* n = m_ScriptList.First(); n != m_ScriptList.End(); n = n->pNext)
        if (!m_PendingDeletionList.Contains(n->pItem))
            m_PendingDeletionList.PushBack(n->pItem);
    // Clear drops only the list's nodes; the scripts live on, owned by the pending list.
    m_ScriptList.Clear();
}

void KaScriptManager::DeleteAllScriptsInPendingDeletionList()
{
    // A script's destructor may not reach back into the list being emptied: take it first.
    RyList pending(std::move(m_PendingDeletionList));
    for (RyList::Node* n = pending.First(); n != pending.End(); n = n->pNext)
        delete static_cast<KaScript*>(n->pItem);
    pending.Clear();
}

void KaScriptManager::DeleteAllScripts()
{
    MarkAllScriptsForDeletion();
    DeleteAllScriptsInPendingDeletionList();
}

void KaScriptManager::UpdateAllScripts(float dt)
{
    // A script added during the pass gets its first Update next frame. An Update must mark
    // scripts, not call DeleteAllScripts, which flushes at once and would leave dangling pointers
    // in this copy.
    std::vector<KaScript*> scripts;
    scripts.reserve(static_cast<std::size_t>(m_ScriptList.GetCount()));
    m_ScriptList.ForEach<KaScript>([&scripts](KaScript* s) { scripts.push_back(s); });
    // Scripts are deleted only by the flush below, so every pointer stays valid through the pass.
    for (KaScript* script : scripts)
        script->Update(dt);
    DeleteAllScriptsInPendingDeletionList();
}

bool KaScriptManager::Save(KaSceneSaveContext& context)
{
    bool ok = true;
    context.table.Clear();
    context.table.AddNewRow();
    context.table.AppendStringToLastRow("_iScriptIdAssigner");
    context.table.AppendIntToLastRow(_iScriptIdAssigner);
    ok = context.MakeFilePath(0, "KaScriptManager") && context.WriteTable() && ok;

    context.table.Clear();
    context.table.AddNewRow();
    context.table.AppendStringToLastRow("iType");
    context.table.AppendStringToLastRow("_iScriptId");
    for (RyList::Node* n = m_ScriptList.First(); n != m_ScriptList.End(); n = n->pNext)
    {
        const KaScript* script = static_cast<const KaScript*>(n->pItem);
        context.table.AddNewRow();
        context.table.AppendIntToLastRow(script->GetType());
        context.table.AppendIntToLastRow(script->_iScriptId);
    }
    // ok stands last, so this file is written even when the first one failed.
    ok = context.MakeFilePath(0, "PeScriptList") && context.WriteTable() && ok;

    // The context still holds the list's rows and path here, so a script must clear the table and
    // form its own path before it writes.
    for (RyList::Node* n = m_ScriptList.First(); n != m_ScriptList.End(); n = n->pNext)
        static_cast<KaScript*>(n->pItem)->Save(context);
    return ok;
}
