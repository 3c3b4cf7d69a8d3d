// The host functions that scripts call: debug hooks, random numbers, script loading, the log.
#include "KaLuaApi.h"

#include "KaUtils.h"
#include "RyRandomFast.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>

namespace
{
KaLuaApi::HudLogWriter s_pHudLogWriter = nullptr;

// Script output is written in white.
constexpr std::uint8_t kLogWhite = 255;

// A number argument (numeric strings count), read as a float; a missing or wrong one ends the
// call with the API's error.
float CheckFloat(lua_State* L, int index)
{
    if (!lua_isnumber(L, index))
        luaL_error(L, "%s", KaLuaApi::kNumberNotFound);
    return static_cast<float>(lua_tonumber(L, index));
}

// A text argument (numbers count).
const char* CheckText(lua_State* L, int index)
{
    if (!lua_isstring(L, index))
        luaL_error(L, "%s", KaLuaApi::kStringNotFound);
    return lua_tostring(L, index);
}

// The text at index when it is one, else null.
const char* OptionalText(lua_State* L, int index)
{
    return lua_isstring(L, index) ? lua_tostring(L, index) : nullptr;
}

// Float to int32 truncating toward zero; NaN and values out of range give INT32_MIN, as the
// processor's own conversion does, instead of undefined behaviour.
std::int32_t TruncateToInt32(float value)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// Whether the assertion's condition counts as failed: false, nil, or a number (or numeric text)
// equal to 0.
bool IsFailedCondition(lua_State* L, int index)
{
    if (lua_isnil(L, index))
        return true;
    if (lua_isboolean(L, index))
        return !lua_toboolean(L, index);
    if (lua_isnumber(L, index))
        return static_cast<float>(lua_tonumber(L, index)) == 0.0f;
    return false;
}
} // namespace

namespace KaLuaApi
{
const Entry kFunctions[kFunctionCount] = {
    {"Debug_Print", Debug_Print},
    {"Debug_Break", Debug_Break},
    {"Debug_Assert", Debug_Assert},
    {"Debug_GetIniSetting", Debug_GetIniSetting},
    {"Util_GetDistanceSq", Util_GetDistanceSq},
    {"Util_GetRandomFloatRanged", Util_GetRandomFloatRanged},
    {"Util_GetRandomInt", Util_GetRandomInt},
    {"Util_SetSpecialRandomSeed", Util_SetSpecialRandomSeed},
    {"Util_GetSpecialRandomFloatRanged", Util_GetSpecialRandomFloatRanged},
    {"Util_GetSpecialRandomInt", Util_GetSpecialRandomInt},
    {"Util_LoadScript", Util_LoadScript},
    {"Hud_PrintToLog", Hud_PrintToLog},
};

void SetHudLogWriter(HudLogWriter writer) { s_pHudLogWriter = writer; }
HudLogWriter GetHudLogWriter() { return s_pHudLogWriter; }

bool IsScriptNameInsideFolder(const char* pName)
{
    if (pName == nullptr || pName[0] == '/')
        return false;
    for (const char* part = pName;;)
    {
        const char* slash = std::strchr(part, '/');
        const std::size_t length = slash ? static_cast<std::size_t>(slash - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (slash == nullptr)
            return true;
        part = slash + 1;
    }
}

// Debug output is not shown in this build.
int Debug_Print(lua_State* L)
{
    (void)OptionalText(L, 1);
    return 0;
}

int Debug_Break(lua_State* L)
{
    (void)OptionalText(L, 1);
    return 0;
}

// A failed assertion is quiet; a call without arguments passes.
int Debug_Assert(lua_State* L)
{
    if (lua_gettop(L) >= 1 && IsFailedCondition(L, 1))
        (void)OptionalText(L, 2);
    return 0;
}

// Settings are not readable from scripts.
int Debug_GetIniSetting(lua_State*) { return 0; }

int Util_GetDistanceSq(lua_State* L)
{
    const float x1 = CheckFloat(L, 1);
    const float y1 = CheckFloat(L, 2);
    const float x2 = CheckFloat(L, 3);
    const float y2 = CheckFloat(L, 4);
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float squared = dx * dx + dy * dy;
    lua_pushnumber(L, squared);
    return 1;
}

// From b toward a: b for a draw of 0, never a itself (unless a equals b).
int Util_GetRandomFloatRanged(lua_State* L)
{
    const float a = CheckFloat(L, 1);
    const float b = CheckFloat(L, 2);
    const float u = RyRandomFast::GetGlobal().NextFloat();
    const float value = b + (a - b) * u;
    lua_pushnumber(L, value);
    return 1;
}

// The next word modulo n, n truncated to an int32 and divided as unsigned; a range that
// truncates to 0 is an error.
int Util_GetRandomInt(lua_State* L)
{
    const std::uint32_t n = static_cast<std::uint32_t>(TruncateToInt32(CheckFloat(L, 1)));
    if (n == 0)
        return luaL_error(L, "\nUtil_GetRandomInt: the range is 0.  Bad argument to Lua API.");
    lua_pushnumber(L, static_cast<lua_Number>(RyRandomFast::GetGlobal().Next() % n));
    return 1;
}

// The special generator is not offered to scripts: these three do nothing.
int Util_SetSpecialRandomSeed(lua_State*) { return 0; }
int Util_GetSpecialRandomFloatRanged(lua_State*) { return 0; }
int Util_GetSpecialRandomInt(lua_State*) { return 0; }

// Loads and runs "Scripts/<name>" relative to the working directory; false when the file is
// missing, does not compile, raises an error or its path does not fit. A name that would leave
// the folder is an error, not a miss.
int Util_LoadScript(lua_State* L)
{
    const char* name = CheckText(L, 1);
    if (!IsScriptNameInsideFolder(name))
        return luaL_error(L, "\nUtil_LoadScript: script name \"%s\" leaves the Scripts folder "
                             "(absolute path or \"..\").",
                          name);
    // The shared path buffer is overwritten by any later builder call, the chunk's included.
    char path[KaUtils::kPathBufferSize];
    std::strcpy(path, KaUtils::MakeScriptPath(name));
    bool ok = path[0] != 0 && luaL_loadfile(L, path) == 0;
    if (path[0] != 0 && !ok)
        lua_pop(L, 1);
    if (ok && lua_pcall(L, 0, LUA_MULTRET, 0) != 0)
    {
        lua_pop(L, 1);
        ok = false;
    }
    // The chunk's results stay below; make room for the answer on top of them.
    if (!lua_checkstack(L, 1))
        return luaL_error(L, "\nUtil_LoadScript: stack overflow.");
    lua_pushboolean(L, ok);
    return 1;
}

int Hud_PrintToLog(lua_State* L)
{
    const char* text = OptionalText(L, 1);
    if (text != nullptr && s_pHudLogWriter != nullptr && std::strlen(text) <= static_cast<std::size_t>(kMaxLogTextLength))
        s_pHudLogWriter(text, kLogWhite, kLogWhite, kLogWhite);
    return 0;
}
} // namespace KaLuaApi
