// The game screen's Lua interpreter: opening, the host functions and the per-frame hook.
#include "KaLuaState.h"

#include "KaLuaApi.h"

#include <lua.hpp>

KaLuaState* g_pKaLuaState = nullptr;

namespace
{
constexpr const char* kUpdateFunction = "ScriptUpdate";
// The base library's file readers take any path; scripts load files only through Util_LoadScript,
// which keeps them inside "Scripts/".
constexpr const char* kRemovedBaseFunctions[] = {"dofile", "loadfile"};

// Opens one standard library the way Lua expects: called as a function with its name.
void OpenLibrary(lua_State* L, lua_CFunction open, const char* name)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Runs inside a protected call, so an error of the global lookup itself (a metatable on the
// globals table) is caught too. The update's own error is left on the stack and returned.
int CallUpdate(lua_State* L)
{
    const lua_Number dt = *static_cast<const float*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_getfield(L, LUA_GLOBALSINDEX, kUpdateFunction);
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 1);
        return 0;
    }
    lua_pushnumber(L, dt);
    if (lua_pcall(L, 1, 0, 0) != 0)
        return lua_error(L);
    return 0;
}
} // namespace

void KaLuaState::CreateInstance()
{
    if (g_pKaLuaState != nullptr)
        return;
    g_pKaLuaState = new KaLuaState();
    g_pKaLuaState->Init();
}

void KaLuaState::DeleteInstance()
{
    if (g_pKaLuaState == nullptr)
        return;
    delete g_pKaLuaState;
    g_pKaLuaState = nullptr;
}

KaLuaState::~KaLuaState()
{
    if (m_pState != nullptr)
        lua_close(m_pState);
    m_pState = nullptr;
}

void KaLuaState::Init()
{
    if (m_pState != nullptr)
        return;
    m_pState = luaL_newstate();
    if (m_pState == nullptr)
        return;
    lua_checkstack(m_pState, kReservedStackSlots);
    OpenLibrary(m_pState, luaopen_base, "");
    OpenLibrary(m_pState, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(m_pState, luaopen_string, LUA_STRLIBNAME);
    for (const char* name : kRemovedBaseFunctions)
    {
        lua_pushnil(m_pState);
        lua_setfield(m_pState, LUA_GLOBALSINDEX, name);
    }
    // The hook's protected wrapper is made once, so a frame allocates nothing.
    lua_pushcfunction(m_pState, CallUpdate);
    m_iUpdateCallRef = luaL_ref(m_pState, LUA_REGISTRYINDEX);
    lua_settop(m_pState, 0);
    RegisterApi();
}

void KaLuaState::RegisterApi()
{
    if (m_pState == nullptr)
        return;
    for (const KaLuaApi::Entry& entry : KaLuaApi::kFunctions)
    {
        lua_pushcclosure(m_pState, entry.pFunction, 0);
        lua_setfield(m_pState, LUA_GLOBALSINDEX, entry.pName);
    }
}

void KaLuaState::ScriptUpdate(float dt)
{
    if (m_pState == nullptr)
        return;
    const int top = lua_gettop(m_pState);
    lua_rawgeti(m_pState, LUA_REGISTRYINDEX, m_iUpdateCallRef);
    lua_pushlightuserdata(m_pState, &dt);
    if (lua_pcall(m_pState, 1, 0, 0) != 0)
        ReportError();
    lua_settop(m_pState, top);
}

void KaLuaState::ReportError()
{
    if (m_pState == nullptr || lua_gettop(m_pState) == 0)
        return;
    const char* message = lua_tostring(m_pState, -1);
    m_sLastError = message ? message : "(error object is not a string)";
    lua_pop(m_pState, 1);
}
