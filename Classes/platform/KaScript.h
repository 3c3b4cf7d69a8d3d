// The interface of the script objects that the script manager keeps and updates each frame.
#pragma once

class KaSceneSaveContext;

// No class of the game implements it yet; game modes that script the board derive from it.
class KaScript
{
public:
    virtual ~KaScript();
    // Hooks for a script's own set-up and tear-down; the manager does not call them.
    virtual void Init() {}
    virtual void Deinit() {}
    virtual void Update(float dt) = 0;
    // The kind of script, written to the scene save's script list.
    virtual int GetType() const = 0;
    // Writes the script's own state with the context (its files stay in the context's folder).
    virtual void Save(KaSceneSaveContext& context) = 0;

    int _iScriptId = 0;
};
