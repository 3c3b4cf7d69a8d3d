// The developer console: hidden and deaf to typing, its published pointer, its panel, and its 46
// items run through the console core as typed lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "Director.h"
#include "KaActorVisibleCardBomb.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaConsole.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaNetworkComms.h"
#include "KaSoundManager.h"
#include "KaSprite.h"
#include "KaStartup.h"
#include "KaTextureUtils.h"
#include "Node.h"

namespace {

// A transport that keeps what is sent to the server; its server is the local one.
class RecordingComms : public KaNetworkComms {
public:
    // Looks the server up on each call, so this transport can be installed before a server exists;
    // until then the id is 0.
    std::uint32_t GetServerId() override {
        const KaGameServer* server = KaGameGlobals::GetServer();
        return server != nullptr ? server->GetServerId() : 0;
    }
    // Stores a copy and delivers nothing, so the server never acts on a message and the tests
    // judge only what was sent.
    void SendMessageToServer(const KaGameMessage& msg) override { sent.push_back(msg); }
    std::vector<KaGameMessage> sent;
};

// Gives each test an initialised console on a layer of its own, with the working directory moved
// into the scratch area. Commands are run through Run, which returns the printed lines.
class KaConsoleTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // TearDown still runs after a skip, which is why it checks layer and oldDir before using
        // them.
        if (IsSkipped()) return;
        // The scene save writes under the working directory.
        char here[1024];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        // Kept before the directory changes; an empty value tells TearDown that there is nothing
        // to go back to.
        oldDir = here;
        dir = boardtest::scratchRoot() + "/console";
        // The result is not checked, as the folder may be there from an earlier test; the chdir
        // below catches a real failure.
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        layer = eng::Node::create();
        // Keeps the layer alive if the pool is drained during a test. TearDown gives this
        // reference back.
        layer->retain();
        console.Init(layer);
    }
    void TearDown() override {
        // The console goes first, because its nodes hang on the layer that is released below.
        console.Deinit();
        KaGameGlobals::Deinit();
        if (layer) layer->release();
        if (!oldDir.empty()) {
            EXPECT_EQ(chdir(oldDir.c_str()), 0);
        }
        // Both are globals that the typed commands change, so they are put back for the tests that
        // follow.
        g_fKaTextureScaler = 1.0f;
        g_bKaTextureFilter = true;
        boardtest::BoardTest::TearDown();
    }
    // What the line printed after its own echo.
    std::vector<std::string> Run(const std::string& line) {
        // With the log emptied first, the echo of this line is sure to be the first entry.
        console.ClearOutput();
        console.ParseCommandLine(line);
        std::vector<std::string> out;
        const RyList& lines = console.GetLog().GetMessages();
        // End() is a marker behind the last entry and holds no message, so the loop stops before
        // reading it.
        for (RyList::Node* n = lines.First(); n != lines.End(); n = n->pNext)
            out.push_back(static_cast<KaLogMessage*>(n->pItem)->m_pLabel->getString());
        EXPECT_FALSE(out.empty());
        if (!out.empty()) {
            // The echo is checked here and then dropped, so an empty result means that the command
            // itself printed nothing.
            EXPECT_EQ(out.front(), line);
            out.erase(out.begin());
        }
        return out;
    }
    eng::Rgb LastColour() {
        // Reads the newest log entry, so it must be called before the next Run clears the log, and
        // only when something was printed.
        return static_cast<KaLogMessage*>(console.GetLog().GetMessages().BackItem())->m_Colour;
    }

    KaConsole console;
    eng::Node* layer = nullptr;
    std::string oldDir, dir;
};

TEST_F(KaConsoleTest, StaysHiddenTakesNoCharactersAndPublishesTheFirstConsole) {
    EXPECT_EQ(g_pKaConsole, &console);
    EXPECT_EQ(console.GetSlideState(), KaConsole::kHidden);
    EXPECT_FALSE(console.IsOpen());
    EXPECT_FALSE(KaConsole::IsConsoleOpen());
    EXPECT_FALSE(console.IsVisible());
    // The line break is part of the input on purpose: a console that listened would run "abc" and
    // put it in the history, which is checked below.
    for (char c : std::string("abc\n")) console.OnCharacter(c);
    console.OnDeleteBackward();
    // One second of frames, enough to show that no slide starts by itself.
    for (int i = 0; i < 60; ++i) console.Update(1.0f / 60.0f);
    EXPECT_EQ(console.GetInput(), "");
    EXPECT_EQ(console.GetHistoryCount(), 0);
    EXPECT_EQ(console.GetSlideState(), KaConsole::kHidden);

    // The panel: black, covering the window, hidden, under everything the console writes.
    KaSprite* panel = console.GetBackground();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 220);
    EXPECT_EQ(panel->getZOrder(), 220000);
    // The content size is multiplied by the scale because the panel is checked by the area it
    // covers, whatever the size of its texture.
    EXPECT_FLOAT_EQ(panel->getContentSize().width * panel->getScaleX(), (float)boardtest::kWinW);
    EXPECT_FLOAT_EQ(panel->getContentSize().height * panel->getScaleY(), (float)boardtest::kWinH);
    // The label is optional, so its absence is no failure.
    if (console.GetSuggestionLabel()) {
        EXPECT_FALSE(console.GetSuggestionLabel()->isVisible());
    }

    // A second console keeps the first published; the first's Deinit clears the pointer.
    KaConsole second;
    // A console is inactive until Init, which makes it hidden; either way it takes no characters.
    EXPECT_EQ(second.GetSlideState(), KaConsole::kInactive);
    second.OnCharacter('x');
    EXPECT_EQ(second.GetInput(), "");
    second.Init(layer);
    EXPECT_EQ(g_pKaConsole, &console);
    // Only the console that published itself clears the pointer, so the end of the second leaves
    // the first one in place.
    second.Deinit();
    EXPECT_EQ(g_pKaConsole, &console);
    console.Deinit();
    EXPECT_EQ(g_pKaConsole, nullptr);
    // Both consoles shared this layer, so a zero shows that each took its own nodes away.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Brings the console back to its initialised state, since TearDown calls Deinit on it again.
    console.Init(layer);
}

TEST_F(KaConsoleTest, RegistersTheGameItemsWithTheirTypes) {
    struct Item { const char* name; BoConsole::CTYPE type; };
    const Item items[] = {
        {".quit", BoConsole::CTYPE_FUNCTION}, {".ToggleDisplayStats", BoConsole::CTYPE_FUNCTION},
        {".SetSpriteZoom", BoConsole::CTYPE_FUNCTION}, {".DebugSave", BoConsole::CTYPE_FUNCTION},
        {".DebugLoad", BoConsole::CTYPE_FUNCTION}, {".DebugPrintActorCounts", BoConsole::CTYPE_FUNCTION},
        {".SetTextureScaler", BoConsole::CTYPE_FUNCTION}, {".GetTextureScaler", BoConsole::CTYPE_FUNCTION},
        {".SetTextureFilter", BoConsole::CTYPE_FUNCTION}, {".GetTextureFilter", BoConsole::CTYPE_FUNCTION},
        {".GetTextureDump", BoConsole::CTYPE_FUNCTION}, {".SetLightOverlayBlendMode", BoConsole::CTYPE_FUNCTION},
        {".ListLightOverlayBlendModes", BoConsole::CTYPE_FUNCTION}, {"fVolumeMusic", BoConsole::CTYPE_FLOAT},
        {"fVolumeEffects", BoConsole::CTYPE_FLOAT}, {"bShowBombCards", BoConsole::CTYPE_BOOL},
        {"fA", BoConsole::CTYPE_FLOAT}, {"fB", BoConsole::CTYPE_FLOAT}, {"fC", BoConsole::CTYPE_FLOAT},
        {"fX", BoConsole::CTYPE_FLOAT}, {"fY", BoConsole::CTYPE_FLOAT},
        {".CreateServer", BoConsole::CTYPE_FUNCTION}, {".AddClients", BoConsole::CTYPE_FUNCTION},
        {".StartGame", BoConsole::CTYPE_FUNCTION}, {".EasyStartGameMacro", BoConsole::CTYPE_FUNCTION},
        {".GiveAllToPlayer", BoConsole::CTYPE_FUNCTION}, {".GivePointsToPlayer", BoConsole::CTYPE_FUNCTION},
        {".GiveRandomBuildingCardsToPlayer", BoConsole::CTYPE_FUNCTION},
        {".GiveRandomBombCardsToPlayer", BoConsole::CTYPE_FUNCTION},
        {".HirePermanentEngineerForPlayer", BoConsole::CTYPE_FUNCTION},
        {".HirePermanentScientistForPlayer", BoConsole::CTYPE_FUNCTION},
        {".HireContractEngineerForPlayer", BoConsole::CTYPE_FUNCTION},
        {".HireContractScientistForPlayer", BoConsole::CTYPE_FUNCTION},
        {".GiveUraniumToPlayer", BoConsole::CTYPE_FUNCTION}, {".GivePlutoniumToPlayer", BoConsole::CTYPE_FUNCTION},
        {".GiveFighterToPlayer", BoConsole::CTYPE_FUNCTION}, {".GiveBomberToPlayer", BoConsole::CTYPE_FUNCTION},
        {".GiveYellowCakeToPlayer", BoConsole::CTYPE_FUNCTION}, {".GiveMoneyToPlayer", BoConsole::CTYPE_FUNCTION},
        {".NetCurlTest", BoConsole::CTYPE_FUNCTION}, {".NetCurlTestGet", BoConsole::CTYPE_FUNCTION},
        {".NetCurlTestPost", BoConsole::CTYPE_FUNCTION}, {".AddNotice", BoConsole::CTYPE_FUNCTION},
        {".SaveGame", BoConsole::CTYPE_FUNCTION}, {".LoadGame", BoConsole::CTYPE_FUNCTION},
        {".InvalidateSaveData", BoConsole::CTYPE_FUNCTION},
    };
    // Ties the table to the console's own count, so an item added there without a row here stops
    // the build.
    static_assert(sizeof items / sizeof items[0] == KaConsole::kGameItemCount, "every game item listed");
    for (const Item& i : items) {
        const BoConsole::Item* item = console.FindItem(i.name);
        // Has to be fatal, because the item is read on the next line.
        ASSERT_NE(item, nullptr) << i.name;
        EXPECT_EQ(item->type, i.type) << i.name;
    }
    // The core's five and the game's 46.
    EXPECT_EQ(console.GetItemCount(), 5 + KaConsole::kGameItemCount);
}

// Runs a table of lines in order on one console, then checks the settings they left, the scene
// save, the longer listings and the statistics switch.
TEST_F(KaConsoleTest, TypedLinesDoWhatTheItemsSay) {
    const std::string dashes = "------------------------------------------------------";
    struct Case { const char* line; std::vector<std::string> out; };
    // The order matters, as each line sees what earlier ones set. The scaler goes to 0.5, the
    // value 0 is refused, and the next query still prints 0.500000. A variable's name alone prints
    // its value, while a value after a space or an equals sign sets it quietly. The missing seat
    // is reported before the missing client, so the bare .GiveMoneyToPlayer prints its usage. The
    // .quit line must stay last, since it writes a file and asks the run to end.
    const Case cases[] = {
        {".GetTextureScaler", {"Texture scaler set to: 1.000000", dashes}},
        {".SetTextureScaler 0.5", {"Texture scaler set to: 0.500000"}},
        {".SetTextureScaler 0", {"Texture scaler must be a number above 0."}},
        {".GetTextureScaler", {"Texture scaler set to: 0.500000", dashes}},
        {".SetTextureFilter 0", {"Texture filter set to: 0"}},
        {".GetTextureFilter", {"Texture Filter set to: 0", dashes}},
        {".GetTextureDump", {"Texture memory info dumped to debug screen."}},
        {".DebugLoad", {}},
        {".LoadGame", {}},
        {".SetLightOverlayBlendMode 0x301 0x308", {}},
        {"fVolumeMusic 0.25", {}},
        {"fVolumeMusic", {"fVolumeMusic = 0.25"}},
        {"bShowBombCards=true", {}},
        {"fA 3", {}},
        {"fA", {"fA = 3"}},
        {".SaveGame", {"No game server exists."}},
        {".InvalidateSaveData", {"No game server exists."}},
        {".GiveMoneyToPlayer 2", {"No game client exists."}},
        {".GiveMoneyToPlayer", {"Usage: .GiveMoneyToPlayer Seat"}},
        {".quit", {}},
    };
    // TearDown does not restore these two globals, so the test keeps them and puts them back
    // itself.
    const bool showCards = KaActorVisibleCardBomb::s_bShowBombCards;
    const float music = g_fKaVolumeMusic;
    // Counts everything below the working directory, folders included. If the directory can't be
    // opened, the iterator equals the end at once and the count is 0. The checks expect 0, so no
    // earlier test may leave anything there.
    const auto written = [&] {
        int n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        // Taken anew for each line, because the lines that do print may change these settings.
        const float scaler = g_fKaTextureScaler;
        const bool filter = g_bKaTextureFilter;
        EXPECT_EQ(Run(c.line), c.out) << c.line;
        // The quiet lines before .quit write no file, end nothing and leave the texture settings.
        if (c.out.empty() && std::string(c.line) != ".quit") {
            EXPECT_EQ(written(), 0) << c.line;
            EXPECT_FALSE(eng::Director::instance().isEndRequested()) << c.line;
            EXPECT_EQ(g_fKaTextureScaler, scaler) << c.line;
            EXPECT_EQ(g_bKaTextureFilter, filter) << c.line;
        }
    }
    // Shows that the refused 0 and the lines after it left the scaler at 0.5.
    EXPECT_FLOAT_EQ(g_fKaTextureScaler, 0.5f);
    EXPECT_FALSE(g_bKaTextureFilter);
    EXPECT_FLOAT_EQ(g_fKaVolumeMusic, 0.25f);
    EXPECT_TRUE(KaActorVisibleCardBomb::s_bShowBombCards);
    // .quit wrote the scene save and ended the run.
    EXPECT_TRUE(eng::Director::instance().isEndRequested());
    struct stat st;
    // stat returns 0 when the path exists. The save lands here because SetUp made this folder the
    // working directory.
    EXPECT_EQ(stat((dir + "/Save/LastDungeon.csv").c_str(), &st), 0);
    KaActorVisibleCardBomb::s_bShowBombCards = showCards;
    g_fKaVolumeMusic = music;

    const std::vector<std::string> counts = Run(".DebugPrintActorCounts");
    ASSERT_EQ(counts.size(), 23u);
    // rfind with position 0 tests for a prefix, so the count after the colon is free to vary.
    EXPECT_EQ(counts.front().rfind("TYPE_ACTOR: ", 0), 0u);
    EXPECT_EQ(counts.back().rfind("TYPE_ACTOR_WORKER: ", 0), 0u);
    // Read before the next Run, which empties the log.
    const eng::Rgb colour = LastColour();
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 255);
    const std::vector<std::string> modes = Run(".ListLightOverlayBlendModes");
    ASSERT_EQ(modes.size(), 15u);
    EXPECT_EQ(modes[2], "0x300  GL_SRC_COLOR");
    EXPECT_EQ(modes[13], "Usage: '\\SetLightOverlayBlendMode SourceInt DestInt'");
    // A name that matches no item is answered with a message and is not dropped silently.
    EXPECT_EQ(Run("HP"), std::vector<std::string>{"Unknown command HP"});

    // Compared with the state found at the start, and switched twice so that the test leaves it as
    // it was.
    const bool stats = eng::Director::instance().isDisplayStats();
    Run(".ToggleDisplayStats");
    EXPECT_NE(eng::Director::instance().isDisplayStats(), stats);
    Run(".ToggleDisplayStats");
    EXPECT_EQ(eng::Director::instance().isDisplayStats(), stats);
}

TEST_F(KaConsoleTest, ZoomAndNoticeReachTheCameraAndTheBanners) {
    // The two managers are made in this order and deleted in reverse.
    KaConfigManager::CreateInstance();
    KaCameraManager::CreateInstance();
    KaCameraGameplay* camera = g_pKaCameraManager->CreateGameplayCamera();
    Run(".SetSpriteZoom 0.45");
    // The command sets the camera's target, so no camera update is needed before the check.
    EXPECT_FLOAT_EQ(camera->fTargetZoom, 0.45f);
    Run(".SetSpriteZoom");  // no value: the zoom stays
    EXPECT_FLOAT_EQ(camera->fTargetZoom, 0.45f);
    KaCameraManager::DeleteInstance();
    KaConfigManager::DeleteInstance();

    KaHudSwooshNoticeManager* notices = KaHudSwooshNoticeManager::CreateInstance();
    notices->SetParentNode(layer);
    Run(".AddNotice");
    // A single .AddNotice adds two notices.
    EXPECT_EQ(notices->GetCount(), 2);
    KaHudSwooshNoticeManager::DeleteInstance();
}

TEST_F(KaConsoleTest, ServerClientAndDebugCommandsGoThroughTheTransport) {
    // The test keeps its own pointer in order to read the recorded messages after the transport is
    // handed over.
    auto* comms = new RecordingComms();
    // Installed before any command runs, so that every message of the test is recorded.
    KaGameGlobals::SetNetworkComms(comms);
    Run(".CreateServer");
    KaGameServer* server = KaGameGlobals::GetServer();
    ASSERT_NE(server, nullptr);
    // A second one would orphan the game the first one runs.
    EXPECT_EQ(Run(".CreateServer"), std::vector<std::string>{"A game server already exists."});
    // The refusal must also leave the first server in place, not just print the message.
    EXPECT_EQ(KaGameGlobals::GetServer(), server);

    const std::vector<std::string> added = Run(".AddClients");
    // One client asks for all five seats, so the count is 1 although five requests go out.
    ASSERT_EQ(KaGameGlobals::GetClients().GetCount(), 1);
    char created[64];
    // The id is printed in hexadecimal, so the expected text is built with the same format.
    std::snprintf(created, sizeof created, "Client created.  Client Id: %x",
                  KaGameGlobals::GetFirstClient()->GetClientId());
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front(), created);
    // The connect, then five seat requests.
    ASSERT_EQ(comms->sent.size(), 6u);
    EXPECT_EQ(comms->sent[0].MsgType, KaGameMessage::CliConnect);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(comms->sent[i].MsgType, KaGameMessage::CliRequestsSeat);

    // Drops the six connection messages, so that the indexes below start at .StartGame.
    comms->sent.clear();
    Run(".StartGame");
    Run(".GiveBomberToPlayer 3");
    Run(".HirePermanentScientistForPlayer 1");
    ASSERT_EQ(comms->sent.size(), 3u);
    EXPECT_EQ(comms->sent[0].MsgType, KaGameMessage::CliStartGame);
    EXPECT_EQ(comms->sent[0].ServerId, server->GetServerId());
    struct Debug { int code, seat; };
    // One row for each debug line above: .GiveBomberToPlayer 3 sends code 2 with seat 3, and
    // .HirePermanentScientistForPlayer 1 sends code 13 with seat 1.
    const Debug debug[] = {{2, 3}, {13, 1}};
    for (int i = 0; i < 2; ++i) {
        // The offset of 1 skips the start message at index 0.
        const KaGameMessage& m = comms->sent[1 + i];
        EXPECT_EQ(m.MsgType, KaGameMessage::DebugCommand);
        EXPECT_EQ(m.ServerId, server->GetServerId());
        // Debug commands go out with client id 0, not with the id of the client made above; the
        // seat travels as the second value.
        EXPECT_EQ(m.ClientId, 0u);
        EXPECT_EQ(m.GetInt(0), debug[i].code);
        EXPECT_EQ(m.GetInt(1), debug[i].seat);
    }
}

}  // namespace
