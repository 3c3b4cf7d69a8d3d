// The host functions as scripts call them: arithmetic, random draws, the log, script loading.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KaLuaApi.h"
#include "KaLuaState.h"
#include "RyRandomFast.h"
#include "ScriptTestFiles.h"

using scripttest::EvalLua;
using scripttest::RunLua;
using scripttest::WriteText;

namespace
{
// Calls the host functions from Lua code and compares their results, error texts and side effects.
// The fixture creates the interpreter, keeps a copy of the global random generator and seeds it,
// and TearDown puts both back and removes the log writer. EvalLua gives an expression's value as
// text, while RunLua gives the error message, or an empty string on success. CaptureLog stands in
// for the game's log and fills s_Log. The script loading tests reuse the fixture and write their
// files into its working folder.
struct LogLine
{
    std::string text;
    int r, g, b;
};
std::vector<LogLine> s_Log;

void CaptureLog(const char* text, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // The text is copied into the line, so it stays readable after the caller's buffer is gone.
    s_Log.push_back({text, r, g, b});
}

class LuaApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaLuaState::CreateInstance();
        L = g_pKaLuaState->GetState();
        ASSERT_NE(L, nullptr);
        // The generator is global to the process. The copy is taken before seeding so that
        // TearDown can hand back the earlier sequence.
        saved = RyRandomFast::GetGlobal();
        RyRandomFast::GetGlobal().Seed(1234);
        s_Log.clear();
    }
    void TearDown() override
    {
        // Takes the writer out again, because the log test begins by checking what happens when
        // none is set.
        KaLuaApi::SetHudLogWriter(nullptr);
        RyRandomFast::GetGlobal() = saved;
        KaLuaState::DeleteInstance();
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the folder is
    // there for the interpreter's whole life.
    scripttest::WorkingFolder folder;
    lua_State* L = nullptr;
    RyRandomFast saved;
};

TEST_F(LuaApiTest, DistanceSquaredInSinglePrecision)
{
    // 3 * 3 + 4 * 4 = 25; the next case has the same differences, 4 - 1 and 5 - 1, with two
    // arguments given as text.
    EXPECT_EQ(EvalLua(L, "Util_GetDistanceSq(0, 0, 3, 4)"), "25");
    EXPECT_EQ(EvalLua(L, "Util_GetDistanceSq('1', 1, '4', 5)"), "25"); // numeric texts count
    // 0.1 is read as a float: the result is the float's square, not the double's.
    const float d = 0.1f;
    // Goes through the C API so that the exact double is compared and not its rounded text.
    lua_getglobal(L, "Util_GetDistanceSq");
    lua_pushnumber(L, 0.1);
    // Fills the other three coordinates with 0, which leaves 0.1 * 0.1 as the whole result.
    for (int i = 0; i < 3; ++i)
        lua_pushnumber(L, 0);
    ASSERT_EQ(lua_pcall(L, 4, 1, 0), 0);
    EXPECT_EQ(lua_tonumber(L, -1), static_cast<double>(d * d));
    lua_settop(L, 0);
}

TEST_F(LuaApiTest, BadArgumentsRaiseTheApiErrorFromTheFirstBadOne)
{
    struct Case
    {
        const char* code;
        const char* error;
    };
    // Covers a missing argument, a text that is no number, nil, and a boolean where a string is
    // expected.
    const Case cases[] = {
        {"Util_GetDistanceSq(0, 0, 3)", KaLuaApi::kNumberNotFound},
        {"Util_GetDistanceSq(0, 'x', {}, 4)", KaLuaApi::kNumberNotFound},
        {"Util_GetRandomFloatRanged(1)", KaLuaApi::kNumberNotFound},
        {"Util_GetRandomInt(nil)", KaLuaApi::kNumberNotFound},
        {"Util_GetRandomInt('six')", KaLuaApi::kNumberNotFound},
        {"Util_LoadScript()", KaLuaApi::kStringNotFound},
        {"Util_LoadScript(true)", KaLuaApi::kStringNotFound},
    };
    // luaL_error puts the caller's position in front; the text's own line feed sets it apart.
    for (const Case& c : cases)
        EXPECT_EQ(RunLua(L, c.code), std::string("[string \"") + c.code + "\"]:1: " + c.error) << c.code;
}

// The draws come from the global generator in the order b + (a - b) * u.
TEST_F(LuaApiTest, RandomFloatRunsFromTheSecondBoundTowardTheFirst)
{
    // Drawing from a copy predicts the next number without advancing the global generator, so the
    // call below draws the same u.
    RyRandomFast copy = RyRandomFast::GetGlobal();
    const float u = copy.NextFloat();
    lua_getglobal(L, "Util_GetRandomFloatRanged");
    lua_pushnumber(L, 10);
    lua_pushnumber(L, 2);
    ASSERT_EQ(lua_pcall(L, 2, 1, 0), 0);
    // With a = 10 and b = 2 the result is 2 + 8 * u: u = 0 gives the second bound, and a larger u
    // moves toward the first.
    EXPECT_EQ(lua_tonumber(L, -1), static_cast<double>(2.0f + 8.0f * u));
    lua_settop(L, 0);

    EXPECT_EQ(EvalLua(L, "Util_GetRandomFloatRanged(5, 5)"), "5");
    // The first bound is 10 and is never reached, while the second, 0, may be.
    ASSERT_EQ(RunLua(L, "for i = 1, 2000 do local v = Util_GetRandomFloatRanged(10, 0)\n"
                     "  assert(v >= 0 and v < 10, v) end"),
              "");
}

TEST_F(LuaApiTest, RandomIntTruncatesTheRangeAndDividesUnsigned)
{
    struct Case
    {
        const char* n;
        // The range after truncation toward zero, read as an unsigned 32-bit value.
        std::uint32_t divisor;
    };
    // 6.9 becomes 6. -3 becomes 2^32 - 3 = 0xFFFFFFFD, so the draw is hardly reduced. 1e20 and NaN
    // fit no int and both count as 0x80000000.
    const Case cases[] = {
        {"6.9", 6u}, {"'6'", 6u}, {"-3", 0xFFFFFFFDu}, {"1e20", 0x80000000u}, {"0/0", 0x80000000u},
    };
    for (const Case& c : cases)
    {
        // The copy must be taken before the call, since the call advances the global generator.
        RyRandomFast copy = RyRandomFast::GetGlobal();
        const std::uint32_t expected = copy.Next() % c.divisor;
        EXPECT_EQ(EvalLua(L, std::string("Util_GetRandomInt(") + c.n + ")"), std::to_string(expected)) << c.n;
        // Equal states after one Next() on the copy prove that the function drew exactly once.
        EXPECT_TRUE(copy == RyRandomFast::GetGlobal()) << "one draw per call";
    }
    // 6.9 truncates to 6, so the remainders run from 0 to 5 and are whole numbers.
    ASSERT_EQ(RunLua(L, "for i = 1, 500 do local v = Util_GetRandomInt(6.9)\n"
                     "  assert(v >= 0 and v <= 5 and v % 1 == 0, v) end"),
              "");
}

// A range that truncates to 0 has no answer: an error, and no draw.
TEST_F(LuaApiTest, RandomIntOfAZeroRangeIsAnError)
{
    const RyRandomFast before = RyRandomFast::GetGlobal();
    // All three truncate to 0, including -0.5, and a remainder by 0 is undefined. The message is
    // searched for because the caller's position stands in front of it.
    for (const char* n : {"0", "0.9", "-0.5"})
        EXPECT_NE(RunLua(L, std::string("Util_GetRandomInt(") + n + ")").find("range is 0"), std::string::npos) << n;
    // Checked after all three calls: the range is refused before a number is drawn, so the
    // sequence has not moved.
    EXPECT_TRUE(before == RyRandomFast::GetGlobal());
}

// The debug hooks and the special generator's stubs take anything, answer nothing, raise nothing.
TEST_F(LuaApiTest, QuietFunctionsTakeAnyArgumentsAndReturnNothing)
{
    const char* calls[] = {
        "Debug_Print('x')", "Debug_Print({})", "Debug_Print()", "Debug_Break('x')", "Debug_Break()",
        "Debug_Assert()", "Debug_Assert(1)", "Debug_Assert(0, 'zero')", "Debug_Assert(false, {})",
        "Debug_Assert('0', 'numeric text')", "Debug_Assert(nil)", "Debug_Assert(0/0)",
        "Debug_GetIniSetting('bFullScreen')", "Util_SetSpecialRandomSeed(5)",
        "Util_GetSpecialRandomFloatRanged(1, 2)", "Util_GetSpecialRandomInt()",
    };
    // select('#', ...) counts the values the call returned, which tells no result apart from a
    // returned nil. An error would not give "0" either.
    for (const char* call : calls)
        EXPECT_EQ(EvalLua(L, std::string("select('#', ") + call + ")"), "0") << call;
}

TEST_F(LuaApiTest, PrintToLogPassesShortTextsInWhite)
{
    EXPECT_EQ(RunLua(L, "Hud_PrintToLog('dropped: no log')"), "");
    KaLuaApi::SetHudLogWriter(CaptureLog);
    const std::string longest(KaLuaApi::kMaxLogTextLength, 'a');
    // Six calls give three lines. The number 12 is turned into text, while the table, the missing
    // argument and the text of 2048 characters are skipped without an error. 2047 is the longest
    // that passes.
    ASSERT_EQ(RunLua(L, "Hud_PrintToLog('Hello %s')\n"
                     "Hud_PrintToLog(12)\n"
                     "Hud_PrintToLog({})\n"
                     "Hud_PrintToLog()\n"
                     "Hud_PrintToLog(string.rep('a', 2047))\n"
                     "Hud_PrintToLog(string.rep('b', 2048))\n"),
              "");
    // Must be a fatal check, as the lines below index s_Log.
    ASSERT_EQ(s_Log.size(), 3u);
    EXPECT_EQ(s_Log[0].text, "Hello %s"); // unchanged, never a format
    EXPECT_EQ(s_Log[1].text, "12");
    EXPECT_EQ(s_Log[2].text, longest);
    for (const LogLine& line : s_Log)
        EXPECT_TRUE(line.r == 255 && line.g == 255 && line.b == 255);
}

// Adds nothing to the fixture; it gives the loading tests a suite name of their own.
class LoadScriptTest : public LuaApiTest
{
};

TEST_F(LoadScriptTest, LoadsAndRunsFilesUnderScripts)
{
    // Counts its own runs, and returns three values to show that Util_LoadScript answers true and
    // not what the file returns.
    WriteText("Scripts/Define.lua", "defined = (defined or 0) + 1\nreturn 'a', 'b', 'c'\n");
    // The name is resolved from Scripts/ and not from the folder of the calling script, so a file
    // in sub/ still finds Define.lua.
    WriteText("Scripts/sub/Nested.lua", "nested = Util_LoadScript('Define.lua')\n");
    WriteText("Scripts/..dots.lua", "dots = true\n");
    EXPECT_EQ(EvalLua(L, "Util_LoadScript('Define.lua')"), "true");
    EXPECT_EQ(EvalLua(L, "Util_LoadScript('sub/Nested.lua')"), "true");
    EXPECT_EQ(EvalLua(L, "Util_LoadScript('..dots.lua')"), "true");
    // One run came from the direct call and one from Nested.lua: a file is run again on each load,
    // not remembered.
    EXPECT_EQ(EvalLua(L, "defined"), "2");
    EXPECT_EQ(EvalLua(L, "nested"), "true");
    EXPECT_EQ(EvalLua(L, "dots"), "true");
    EXPECT_EQ(lua_gettop(L), 0);
}

// A missing, broken or failing file is an answer of false, never an error of the caller.
TEST_F(LoadScriptTest, FailuresAnswerFalse)
{
    WriteText("Scripts/Syntax.lua", "this is not lua\n");
    WriteText("Scripts/Raises.lua", "partial = 1\nerror('inside')\n");
    // Loads itself until a nested load fails. Each level then raises an error because its inner
    // load answered false, so the failure travels up to the outermost call.
    WriteText("Scripts/Self.lua", "depth = (depth or 0) + 1\nif not Util_LoadScript('Self.lua') then error('deep') end\n");
    WriteText("Outside.lua", "outside = true\n");
    const std::string tooLong(300, 'n');
    for (const std::string name : {"Missing.lua", "Syntax.lua", "Raises.lua", "Self.lua", "", "sub", tooLong.c_str()})
        EXPECT_EQ(EvalLua(L, "Util_LoadScript('" + name + "')"), "false") << name.substr(0, 20);
    // What a script did before its error stays: the assignment on its first line is not undone.
    EXPECT_EQ(EvalLua(L, "partial"), "1");
    EXPECT_EQ(EvalLua(L, "outside"), "nil");
    // Shows that Self.lua really did recurse and was not refused at its first load.
    EXPECT_EQ(EvalLua(L, "depth > 1"), "true");
}

// A name that would leave "Scripts/" is refused with an error before any file is touched.
TEST_F(LoadScriptTest, NamesThatLeaveTheFolderAreErrors)
{
    // The file exists, so a refusal cannot be confused with a file that was not found.
    WriteText("Outside.lua", "outside = true\n");
    WriteText("Scripts/In.lua", "inside = true\n");
    const std::string absolute = folder.Root() + "/Outside.lua";
    // "sub/.." would resolve to the folder itself, yet it is refused too: a ".." component is
    // enough, wherever the path ends up.
    for (const std::string& name : {std::string("../Outside.lua"), std::string(".."), std::string("sub/../../Outside.lua"),
                                   std::string("sub/.."), absolute, std::string("/etc/passwd")})
    {
        const std::string error = RunLua(L, "Util_LoadScript('" + name + "')");
        EXPECT_NE(error.find("leaves the Scripts folder"), std::string::npos) << name << ": " << error;
    }
    EXPECT_EQ(EvalLua(L, "outside"), "nil");
    // The check is on components: ".." inside a component is an ordinary name.
    EXPECT_FALSE(KaLuaApi::IsScriptNameInsideFolder("a/../In.lua"));
    EXPECT_TRUE(KaLuaApi::IsScriptNameInsideFolder("a..b/In.lua"));
    EXPECT_TRUE(KaLuaApi::IsScriptNameInsideFolder("./In.lua"));
}
} // namespace
