// The game screen's Lua 5.1 interpreter: the host functions and the per-frame "ScriptUpdate" hook.
#pragma once

#include <string>

struct lua_State;

// Opens only the base, table and string libraries, so a script reaches no file or process but
// through the host functions. The system loads no script: the hook stays idle until a script that
// another script loaded (Util_LoadScript) defines the global "ScriptUpdate".
class KaLuaState
{
public:
    // Stack slots reserved at start, beyond Lua's own minimum.
    static constexpr int kReservedStackSlots = 108;

    // Makes the instance and opens the interpreter; nothing when it exists.
    static void CreateInstance();
    // Closes the interpreter and deletes the instance; nothing when there is none.
    static void DeleteInstance();

    KaLuaState(const KaLuaState&) = delete;
    KaLuaState& operator=(const KaLuaState&) = delete;
    virtual ~KaLuaState();

    // Opens the interpreter with its libraries and host functions; nothing when it is open.
    void Init();
    // Sets the host functions as globals.
    void RegisterApi();
    // Calls the global "ScriptUpdate"(dt) in protected mode when it is a function; any other value
    // is left alone. The stack height is the same before and after.
    void ScriptUpdate(float dt);
    // Takes the error message from the top of the stack and pops it. Nothing is shown: a failing
    // "ScriptUpdate" would otherwise repeat its line every frame.
    void ReportError();

    // The interpreter (null until Init, or when it could not be made).
    lua_State* GetState() const { return m_pState; }
    // The last error that ReportError took ("" when none), for the console and tests.
    const std::string& GetLastError() const { return m_sLastError; }

private:
    KaLuaState() = default;

    lua_State* m_pState = nullptr;
    // Registry reference of the protected wrapper that fetches and calls the hook.
    int m_iUpdateCallRef = 0;
    std::string m_sLastError;
};

extern KaLuaState* g_pKaLuaState;
