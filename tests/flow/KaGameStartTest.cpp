// The game start: seat requests from the settings and the setup, an online host's seat filling,
// and damaged saved games refused before anything is made.
#include "GameScreenTestSupport.h"

#include "KaGameBitPlayer.h"

using gamescreentest::GameScreenTest;
using gamescreentest::ReadFile;
using gamescreentest::WriteFile;

namespace
{
// Words of the settings with the two hashes that request computer seats.
constexpr const char* kEasyWord = "EasyGaTaGaBuGeVi";
constexpr const char* kMediumWord = "MediumMeBiFoBaLiVo";

// The server's seats as the kinds of their requests ("E" easy, "M" medium, "H" human).
std::string ServerSeats()
{
    std::string kinds;
    KaGameClient* client = KaGameGlobals::GetFirstClient();
    client->GetGameState()->m_Players.ForEach<KaGameBitPlayer>([&kinds](KaGameBitPlayer* p) {
        switch (p->GetType())
        {
        case KaGameBit::TYPE_PLAYER_MCTS_RANDOM:
            kinds += "E";
            break;
        case KaGameBit::TYPE_PLAYER_AI:
            kinds += p->iPlayoutMode == 0 ? "M" : "L";
            break;
        default:
            kinds += "H";
            break;
        }
    });
    return kinds;
}
} // namespace

TEST(GameStartWords, SettingsWordsHaveTheSeatHashes)
{
    EXPECT_EQ(RyHashString(kEasyWord), KaFsmStateMainCore::kHashSettingsEasy);
    EXPECT_EQ(RyHashString(kMediumWord), KaFsmStateMainCore::kHashSettingsMedium);
    EXPECT_EQ(RyHashString("Human"), KaFsmStateMainCore::kHashHuman);
    EXPECT_FALSE(KaFsmStateMainCore::IsSettingsSeatWord(RyHashString("AiMedium")));
    EXPECT_FALSE(KaFsmStateMainCore::IsSettingsSeatWord(RyHashString("AiEasy")));
}

struct SeatCase
{
    const char* name;
    // sPlayerType1..5; null: the key is absent; "": present without a value.
    const char* settings[5];
    // The setup's choices.
    const char* setup[5];
    const char* seats;
};

void PrintTo(const SeatCase& c, std::ostream* os) { *os << c.name; }

class GameStartSeats : public GameScreenTest, public ::testing::WithParamInterface<SeatCase>
{
};

TEST_P(GameStartSeats, RequestsTheSeatsInOrder)
{
    const SeatCase& c = GetParam();
    for (int i = 0; i < 5; ++i)
        if (c.settings[i] != nullptr)
            SetSetting(("sPlayerType" + std::to_string(i + 1)).c_str(), *c.settings[i] ? c.settings[i] : nullptr);
    SetupOffline({c.setup[0], c.setup[1], c.setup[2], c.setup[3], c.setup[4]});
    Enter();
    Frames(20);
    EXPECT_EQ(ServerSeats(), c.seats);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameStartSeats,
    ::testing::Values(
        SeatCase{"SetupWithGaps", {}, {"Human", "None", "AiMedium", "None", "AiMediumLevel2"}, "HML"},
        SeatCase{"SetupEasyPair", {}, {"AiEasy", "AiEasy", "", "", ""}, "EE"},
        SeatCase{"SettingsReplaceTheSetup", {kEasyWord, kMediumWord, nullptr, nullptr, nullptr},
                 {"AiMedium", "AiMedium", "AiMedium", "", ""}, "EM"},
        SeatCase{"SettingsHumanAndEasy", {"Human", "", kEasyWord, nullptr, nullptr}, {"AiMedium", "AiMedium", "", "", ""},
                 "HE"},
        // "AiMedium" is a setup word, not a settings word: one seat only, so the setup decides.
        SeatCase{"SettingsSetupWordsGiveTooFewSeats", {"AiMedium", kEasyWord, nullptr, nullptr, nullptr},
                 {"AiEasy", "AiMediumLevel2", "", "", ""}, "EL"},
        SeatCase{"SettingsKeyWithoutValue", {"", nullptr, nullptr, nullptr, nullptr}, {"AiEasy", "AiEasy", "", "", ""},
                 "EE"}),
    [](const ::testing::TestParamInfo<SeatCase>& info) { return std::string(info.param.name); });

struct Damage
{
    const char* name;
    const char* file;
    // The file's new contents; null removes it.
    const char* text;
    // What the refusal names, when the case checks it.
    const char* reason = "";
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class GameStartDamagedSave : public GameScreenTest, public ::testing::WithParamInterface<Damage>
{
};

// Refused before anything is made, with a reason to show; entering anyway makes no game, and
// leaving writes nothing.
TEST_P(GameStartDamagedSave, IsRefusedAndItsFilesStayByteIdentical)
{
    SetupOffline({"AiEasy", "AiEasy"});
    Enter();
    ASSERT_TRUE(PlayToSettled(300));
    Leave();
    if (GetParam().text != nullptr)
        WriteFile(Save(GetParam().file), GetParam().text);
    else
        ASSERT_EQ(std::remove(Save(GetParam().file).c_str()), 0);
    const std::string before = SavedFiles();
    // The setup offers to continue it.
    ASSERT_TRUE(KaGameGlobals::SavedGameExists());

    SetupOffline({"AiEasy", "AiEasy"}, true);
    std::string reason;
    EXPECT_FALSE(KaFsmStateMainCore::CanStartGame(reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    Enter();
    Frames(10);
    EXPECT_EQ(screen.GetCore().GetPhase(), KaFsmStateMainCore::PhaseRefused);
    EXPECT_EQ(screen.GetCore().GetRefusal(), reason);
    EXPECT_FALSE(screen.GetCore().IsGameStarted());
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
    Leave();
    EXPECT_EQ(SavedFiles(), before);
    EXPECT_EQ(std::ifstream(Save(GetParam().file)).is_open(), GetParam().text != nullptr) << "removed, and not made again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameStartDamagedSave,
    ::testing::Values(Damage{"ServerKeyMissing", "SavedData_Server.csv", "_hServerId,5\nMasterRngSeed,7\nMasterRngSeedLow,2"},
                      Damage{"ClientKeyMissing", "SavedData_Client.csv", "_hClientId,3\nMasterRngSeed,7"},
                      Damage{"HeaderOnlyLog", "SavedData_Messages.csv", "ServerId,ClientId,MsgType,MsgNumber,MsgLength"},
                      Damage{"LogCutBeforeTheNewGame", "SavedData_Messages.csv",
                             "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n5,3,0,0,0\n5,3,2,1,2,11,2\n5,3,2,2,2,11,2"},
                      Damage{"ClientFileRemoved", "SavedData_Client.csv", nullptr, "the client file is missing, unreadable or too large"},
                      Damage{"MessagesFileEmpty", "SavedData_Messages.csv", "", "the message file holds no messages"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A new game that is left before its start message was taken leaves the saved game alone.
TEST_F(GameScreenTest, LeavingBeforeTheStartKeepsTheSavedGame)
{
    SetupOffline({"AiEasy", "AiEasy"});
    Enter();
    ASSERT_TRUE(PlayToSettled(300));
    Leave();
    const std::string before = SavedFiles();
    Enter();
    Frames(3);
    Leave();
    EXPECT_EQ(SavedFiles(), before);
}

// An online host whose choices put "None" before a remote "Human": that step is settled once a
// remote human has joined, and the game starts with the seats numbered without gaps.
TEST_F(GameScreenTest, HostCountsARemoteHumanAfterANone)
{
    // The host's transport stands in for the relay; a second client plays the joining machine.
    KaGameGlobals::CreateNetworkCommsOffline();
    g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_ONLINE_HOST;
    g_KaGameSetup.sOnlineGameName = "Gamma";
    const char* choices[] = {"Human", "None", "Human", "AiEasy", "None"};
    for (int i = 0; i < 5; ++i)
        g_KaGameSetup.aSeatChoices[i] = RyHashString(choices[i]);
    Enter();
    Frames(40);
    KaFsmStateMainCore& core = screen.GetCore();
    EXPECT_EQ(core.GetPhase(), KaFsmStateMainCore::PhaseFillingSeats);
    EXPECT_EQ(core.GetSeatFillingStep(), 2);
    EXPECT_EQ(KaGameGlobals::GetServer()->GetGameState()->GetNumPlayers(), 1);

    KaGameClient* remote = KaGameGlobals::CreateClient();
    remote->ConnectToServer("Gamma");
    remote->RequestSeatHuman();
    Frames(40);
    EXPECT_EQ(core.GetPhase(), KaFsmStateMainCore::PhasePlaying);
    EXPECT_EQ(core.GetSeatFillingStep(), 5);
    KaGameState* state = KaGameGlobals::GetServer()->GetGameState();
    EXPECT_EQ(state->GetNumPlayers(), 3);
    EXPECT_NE(state->m_iPhase, KaGameState::PhaseIdle);
    Leave();
}

// A board table that cannot give a playable game: the start is refused with the table's fault,
// and entering the screen anyway makes no game.
TEST_F(GameScreenTest, DamagedTableStartsNoGame)
{
    const std::string csv = root + "/Csv";
    std::system(("rm '" + csv + "' && mkdir '" + csv + "' && for f in '" VORSTAL_RESOURCES_DIR "'/Csv/*; do ln -s \"$f\" '" +
                 csv + "/'; done && rm '" + csv + "/BuildingCards.csv'")
                    .c_str());
    WriteFile(csv + "/BuildingCards.csv", "ID,Name\n1,Lonely\n");
    SetupOffline({"AiEasy", "AiEasy"});
    std::string reason;
    EXPECT_FALSE(KaFsmStateMainCore::CanStartGame(reason));
    EXPECT_NE(reason.find("BuildingCards.csv"), std::string::npos) << reason;
    Enter();
    Frames(10);
    EXPECT_EQ(screen.GetCore().GetPhase(), KaFsmStateMainCore::PhaseRefused);
    EXPECT_EQ(screen.GetCore().GetRefusal(), reason);
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
}
