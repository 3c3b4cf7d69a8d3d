// Keeps the script objects, updates them each frame and deletes them only at the frame's flush.
#pragma once

#include "RyList.h"

class KaScript;
class KaSceneSaveContext;

class KaScriptManager
{
public:
    static constexpr int kFirstScriptId = 1000;

    static void CreateInstance();
    // Deletes every script, then the instance; nothing when there is none.
    static void DeleteInstance();

    KaScriptManager(const KaScriptManager&) = delete;
    KaScriptManager& operator=(const KaScriptManager&) = delete;
    virtual ~KaScriptManager();

    // Takes ownership and appends the script to the script list; a script the manager already
    // holds (in either list) is left where it is.
    void AddScript(KaScript* pScript);
    // Moves every script to the pending-deletion list (each once); the script list is emptied.
    void MarkAllScriptsForDeletion();
    // Deletes every pending script in list order and empties the pending list.
    void DeleteAllScriptsInPendingDeletionList();
    void DeleteAllScripts();
    // The frame's pass: Update(dt) of every script in list order, then the flush. A script may
    // mark scripts for deletion from its Update: the pass walks a copy of the list.
    void UpdateAllScripts(float dt);
    // Writes the manager's two CSV files into the context's folder, then each script's own.
    // True when both of the manager's files were written.
    bool Save(KaSceneSaveContext& context);

    int GetScriptIdAssigner() const { return _iScriptIdAssigner; }
    // Items: KaScript*.
    const RyList& GetScriptList() const { return m_ScriptList; }
    const RyList& GetPendingDeletionList() const { return m_PendingDeletionList; }

private:
    KaScriptManager() = default;

    int _iScriptIdAssigner = kFirstScriptId;
    RyList m_ScriptList;
    RyList m_PendingDeletionList;
};

extern KaScriptManager* g_pKaScriptManager;
