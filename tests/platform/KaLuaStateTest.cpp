// The script host: the libraries it opens, the idle hook, a hook a loaded script defines, errors.
#include <gtest/gtest.h>

#include "KaLuaApi.h"
#include "KaLuaState.h"
#include "ScriptTestFiles.h"

using scripttest::EvalLua;
using scripttest::RunLua;
using scripttest::WriteText;

namespace
{
// Checks the life of the script interpreter and the per-frame call into it. The fixture creates
// the KaLuaState singleton for each test and deletes it afterwards. Tests define globals through
// RunLua or a loaded file, then call ScriptUpdate, which looks up the Lua global of that name,
// calls it with the frame time if it is a function, and keeps a failure's message for
// GetLastError. Host and tests share one Lua stack, so its height is checked after the calls.
class LuaStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaLuaState::CreateInstance();
        ASSERT_NE(g_pKaLuaState, nullptr);
        L = g_pKaLuaState->GetState();
        ASSERT_NE(L, nullptr);
    }
    void TearDown() override { KaLuaState::DeleteInstance(); }

    scripttest::WorkingFolder folder;
    lua_State* L = nullptr;
};

TEST_F(LuaStateTest, OpensOnlyBaseTableAndStringWithTheHostFunctions)
{
    EXPECT_EQ(lua_gettop(L), 0);
    // dofile and loadfile belong to Lua's base library, so opening that library alone would leave
    // them available; they have to be taken out separately.
    for (const char* name : {"io", "os", "package", "require", "debug", "dofile", "loadfile", "module"})
        EXPECT_EQ(EvalLua(L, name), "nil") << name;
    EXPECT_EQ(EvalLua(L, "string.format('%d-%s', 7, 'x')"), "7-x");
    EXPECT_EQ(EvalLua(L, "table.concat({1, 2}, ',')"), "1,2");
    EXPECT_EQ(EvalLua(L, "type(pcall)"), "function");
    // Walks the table of host functions itself, so a function added there is covered without
    // changing this test.
    for (const KaLuaApi::Entry& entry : KaLuaApi::kFunctions)
        EXPECT_EQ(EvalLua(L, std::string("type(") + entry.pName + ")"), "function") << entry.pName;
    EXPECT_EQ(EvalLua(L, "ScriptUpdate"), "nil");
}

TEST_F(LuaStateTest, HookStaysIdleUnlessScriptUpdateIsAFunction)
{
    // The last value is a string that holds the hook's name: it must not be followed to a
    // function.
    for (const char* value : {"nil", "42", "{ calls = 0 }", "'ScriptUpdate'"})
    {
        ASSERT_EQ(RunLua(L, std::string("ScriptUpdate = ") + value), "");
        g_pKaLuaState->ScriptUpdate(0.016f);
        EXPECT_EQ(lua_gettop(L), 0) << value;
        // The value is left as it was, not cleared or replaced for being no function.
        EXPECT_EQ(EvalLua(L, "type(ScriptUpdate)"), EvalLua(L, std::string("type(") + value + ")")) << value;
    }
    EXPECT_EQ(g_pKaLuaState->GetLastError(), "");
}

TEST_F(LuaStateTest, HookDefinedByALoadedScriptRunsEachFrameWithTheFrameTime)
{
    WriteText("Scripts/Counter.lua",
              "frames, total = 0, 0\n"
              "function ScriptUpdate(dt) frames = frames + 1; total = total + dt end\n");
    // Util_LoadScript reports failure as false, so assert is needed to turn that into an error
    // RunLua can return.
    ASSERT_EQ(RunLua(L, "assert(Util_LoadScript('Counter.lua'))"), "");
    // 0.25, 0.5 and their sum 0.75 are exact in binary, so the text comparison below needs no
    // tolerance.
    g_pKaLuaState->ScriptUpdate(0.25f);
    g_pKaLuaState->ScriptUpdate(0.5f);
    EXPECT_EQ(EvalLua(L, "frames"), "2");
    EXPECT_EQ(EvalLua(L, "total"), "0.75");
    EXPECT_EQ(lua_gettop(L), 0);
}

// A failing hook never reaches the caller, keeps the stack, and is called again next frame.
TEST_F(LuaStateTest, HookErrorsAreSwallowedAndTheHookStaysCalled)
{
    // Three ways to fail: a raised error, a host function's argument error, and endless recursion.
    // The "+ 1" keeps f() from being a tail call, which would reuse its frame and loop forever
    // instead of overflowing.
    const char* failing[] = {
        "calls = 0; function ScriptUpdate(dt) calls = calls + 1; error('boom ' .. calls) end",
        "calls = 0; function ScriptUpdate(dt) calls = calls + 1; Util_GetDistanceSq(dt) end",
        "calls = 0; function ScriptUpdate(dt) calls = calls + 1; local function f() return f() + 1 end; f() end",
    };
    for (const char* code : failing)
    {
        ASSERT_EQ(RunLua(L, code), "");
        lua_pushinteger(L, 99); // something of the caller's own below
        g_pKaLuaState->ScriptUpdate(0.1f);
        // The second call shows that a failure does not switch the hook off; calls reaches 2.
        g_pKaLuaState->ScriptUpdate(0.1f);
        // The 99 pushed above is still the one value there: neither the function, its argument nor
        // the error message is left behind.
        EXPECT_EQ(lua_gettop(L), 1) << code;
        EXPECT_EQ(lua_tointeger(L, 1), 99);
        lua_settop(L, 0);
        EXPECT_EQ(EvalLua(L, "calls"), "2") << code;
        EXPECT_NE(g_pKaLuaState->GetLastError(), "") << code;
    }
    // The last case's message is still held after the loop, and it is the overflow.
    EXPECT_NE(g_pKaLuaState->GetLastError().find("stack overflow"), std::string::npos);
}

// A metatable on the globals table makes the hook's own lookup fail: still caught.
TEST_F(LuaStateTest, FailingGlobalLookupIsCaught)
{
    // ScriptUpdate is absent, so reading it runs __index and raises. The lookup therefore has to
    // be inside the protected call too; an unprotected Lua error ends the process.
    ASSERT_EQ(RunLua(L, "setmetatable(_G, { __index = function(t, k) error('no global ' .. k) end })"), "");
    g_pKaLuaState->ScriptUpdate(0.1f);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_NE(g_pKaLuaState->GetLastError().find("no global ScriptUpdate"), std::string::npos);
}

TEST_F(LuaStateTest, NextInstanceStartsAFreshInterpreter)
{
    ASSERT_EQ(RunLua(L, "function ScriptUpdate() end; leftover = 1"), "");
    KaLuaState::CreateInstance(); // exists: kept as it is
    EXPECT_EQ(g_pKaLuaState->GetState(), L);
    KaLuaState::DeleteInstance();
    EXPECT_EQ(g_pKaLuaState, nullptr);
    // A second delete with no instance does nothing, which TearDown may rely on.
    KaLuaState::DeleteInstance();
    KaLuaState::CreateInstance();
    // The old L points into the closed interpreter and must be fetched again.
    L = g_pKaLuaState->GetState();
    EXPECT_EQ(EvalLua(L, "leftover"), "nil");
    EXPECT_EQ(EvalLua(L, "ScriptUpdate"), "nil");
}
} // namespace
