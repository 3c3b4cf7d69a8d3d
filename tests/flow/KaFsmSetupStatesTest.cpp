// The offline and online setup states: their layers' pages, the game-setup values they leave and
// the state they ask for, run frame by frame at a fixed frame time.
#include "KaFsmStateSetupOfflineGame.h"
#include "KaFsmStateSetupOnlineGame.h"

#include "../board/BoardTestSupport.h"
#include "KaFsm.h"
#include "KaGameSetup.h"
#include "KaGuiAnimComboButton.h"
#include "KaGuiAnimWinCreateOrJoinGame.h"
#include "KaGuiAnimTextEntry.h"
#include "KaGuiAnimWinEnterGameName.h"
#include "KaGuiAnimWinMessageBox.h"
#include "KaGuiAnimWinNewOrLoadGame.h"
#include "KaGuiAnimWinSetupPlayers.h"
#include "KaLabelBmFont.h"
#include "KaScreenFader.h"
#include "RyString.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <string>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;
using Offline = KaFsmSetupOfflineGameLayer;
using Online = KaFsmSetupOnlineGameLayer;

// A running scene and a state table holding the state under test; the data folder is a scratch
// folder of the test's own: the build's data (the game tables that a start is checked against)
// and a Save folder.
template <class State> class SetupStateTest : public boardtest::BoardTest
{
protected:
    void SetUp() override
    {
        boardtest::BoardTest::SetUp();
        if (IsSkipped())
            return;
        char dir[] = "/tmp/vorstal-setup-test-XXXXXX";
        m_Dir = ::mkdtemp(dir) ? dir : "/tmp";
        std::system(("for f in '" VORSTAL_RESOURCES_DIR "'/*; do ln -s \"$f\" '" + m_Dir + "/'; done; rm -f '" + m_Dir +
                     "/Save'; mkdir -p '" + m_Dir + "/Save'")
                        .c_str());
        KaUtils::SetDataRoot(m_Dir.c_str());
        g_KaGameSetup.Reset();
        eng::Director::instance().runWithScene(eng::Scene::create());
        m_Fsm.AddState(RyHashString("Setup"), &m_State);
        m_Fsm.ChangeState(RyHashString("Setup"));
    }
    void TearDown() override
    {
        m_Fsm.ChangeState(0);
        g_KaGameSetup.Reset();
        KaUtils::SetDataRoot("");
        if (m_Dir.rfind("/tmp/vorstal-setup-test-", 0) == 0)
            std::system(("rm -rf '" + m_Dir + "'").c_str());
        boardtest::BoardTest::TearDown();
    }
    // A saved game that Continue accepts: ids, seeds, and a log of a connection, two seats and
    // the start.
    void WriteSavedGame()
    {
        WriteSave("SavedData_Server.csv", "_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2");
        WriteSave("SavedData_Client.csv", "_hClientId,3\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2");
        WriteSave("SavedData_Messages.csv", "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n5,3,0,0,0\n"
                                            "5,3,2,1,2,11,2\n5,3,2,2,2,11,2\n5,-1,4,0,0");
    }
    void WriteSave(const char* name, const char* text)
    {
        if (std::FILE* f = std::fopen((m_Dir + "/Save/" + name).c_str(), "w"))
        {
            std::fputs(text, f);
            std::fclose(f);
        }
    }
    // One frame as the root scene runs it: the state, the scheduled layer, the drawing (the fader
    // is done only after it has been drawn).
    void Frame()
    {
        m_State.Update(kFrame);
        eng::Director::instance().updateScheduled(kFrame);
        eng::Director::instance().drawScene();
    }
    // Frames until the condition holds (at most ten seconds of frames); its last answer.
    template <class F> bool RunUntil(F condition)
    {
        for (int i = 0; i < 600; ++i)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    auto* Layer() { return m_State.GetLayer(); }
    bool Shown(KaGuiAnim* w) { return w != nullptr && w->GetVisibility() == KaGuiAnim::kShown; }
    bool RunUntilShown(KaGuiAnim* w)
    {
        return RunUntil([&] { return Shown(w); });
    }
    // Raises the button's click in its window, as a tap does.
    void Click(KaGui* window, std::uint32_t buttonId)
    {
        window->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, buttonId));
    }
    void SetSeats(KaGuiAnimWinSetupPlayers* w, std::initializer_list<const char*> types)
    {
        int seat = 0;
        for (const char* type : types)
        {
            ++seat;
            KaGui* g = Layer()->GetGuiManager().FindGui(w->GetSeatComboId(seat));
            ASSERT_NE(g, nullptr);
            while (w->GetSeatChoice(seat) != RyHashString(type))
                g->AsAnimComboButton()->NextValue();
        }
    }
    std::uint32_t Pending() const { return m_Fsm.GetPendingId(); }

    KaFsm m_Fsm;
    State m_State;
    std::string m_Dir;
};

using OfflineTest = SetupStateTest<KaFsmStateSetupOfflineGame>;
using OnlineTest = SetupStateTest<KaFsmStateSetupOnlineGame>;
} // namespace

// The layer comes with the first update, over the title picture, fading in from black for 0.5 s.
TEST_F(OfflineTest, BuildsItsLayerOnTheFirstUpdateAndFadesIn)
{
    EXPECT_EQ(Layer(), nullptr);
    Frame();
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(Layer()->getParent(), eng::Director::instance().getRunningScene());
    EXPECT_NE(Layer()->GetTitleSprites().pLogo, nullptr);
    ASSERT_NE(Layer()->GetFader(), nullptr);
    EXPECT_EQ(Layer()->GetFader()->iDirection, KaScreenFader::DIRECTION_TO_CLEAR);
    int frames = 0;
    while (Layer()->GetPage() == Offline::PAGE_FADE_IN && frames < 600)
        Frame(), ++frames;
    EXPECT_NEAR(frames * kFrame, 0.5f, 0.05f);
}

// No saved game: the seat page comes first; Start with fewer than two seats in play does nothing;
// with two it enters "InGame" with a new offline game and the five seat choices.
TEST_F(OfflineTest, SeatPageFirstAndStartNeedsTwoSeats)
{
    Frame();
    KaGuiAnimWinSetupPlayers* seats = Layer()->GetSetupPlayersWindow();
    ASSERT_TRUE(RunUntilShown(seats));
    EXPECT_FALSE(Shown(Layer()->GetNewOrLoadWindow()));

    SetSeats(seats, {"AiMedium", "None", "None", "None", "None"});
    Click(seats, seats->GetButtonId(0));
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_TRUE(Shown(seats));
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_NONE);

    SetSeats(seats, {"Human", "None", "AiMedium", "None", "AiMediumLevel2"});
    Click(seats, seats->GetButtonId(0));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("InGame"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_OFFLINE);
    EXPECT_FALSE(g_KaGameSetup.bLoadGame);
    const char* expected[] = {"Human", "None", "AiMedium", "None", "AiMediumLevel2"};
    for (int seat = 1; seat <= 5; ++seat)
        EXPECT_EQ(g_KaGameSetup.GetSeatChoice(seat), RyHashString(expected[seat - 1])) << seat;
}

// No saved game: Back on the seat page (or the back key) fades out to the title menu.
TEST_F(OfflineTest, BackFromTheSeatPageReturnsToTheTitle)
{
    Frame();
    ASSERT_TRUE(RunUntilShown(Layer()->GetSetupPlayersWindow()));
    EXPECT_TRUE(Layer()->GetSetupPlayersWindow()->OnKeyBack());
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("Shell"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_NONE);
    // Leaving takes the layer out of the scene.
    m_Fsm.ChangeState(0);
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getChildrenCount(), 0u);
}

// A saved game: new-or-continue first; Back on the seat page returns to it; Continue enters
// "InGame" with the load flag and leaves the seat choices as they were.
TEST_F(OfflineTest, SavedGameOffersNewOrContinue)
{
    WriteSavedGame();
    g_KaGameSetup.aSeatChoices[0] = 1234;
    Frame();
    KaGuiAnimWinNewOrLoadGame* choice = Layer()->GetNewOrLoadWindow();
    KaGuiAnimWinSetupPlayers* seats = Layer()->GetSetupPlayersWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    EXPECT_FALSE(Shown(seats));

    Click(choice, choice->GetButtonId(0));
    ASSERT_TRUE(RunUntilShown(seats));
    Click(seats, seats->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(choice));
    EXPECT_EQ(Pending(), 0u);

    Click(choice, choice->GetButtonId(1));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("InGame"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_OFFLINE);
    EXPECT_TRUE(g_KaGameSetup.bLoadGame);
    EXPECT_EQ(g_KaGameSetup.GetSeatChoice(1), 1234u);
}

// A saved game: Back on the new-or-continue page returns to the title menu.
TEST_F(OfflineTest, SavedGameBackReturnsToTheTitle)
{
    WriteSavedGame();
    Frame();
    KaGuiAnimWinNewOrLoadGame* choice = Layer()->GetNewOrLoadWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(2));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("Shell"));
}

// Create: the game-name window in create mode with a random name; its Next leads to the seats,
// Back there to the name again; Start hosts the game under that name with the seats chosen.
TEST_F(OnlineTest, CreateGoesThroughTheNameToTheSeats)
{
    Frame();
    KaGuiAnimWinCreateOrJoinGame* choice = Layer()->GetCreateOrJoinWindow();
    KaGuiAnimWinEnterGameName* name = Layer()->GetGameNameWindow();
    KaGuiAnimWinSetupPlayers* seats = Layer()->GetSetupPlayersWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(0));
    ASSERT_TRUE(RunUntilShown(name));
    EXPECT_TRUE(name->GetCreateMode());
    EXPECT_FALSE(name->GetJoinMode());
    const std::string random = name->GetName();
    EXPECT_EQ(random.size(), 8u);

    // The window raises Next once the relay agreed; the layer only hears the event.
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntilShown(seats));
    Click(seats, seats->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(name));
    EXPECT_EQ(name->GetName(), random);
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntilShown(seats));

    // Two humans are enough: the second joins from another machine.
    SetSeats(seats, {"Human", "Human", "None", "None", "None"});
    Click(seats, seats->GetButtonId(0));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("InGame"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_ONLINE_HOST);
    EXPECT_EQ(g_KaGameSetup.sOnlineGameName, random);
    EXPECT_EQ(g_KaGameSetup.GetSeatChoice(2), RyHashString("Human"));
    EXPECT_EQ(g_KaGameSetup.GetSeatChoice(3), RyHashString("None"));
}

// Join: an empty name in join mode, never the seat page; Next joins under the typed name.
TEST_F(OnlineTest, JoinTakesTheNameAndSkipsTheSeats)
{
    Frame();
    KaGuiAnimWinCreateOrJoinGame* choice = Layer()->GetCreateOrJoinWindow();
    KaGuiAnimWinEnterGameName* name = Layer()->GetGameNameWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(name));
    EXPECT_TRUE(name->GetJoinMode());
    EXPECT_FALSE(name->GetCreateMode());
    EXPECT_EQ(name->GetName(), "");

    // Back returns to create-or-join and clears the choice.
    Click(name, name->GetBackButtonId());
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(name));
    name->GetEntry()->ResetText("bunker");
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_FALSE(Shown(Layer()->GetSetupPlayersWindow()));
    EXPECT_EQ(Pending(), RyHashString("InGame"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_ONLINE_JOIN);
    EXPECT_EQ(g_KaGameSetup.sOnlineGameName, "bunker");
}

// Start and Back in one frame on the seat page: Back wins and the Start is dropped, so backing
// out to the title menu leads there, not into a game that was never set up.
TEST_F(OnlineTest, BackWithStartOnTheSeatPageLeavesNoStart)
{
    Frame();
    KaGuiAnimWinCreateOrJoinGame* choice = Layer()->GetCreateOrJoinWindow();
    KaGuiAnimWinEnterGameName* name = Layer()->GetGameNameWindow();
    KaGuiAnimWinSetupPlayers* seats = Layer()->GetSetupPlayersWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(0));
    ASSERT_TRUE(RunUntilShown(name));
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntilShown(seats));
    SetSeats(seats, {"Human", "Human", "None", "None", "None"});
    Click(seats, seats->GetButtonId(0));
    Click(seats, seats->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(name));
    EXPECT_FALSE(Layer()->GetStart());
    Click(name, name->GetBackButtonId());
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(2));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("Shell"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_NONE);
}

// Back on create-or-join returns to the title menu, even with a join pressed in the same frame.
TEST_F(OnlineTest, BackReturnsToTheTitle)
{
    Frame();
    KaGuiAnimWinCreateOrJoinGame* choice = Layer()->GetCreateOrJoinWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(1));
    Click(choice, choice->GetButtonId(2));
    ASSERT_TRUE(RunUntil([&] { return Pending() != 0; }));
    EXPECT_EQ(Pending(), RyHashString("Shell"));
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_NONE);
}

// Damaged game tables: neither Next of a join nor Start of a host leaves the screen; the refusal's
// box shows, the window stays and takes the next choice.
TEST_F(OnlineTest, DamagedTablesKeepJoinAndHostOnTheirPages)
{
    const std::string csv = m_Dir + "/Csv";
    std::system(("rm '" + csv + "' && mkdir '" + csv + "' && for f in '" VORSTAL_RESOURCES_DIR "'/Csv/*; do ln -s \"$f\" '" +
                 csv + "/'; done && rm '" + csv + "/BombCards.csv' && printf 'ID,Name\\n1,Dud\\n' > '" + csv +
                 "/BombCards.csv'")
                    .c_str());
    Frame();
    KaGuiAnimWinCreateOrJoinGame* choice = Layer()->GetCreateOrJoinWindow();
    KaGuiAnimWinEnterGameName* name = Layer()->GetGameNameWindow();
    KaGuiAnimWinSetupPlayers* seats = Layer()->GetSetupPlayersWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    Click(choice, choice->GetButtonId(1));
    ASSERT_TRUE(RunUntilShown(name));
    name->GetEntry()->ResetText("bunker");
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntil([&] { return Shown(Layer()->GetRefusalBox()); }));
    EXPECT_TRUE(Shown(name));
    EXPECT_EQ(Pending(), 0u);

    Click(name, name->GetBackButtonId());
    ASSERT_TRUE(RunUntilShown(choice));
    EXPECT_FALSE(Shown(Layer()->GetRefusalBox()));
    Click(choice, choice->GetButtonId(0));
    ASSERT_TRUE(RunUntilShown(name));
    name->RaiseEvent(KaGuiAnimWinEnterGameName::kEventNext, {}, KaGuiAnimWin::kToListeners);
    ASSERT_TRUE(RunUntilShown(seats));
    Click(seats, seats->GetButtonId(0));
    ASSERT_TRUE(RunUntil([&] { return Shown(Layer()->GetRefusalBox()); }));
    EXPECT_TRUE(Shown(seats));
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(Pending(), 0u);
}

// A damaged server file still offers New Game and Continue; Continue says why the saved game
// cannot be loaded, stays on the page and leaves every file as it was. A cleared set (a
// finished game) is no saved game.
namespace
{
struct DamagedServerFile
{
    const char* name;
    std::string text;
};

void PrintTo(const DamagedServerFile& c, std::ostream* os) { *os << c.name; }

std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
    {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

class OfflineDamagedServerFile : public OfflineTest, public ::testing::WithParamInterface<DamagedServerFile>
{
protected:
    std::string ReadSave(const char* name)
    {
        std::string text;
        if (std::FILE* f = std::fopen((m_Dir + "/Save/" + name).c_str(), "rb"))
        {
            char chunk[4096];
            std::size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
                text.append(chunk, n);
            std::fclose(f);
        }
        return text;
    }
    std::string AllFiles()
    {
        return ReadSave("SavedData_Server.csv") + "|" + ReadSave("SavedData_Client.csv") + "|" +
               ReadSave("SavedData_Messages.csv");
    }
};

TEST_P(OfflineDamagedServerFile, OffersContinueWhichSaysWhy)
{
    WriteSavedGame();
    if (std::FILE* f = std::fopen((m_Dir + "/Save/SavedData_Server.csv").c_str(), "wb"))
    {
        std::fwrite(GetParam().text.data(), 1, GetParam().text.size(), f);
        std::fclose(f);
    }
    const std::string before = AllFiles();
    Frame();
    KaGuiAnimWinNewOrLoadGame* choice = Layer()->GetNewOrLoadWindow();
    ASSERT_TRUE(RunUntilShown(choice));
    EXPECT_FALSE(Shown(Layer()->GetSetupPlayersWindow()));

    Click(choice, choice->GetButtonId(1));
    ASSERT_TRUE(RunUntil([&] { return Shown(Layer()->GetRefusalBox()); }));
    const std::string shown = Layer()->GetRefusalBox()->GetLabel()->getString();
    EXPECT_NE(shown.find("The saved game cannot be loaded: the server file"), std::string::npos) << shown;
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(Shown(choice));
    EXPECT_EQ(AllFiles(), before);

    Click(choice, choice->GetButtonId(0));
    EXPECT_TRUE(RunUntilShown(Layer()->GetSetupPlayersWindow()));
    EXPECT_EQ(AllFiles(), before);
}

static std::string ManyRows()
{
    std::string rows;
    for (int i = 0; i < 1500000; ++i)
        rows += "_hServerId,5\n";
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineDamagedServerFile,
    ::testing::Values(DamagedServerFile{"Garbage", "\x01\x02\x7F garbage;;\n\xC3\x28,,,\n"},
                      DamagedServerFile{"Empty", ""},
                      DamagedServerFile{"Utf16", Utf16("_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2")},
                      DamagedServerFile{"OneAndAHalfMillionRows", ManyRows()}),
    [](const ::testing::TestParamInfo<DamagedServerFile>& info) { return std::string(info.param.name); });

TEST_F(OfflineTest, AClearedSavedGameGoesStraightToTheSeats)
{
    WriteSave("SavedData_Server.csv", "_hServerId,0\nMasterRngSeed,0");
    WriteSave("SavedData_Client.csv", "_hClientId,0\nMasterRngSeed,0");
    WriteSave("SavedData_Messages.csv", "0");
    Frame();
    EXPECT_TRUE(RunUntilShown(Layer()->GetSetupPlayersWindow()));
    EXPECT_FALSE(Shown(Layer()->GetNewOrLoadWindow()));
}
