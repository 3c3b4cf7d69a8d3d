// The global functions that scripts call, in the order they are registered.
#pragma once

#include <cstdint>

struct lua_State;

namespace KaLuaApi
{
using Function = int (*)(lua_State*);

struct Entry
{
    const char* pName;
    Function pFunction;
};

constexpr int kFunctionCount = 12;
// Name and function of every global, in registration order.
extern const Entry kFunctions[kFunctionCount];

// Errors raised for a missing or wrong argument.
constexpr const char* kNumberNotFound = "\nNumber not found.  Bad argument to Lua API.";
constexpr const char* kStringNotFound = "\nString not found.  Bad argument to Lua API.";
// Longest text (in bytes, terminator excluded) that Hud_PrintToLog passes on.
constexpr int kMaxLogTextLength = 2047;

// Where Hud_PrintToLog's lines go: the in-game layer binds the in-game log while it exists.
using HudLogWriter = void (*)(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Null: no in-game log, the lines are dropped.
void SetHudLogWriter(HudLogWriter writer);
HudLogWriter GetHudLogWriter();

// True when "Scripts/" + name stays inside the scripts folder: a relative name without a ".."
// component.
bool IsScriptNameInsideFolder(const char* pName);

int Debug_Print(lua_State* L);
int Debug_Break(lua_State* L);
int Debug_Assert(lua_State* L);
int Debug_GetIniSetting(lua_State* L);
int Util_GetDistanceSq(lua_State* L);
int Util_GetRandomFloatRanged(lua_State* L);
int Util_GetRandomInt(lua_State* L);
int Util_SetSpecialRandomSeed(lua_State* L);
int Util_GetSpecialRandomFloatRanged(lua_State* L);
int Util_GetSpecialRandomInt(lua_State* L);
int Util_LoadScript(lua_State* L);
int Hud_PrintToLog(lua_State* L);
} // namespace KaLuaApi
