// The game's log sinks: the rules' and the network's console lines reach the console output.
#include "KaGameLogSinks.h"

#include "KaConfigManager.h"
#include "KaGameState.h"
#include "KaGuiAnimWinLog.h"
#include "KaHudLog.h"
#include "KaLuaApi.h"
#include "KaPlayerColours.h"
#include "Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Colour = BoConsoleOutput::Colour;

// Every test starts with new sinks and ends with sinks and settings deleted, so neither a
// published pointer nor a bLogGameToConsole line carries over into the next test.
class KaGameLogSinksTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSinks = KaGameLogSinks::CreateInstance(); }
    void TearDown() override
    {
        // Some tests have already deleted the sinks by now, so this call also has to work when no
        // instance is left.
        KaGameLogSinks::DeleteInstance();
        KaConfigManager::DeleteInstance();
    }
    BoConsoleOutput& Out() { return m_pSinks->GetOutput(); }
    void LogToConsoleSetting(const char* word)
    {
        // Creates the settings on demand. A test that changes the word deletes the manager first,
        // so the new word goes into fresh settings.
        KaConfigManager::CreateInstance()->PrepareUserLine("bLogGameToConsole")->AppendWord(word);
    }

    KaGameLogSinks* m_pSinks = nullptr;
};
} // namespace

TEST_F(KaGameLogSinksTest, InstallPublishesAndDeleteWithdrawsOnlyItsOwn)
{
    // A second create hands back the existing instance instead of replacing it.
    EXPECT_EQ(KaGameLogSinks::CreateInstance(), m_pSinks);
    EXPECT_EQ(BoConsoleOutput::Get(), &Out());
    EXPECT_EQ(KaGameStateSink::Get(), m_pSinks);
    EXPECT_EQ(KaNetLogSink::Get(), m_pSinks);

    KaNetLogSink other;
    // Takes over the network slot, so the delete below finds its own pointer in two slots and a
    // stranger's in the third, which it must leave in place.
    KaNetLogSink::Set(&other);
    KaGameLogSinks::DeleteInstance();
    EXPECT_EQ(BoConsoleOutput::Get(), nullptr);
    EXPECT_EQ(KaGameStateSink::Get(), nullptr);
    EXPECT_EQ(KaNetLogSink::Get(), &other);
    // The replacement sink is a local, so its pointer is withdrawn before it goes out of scope.
    KaNetLogSink::Set(nullptr);
    // Nothing to log into now: the forwarders drop the lines.
    KaNetLogSink::ServerConsole("dropped");
    ConsolePrintf("dropped");
}

TEST_F(KaGameLogSinksTest, GameLinesFollowTheSettingAndTheClientColour)
{
    KaGameState state;
    // A nonzero client id selects the "C: " prefix and the client colour.
    state.m_uClientId = 0x1234;
    state.LogToConsole("unset");
    // A missing setting counts as off, the same as "false".
    EXPECT_EQ(Out().GetLineCount(), 0);
    LogToConsoleSetting("false");
    state.LogToConsole("off");
    EXPECT_EQ(Out().GetLineCount(), 0);
    KaConfigManager::DeleteInstance();

    LogToConsoleSetting("true");
    // A colour unlike the client's shows that a client line ignores the current colour, yet still
    // resets it to the default afterwards.
    Out().SetColour(10, 20, 30);
    state.LogToConsole("client");
    ASSERT_EQ(Out().GetLineCount(), 1);
    EXPECT_EQ(Out().GetLastLine().text, "C: client");
    EXPECT_EQ(Out().GetLastLine().colour, Out().GetClientColour());
    EXPECT_EQ(Out().GetColour(), BoConsoleOutput::kDefaultColour);

    // Without a client id the line takes the current colour.
    state.m_uClientId = 0;
    // Set again because the previous line put the current colour back to the default.
    Out().SetColour(10, 20, 30);
    state.LogToConsole("plain");
    EXPECT_EQ(Out().GetLastLine().text, "plain");
    EXPECT_EQ(Out().GetLastLine().colour, (Colour{10, 20, 30}));
    EXPECT_EQ(Out().GetColour(), BoConsoleOutput::kDefaultColour);

    // General console lines ignore the setting.
    KaConfigManager::DeleteInstance();
    ConsolePrintf("Player %i, waiting...", 2);
    EXPECT_EQ(Out().GetLastLine().text, "Player 2, waiting...");
}

TEST_F(KaGameLogSinksTest, NetworkLinesServerInMagentaThenWhite)
{
    Out().SetColour(1, 1, 1);
    KaNetLogSink::Console("refused");
    EXPECT_EQ(Out().GetLastLine().colour, (Colour{1, 1, 1}));
    KaNetLogSink::ServerConsole("server line");
    EXPECT_EQ(Out().GetLastLine().text, "server line");
    EXPECT_EQ(Out().GetLastLine().colour, (Colour{255, 0, 255}));
    // The colour set before the call, 1,1,1, is not restored; a server line leaves white behind.
    EXPECT_EQ(Out().GetColour(), (Colour{255, 255, 255}));
    // The in-game log does not exist yet: nothing lands on the console.
    KaNetLogSink::Hud("hud", 255, 0, 0);
    // The two lines are "refused" and "server line"; the HUD text added none.
    EXPECT_EQ(Out().GetLineCount(), 2);
}

TEST_F(KaGameLogSinksTest, SoundCueWithoutSoundManagerIsDropped)
{
    m_pSinks->PlaySoundEffect(0x1497F8E2);
    // With no in-game log or window published, these two lines are dropped as well and do not fall
    // back to the console.
    m_pSinks->HudLogLine(1, "P1 text");
    m_pSinks->GameLogWindowLine(-1, "text");
    EXPECT_EQ(Out().GetLineCount(), 0);
}

TEST_F(KaGameLogSinksTest, InGameLinesReachThePublishedLogAsPlainText)
{
    eng::Node* layer = eng::Node::create();
    // Holds the layer while the log uses it as parent; the release at the end of the test pairs
    // with this.
    layer->retain();
    KaHudLog log;
    log.SetParentNode(layer);
    g_pKaHudLog = &log;

    // Each line is also printed, as it stands, to standard output.
    testing::internal::CaptureStdout();
    // The percent signs check that text is passed as data: used as a format string, %s and %n
    // would read or write through arguments that do not exist.
    m_pSinks->HudLogLine(2, "P2 took 100%s");
    KaNetLogSink::Hud("relay says %n%n", 255, 255, 0);
    ASSERT_NE(KaLuaApi::GetHudLogWriter(), nullptr);
    KaLuaApi::GetHudLogWriter()("script", 255, 255, 255);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "P2 took 100%s\nrelay says %n%n\nscript\n");

    // Rows are kept even where this test's data has no font to draw them.
    std::vector<std::string> rows;
    // Each row is a list of cells, and its first cell holds the text.
    log.GetCsv().GetRows().ForEach<RyList>([&](RyList* row) {
        rows.push_back(static_cast<BoCsvOut::Cell*>(row->FrontItem())->pText);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"P2 took 100%s", "relay says %n%n", "script"}));
    EXPECT_EQ(Out().GetLineCount(), 0);

    // Once the log is unpublished, a line reaches neither standard output nor the rows, so the row
    // count stays at three.
    g_pKaHudLog = nullptr;
    testing::internal::CaptureStdout();
    m_pSinks->HudLogLine(-1, "dropped");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.GetCsv().GetRowCount(), 3);
    log.Clear();
    layer->release();

    KaGameLogSinks::DeleteInstance();
    // The script writer is withdrawn with the sinks, so scripts cannot call into a deleted
    // instance.
    EXPECT_EQ(KaLuaApi::GetHudLogWriter(), nullptr);
}

// Game-log window lines reach the published window as plain text, in the seat's colour.
TEST_F(KaGameLogSinksTest, GameLogWindowLinesReachThePublishedWindow)
{
    // Stands in for the real window and records what AddMessage receives, so text and colour can
    // be compared without drawing.
    struct Window : KaGuiAnimWinLog
    {
        void AddMessage(const char* text, const eng::Rgb& colour) override
        {
            lines.push_back(text);
            colours.push_back(colour);
        }
        std::vector<std::string> lines;
        std::vector<eng::Rgb> colours;
    } window;

    m_pSinks->GameLogWindowLine(1, "dropped: no window");
    g_pKaGuiAnimWinLog = &window;
    m_pSinks->GameLogWindowLine(3, "P3 took 100%s%n");
    m_pSinks->GameLogWindowLine(-1, "short line");
    // Null text adds no message: of the four calls, only the second and third are recorded.
    m_pSinks->GameLogWindowLine(2, nullptr);
    g_pKaGuiAnimWinLog = nullptr;

    EXPECT_EQ(window.lines, (std::vector<std::string>{"P3 took 100%s%n", "short line"}));
    ASSERT_EQ(window.colours.size(), 2u);
    // Seat 3 gets its player colour, while seat -1, which belongs to no player, gets white.
    const eng::Rgb seat3 = GetPlayerColour(3);
    EXPECT_EQ(window.colours[0].r, seat3.r);
    EXPECT_EQ(window.colours[0].g, seat3.g);
    EXPECT_EQ(window.colours[0].b, seat3.b);
    EXPECT_EQ(window.colours[1].r, 255);
    EXPECT_EQ(window.colours[1].g, 255);
    EXPECT_EQ(window.colours[1].b, 255);
}
