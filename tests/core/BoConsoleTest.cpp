// The console core: variables, commands, history, completion and typing.
#include "BoConsole.h"
#include "BoConsoleOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records what a drawn console would show.
class RecordingConsole : public BoConsole
{
public:
    void SetInputText(const std::string& text) override { shownInput = text; }
    void SetSuggestionText(const std::string& text) override { suggestion = text; }

    std::string shownInput;
    // Starts as a text the tests do not expect, so finding an empty string proves that the console
    // set it.
    std::string suggestion = "(unset)";
};

// Gives each test a new console and an output of its own. The globals behind the hp and name items
// outlive a test, so they are set again each time. The output is published before Init and
// withdrawn before the members are destroyed.
class BoConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_iBoConsoleHp = 0;
        g_strBoConsoleName = "Tuv";
        BoConsoleOutput::Set(&m_Output);
        m_Console.Init();
    }
    void TearDown() override { BoConsoleOutput::Set(nullptr); }

    // Goes straight to the parser and leaves out the typed input and its completion.
    void Run(const std::string& line) { m_Console.ParseCommandLine(line); }
    // Fills only the input. Matches are looked up in Update, so a test that wants completion has
    // to call that afterwards.
    void Type(const std::string& text)
    {
        for (char c : text)
            m_Console.OnCharacter(c);
    }
    std::string LastLine() const { return m_Output.GetLineCount() ? m_Output.GetLastLine().text : ""; }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < m_Output.GetLineCount(); ++i)
            lines.push_back(m_Output.GetLine(i).text);
        return lines;
    }

    BoConsoleOutput m_Output;
    RecordingConsole m_Console;
};

// A handler is a plain function and cannot reach the fixture, so what it saw is kept in these
// globals. Tests set the count back to 0 before they use it.
int s_iUnknownCalls = 0;
BoConsole::Tokens s_UnknownTokens;
void CountUnknown(BoConsole*, const BoConsole::Tokens& tokens)
{
    ++s_iUnknownCalls;
    // Copied, since the tests read the tokens after the handler has returned.
    s_UnknownTokens = tokens;
}
} // namespace

TEST_F(BoConsoleTest, IntItemSetWithEqualsOrBlankAndShownAlone)
{
    Run("hp=5");
    EXPECT_EQ(g_iBoConsoleHp, 5);
    // Set back so that the second form has to write the 5 itself.
    g_iBoConsoleHp = 0;
    Run("hp 5");
    EXPECT_EQ(g_iBoConsoleHp, 5);
    Run("hp");
    EXPECT_EQ(LastLine(), "hp = 5");
    // The int reader takes the "%i" forms.
    Run("hp 0x10");
    EXPECT_EQ(g_iBoConsoleHp, 16);
}

TEST_F(BoConsoleTest, EveryVariableTypeSetsAndShows)
{
    bool b = false;
    unsigned char uc = 0;
    char c = 0;
    unsigned int ui = 0;
    float f = 0.0f;
    std::string s;
    // An item holds the address of its variable, so a setting made in the console lands in these
    // locals.
    m_Console.AddItem("b", &b, BoConsole::CTYPE_BOOL);
    m_Console.AddItem("uc", &uc, BoConsole::CTYPE_UCHAR);
    m_Console.AddItem("c", &c, BoConsole::CTYPE_CHAR);
    m_Console.AddItem("ui", &ui, BoConsole::CTYPE_UINT);
    m_Console.AddItem("f", &f, BoConsole::CTYPE_FLOAT);
    m_Console.AddItem("s", &s, BoConsole::CTYPE_STRING);

    struct Case
    {
        const char* set;
        const char* show;
        const char* shown;
    };
    // The type steers both reading and showing. A char is set by its code and shown as the
    // character, so 65 comes back as A, while an unsigned char stays a number. The bool reader
    // takes "TRUE" in capitals.
    const Case cases[] = {
        {"b TRUE", "b", "b = true"},
        {"uc 200", "uc", "uc = 200"},
        {"c 65", "c", "c = A"},
        {"ui 4000000", "ui", "ui = 4000000"},
        {"f 0.5", "f", "f = 0.5"},
        {"s=hello", "s", "s = hello"},
    };
    for (const Case& k : cases)
    {
        Run(k.set);
        Run(k.show);
        EXPECT_EQ(LastLine(), k.shown) << k.set;
    }
    Run("b 0");
    EXPECT_FALSE(b);
}

TEST_F(BoConsoleTest, StringJoinsTheRestOtherVariablesIgnoreExtraTokens)
{
    Run("name=Big Bob");
    // The blank is lost when the line is split, and the tokens after the name are joined with
    // nothing between them.
    EXPECT_EQ(g_strBoConsoleName, "BigBob");

    g_iBoConsoleHp = 3;
    const int before = m_Output.GetLineCount();
    Run("hp 5 6");
    // Three tokens are one too many for an int, so the setting is refused as a whole and hp keeps
    // its 3.
    EXPECT_EQ(g_iBoConsoleHp, 3);
    // Only the echo: no message for the refused setting.
    EXPECT_EQ(m_Output.GetLineCount(), before + 1);
    EXPECT_EQ(LastLine(), "hp 5 6");
}

TEST_F(BoConsoleTest, ItemNamesAreCaseSensitiveButCompletionIsNot)
{
    Run("HP");
    EXPECT_EQ(LastLine(), "Unknown command HP");

    // Completion compares the start of a name without regard to case, so "H" finds "hp". The
    // remainder is the name less the one character typed.
    Type("H");
    m_Console.Update(0.016f);
    EXPECT_EQ(m_Console.GetCompletedName(), "hp");
    EXPECT_EQ(m_Console.GetCompletionRemainder(), "p");
    EXPECT_EQ(m_Console.suggestion, "hp");

    // The first line feed completes without running; the second runs.
    const int historyBefore = m_Console.GetHistoryCount();
    m_Console.OnCharacter('\n');
    // The typed "H" is replaced by the item's own spelling. Without that the next line feed would
    // run "HP", which the parser does not know.
    EXPECT_EQ(m_Console.GetInput(), "hp");
    EXPECT_EQ(m_Console.shownInput, "hp");
    EXPECT_EQ(m_Console.suggestion, "");
    EXPECT_EQ(m_Console.GetHistoryCount(), historyBefore);
    m_Console.Update(0.016f);
    // The input is now the whole name with nothing left to complete, so this line feed runs it.
    m_Console.OnCharacter('\n');
    EXPECT_EQ(LastLine(), "hp = 0");
    EXPECT_EQ(m_Console.GetInput(), "");
    EXPECT_EQ(m_Console.shownInput, "");
}

TEST_F(BoConsoleTest, CompletionCollectsEveryMatchAndSkipsWhileOff)
{
    Type(".");
    m_Console.Update(0.0f);
    // .remove, .list and .clear all start with ".".
    EXPECT_EQ(m_Console.GetMatchCount(), 3);
    EXPECT_EQ(m_Console.suggestion, m_Console.GetMatch(0));

    m_Console.SetCompletionOff(true);
    m_Console.OnBackspace();
    m_Console.Update(0.0f);
    // The backspace emptied the input, yet the 3 matches of the earlier search are still there
    // because Update did not search again.
    EXPECT_EQ(m_Console.GetMatchCount(), 3) << "completion ran while off";
    Type("n");
    // Typing a character turns completion back on by itself.
    EXPECT_FALSE(m_Console.IsCompletionOff());
    m_Console.Update(0.0f);
    EXPECT_EQ(m_Console.GetCompletedName(), "name");

    m_Console.OnBackspace();
    m_Console.Update(0.0f);
    EXPECT_EQ(m_Console.suggestion, "");
    // An empty input is the start of any name, but it clears the matches instead of offering the
    // whole list.
    EXPECT_EQ(m_Console.GetMatchCount(), 0);
}

TEST_F(BoConsoleTest, HistoryKeepsDistinctConsecutiveLinesUpToTheLimit)
{
    Run("hp 1");
    Run("hp 1");
    EXPECT_EQ(m_Console.GetHistoryCount(), 1);
    Run("hp 2");
    Run("hp 1");
    // A line is compared only with the one just before it, so of 1, 1, 2, 1 the history keeps 1,
    // 2, 1.
    EXPECT_EQ(m_Console.GetHistoryCount(), 3);

    for (int i = 0; i < 16; ++i)
        Run("hp " + std::to_string(100 + i));
    // The 3 lines kept above and 16 new ones make 19. The limit of 15 drops the oldest 4, the last
    // of them "hp 100", so index 0 is "hp 101".
    EXPECT_EQ(m_Console.GetHistoryCount(), 15);
    EXPECT_EQ(m_Console.GetHistoryLine(0), "hp 101");
    EXPECT_EQ(m_Console.GetHistoryLine(14), "hp 115");
}

TEST_F(BoConsoleTest, RemoveDeletesTheNamedItem)
{
    Run(".remove hp");
    Run("hp");
    EXPECT_EQ(LastLine(), "Unknown command hp");

    // No argument: nothing to remove; a command may remove itself while it runs.
    const int count = m_Console.GetItemCount();
    Run(".remove");
    EXPECT_EQ(m_Console.GetItemCount(), count);
    Run(".remove .remove");
    EXPECT_EQ(m_Console.FindItem(".remove"), nullptr);
    // With .remove itself gone this is just an unknown command, so the name item stays.
    Run(".remove name");
    EXPECT_NE(m_Console.FindItem("name"), nullptr);
}

TEST_F(BoConsoleTest, ListWritesPaddedNamesValuesAndTypes)
{
    float f = 0.5f;
    m_Console.AddItem("fVolumeEffectsForTheWar", &f, BoConsole::CTYPE_FLOAT);
    Run(".list");
    const std::vector<std::string> lines = Lines();
    auto has = [&lines](const std::string& line) {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    };
    EXPECT_TRUE(has("hp___________________0____________________CTYPE_INT"));
    EXPECT_TRUE(has("name_________________Tuv__________________CTYPE_STRING"));
    // A command has no value, so its type follows the name column directly.
    EXPECT_TRUE(has(".clear_______________CTYPE_FUNCTION"));
    // A name longer than its column is not cut and runs straight into the value. The list shows a
    // float with six decimals, while asking for an item alone gives the short form, such as 0.5.
    EXPECT_TRUE(has("fVolumeEffectsForTheWar0.500000_____________CTYPE_FLOAT"));
    // The echo and one line per item.
    EXPECT_EQ(static_cast<int>(lines.size()), 1 + m_Console.GetItemCount());

    // Padding goes on until the text is longer than the width, so an empty text at width 2 gets 3
    // underscores. "abc" is past the width already and comes back unchanged.
    EXPECT_EQ(BoConsole::PadToWidth("", 2), "___");
    EXPECT_EQ(BoConsole::PadToWidth("abc", 2), "abc");
}

TEST_F(BoConsoleTest, ClearEmptiesTheOutput)
{
    Run("hp");
    Run(".clear");
    // The echo of ".clear" is gone too, so it has to be written before the command runs.
    EXPECT_EQ(m_Output.GetLineCount(), 0);
}

TEST_F(BoConsoleTest, UnknownCommandHandlerGetsEveryToken)
{
    s_iUnknownCalls = 0;
    m_Console.SetUnknownCommandHandler(&CountUnknown);
    Run("teleport 3=4");
    EXPECT_EQ(s_iUnknownCalls, 1);
    // The name stays in front as the first token, and "=" splits the arguments as a blank does.
    EXPECT_EQ(s_UnknownTokens, (BoConsole::Tokens{"teleport", "3", "4"}));
    // Blank lines reach no item and no handler, but are echoed.
    Run(" = \t");
    EXPECT_EQ(s_iUnknownCalls, 1);
    // The echo is the raw line and is not put together again from its tokens.
    EXPECT_EQ(LastLine(), " = \t");
}

TEST_F(BoConsoleTest, TokenizeSplitsAtRunsOfSeparators)
{
    // Separators at the ends or side by side make no empty tokens, so "==" is a single gap.
    EXPECT_EQ(BoConsole::Tokenize("  a==b\t c\n"), (BoConsole::Tokens{"a", "b", "c"}));
    EXPECT_EQ(BoConsole::Tokenize("x"), (BoConsole::Tokens{"x"}));
    EXPECT_TRUE(BoConsole::Tokenize("").empty());
    EXPECT_TRUE(BoConsole::Tokenize("= =\n").empty());
}

TEST_F(BoConsoleTest, CommandRunsWithAllTokens)
{
    s_iUnknownCalls = 0;
    // This form takes a function and no type. The command gets its own name at index 0, so its
    // arguments start at 1.
    EXPECT_TRUE(m_Console.AddItem(".go", &CountUnknown));
    Run(".go far away");
    EXPECT_EQ(s_iUnknownCalls, 1);
    EXPECT_EQ(s_UnknownTokens, (BoConsole::Tokens{".go", "far", "away"}));
}

TEST_F(BoConsoleTest, AddItemRefusesTakenEmptyAndNullTargetsAndFillsTo255)
{
    int other = 9;
    // The first owner of a name keeps it: "hp 4" below still reaches the global, and other stays
    // 9.
    EXPECT_FALSE(m_Console.AddItem("hp", &other, BoConsole::CTYPE_INT));
    Run("hp 4");
    EXPECT_EQ(g_iBoConsoleHp, 4);
    EXPECT_EQ(other, 9);
    EXPECT_FALSE(m_Console.AddItem("", &other, BoConsole::CTYPE_INT));
    EXPECT_FALSE(m_Console.AddItem("nothing", nullptr, BoConsole::CTYPE_INT));
    // The address of a variable cannot be added as a function; commands go through the form that
    // takes a handler.
    EXPECT_FALSE(m_Console.AddItem("fn", &other, BoConsole::CTYPE_FUNCTION));

    // The loop counts items and not rounds, because the console's own items take up places as
    // well.
    for (int i = 0; m_Console.GetItemCount() < 255; ++i)
        ASSERT_TRUE(m_Console.AddItem("v" + std::to_string(i), &other, BoConsole::CTYPE_INT));
    EXPECT_FALSE(m_Console.AddItem("oneTooMany", &other, BoConsole::CTYPE_INT));
    Run("v0 12");
    EXPECT_EQ(other, 12);

    m_Console.Deinit();
    EXPECT_EQ(m_Console.GetItemCount(), 0);
    EXPECT_EQ(m_Console.GetHistoryCount(), 0);
    // Deinit removed the built-in commands along with the rest, and a second Init brings them
    // back.
    m_Console.Init();
    EXPECT_NE(m_Console.FindItem(".list"), nullptr);
}

TEST_F(BoConsoleTest, NameSharingAnItemsHashIsNotThatItem)
{
    // "glbvs" and "yacxa" have the same exact-case hash.
    ASSERT_EQ(RyHashStringExact("glbvs"), RyHashStringExact("yacxa"));
    int v = 1;
    ASSERT_TRUE(m_Console.AddItem("glbvs", &v, BoConsole::CTYPE_INT));
    Run("yacxa 7");
    // A lookup has to compare the names once the hashes agree. By the hash alone the 7 would have
    // landed in v.
    EXPECT_EQ(v, 1);
    EXPECT_EQ(LastLine(), "Unknown command yacxa");
    // Deleting must make the same comparison, or it would remove the other item.
    m_Console.DeleteItem("yacxa");
    EXPECT_NE(m_Console.FindItem("glbvs"), nullptr);
}

TEST_F(BoConsoleTest, TypingStopsAt255Characters)
{
    Type(std::string(300, 'x'));
    EXPECT_EQ(m_Console.GetInput().size(), 255u);
    EXPECT_EQ(m_Console.shownInput.size(), 255u);
    m_Console.OnBackspace();
    EXPECT_EQ(m_Console.GetInput().size(), 254u);
    Type("yz");
    EXPECT_EQ(m_Console.GetInput().size(), 255u);
    // There was one free place: "y" takes it and "z" is dropped. A full input refuses new
    // characters and does not push out old ones.
    EXPECT_EQ(m_Console.GetInput().back(), 'y');
}

TEST_F(BoConsoleTest, HeldBackspaceRepeatsEveryNinetyMilliseconds)
{
    Type("abcdef");
    m_Console.SetBackspaceHeld(true);
    // The timer counts down: 0.2 - 0.1 leaves 0.1 and nothing happens, then the next 0.1 brings it
    // to 0, removes one letter and starts it again at 0.09. After that 0.05 leaves 0.04, and
    // another 0.05 uses that up and removes the next letter.
    m_Console.SetBackspaceTimer(0.2f);
    m_Console.Update(0.1f);
    EXPECT_EQ(m_Console.GetInput(), "abcdef");
    m_Console.Update(0.1f);
    EXPECT_EQ(m_Console.GetInput(), "abcde");
    EXPECT_FLOAT_EQ(m_Console.GetBackspaceTimer(), 0.09f);
    m_Console.Update(0.05f);
    EXPECT_EQ(m_Console.GetInput(), "abcde");
    m_Console.Update(0.05f);
    EXPECT_EQ(m_Console.GetInput(), "abcd");
    EXPECT_EQ(m_Console.shownInput, "abcd");

    // An empty input stays empty.
    for (int i = 0; i < 10; ++i)
        m_Console.Update(0.1f);
    // Each step of 0.1 is longer than the 0.09 interval, so four steps take the letters left and
    // the other six meet an empty input.
    EXPECT_EQ(m_Console.GetInput(), "");
    m_Console.SetBackspaceHeld(false);
    Type("q");
    // A whole second is many intervals long, but with the key released nothing is removed.
    m_Console.Update(1.0f);
    EXPECT_EQ(m_Console.GetInput(), "q");
}

TEST_F(BoConsoleTest, SuggestionClearedFlagKeepsTheSuggestionEmpty)
{
    m_Console.SetSuggestionCleared(true);
    Type("h");
    m_Console.Update(0.0f);
    // "h" would complete to "hp", but the flag holds through typing and Update, and the completed
    // name stays empty as well.
    EXPECT_EQ(m_Console.suggestion, "");
    EXPECT_EQ(m_Console.GetCompletedName(), "");
}

TEST(BoConsoleOutputless, LinesWithoutPublishedOutputAreDropped)
{
    BoConsoleOutput::Set(nullptr);
    BoConsole console;
    console.Init();
    // This line has nowhere to write its answer and the next has nothing to clear, so both must
    // cope with a null output. They still enter the history.
    console.ParseCommandLine("hp");
    console.ParseCommandLine(".clear");
    EXPECT_EQ(console.GetHistoryCount(), 2);
}
