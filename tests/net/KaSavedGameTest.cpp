// The three saved-game files: exact bytes, the cleared form, the saved-game check, refusal of
// damaged files, and the numbering after a load.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace
{
// The stream is copied in binary, so line ends compare exactly. A file that cannot be opened reads
// as no text, just like an empty one; a test that must tell the two apart has to ask stat().
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so a read that
// follows sees the complete text.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SavedGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, and root
        // can be copied from it only afterwards.
        char dir[] = "/tmp/vorstal-save-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        // The game's tables, so a game can start here.
        ASSERT_EQ(std::system(("cp -r " VORSTAL_SOURCE_DIR "/Resources/Csv " + root + "/").c_str()), 0);
        // The saved games also land under this root, so it must be set before a test starts or
        // saves a game.
        KaUtils::SetDataRoot(root.c_str());
    }
    void TearDown() override
    {
        // Some tests have already called Deinit by now, so it has to stand being called twice. It
        // comes first, while the data root and its folder still exist.
        KaGameGlobals::Deinit();
        KaUtils::SetDataRoot("");
        std::system(("rm -rf " + root).c_str());
    }

    std::string Save(const char* name) const { return root + "/Save/" + name; }

    // A small lobby game: one client, two seats, started.
    void PlaySmallGame()
    {
        KaGameGlobals::CreateNetworkCommsOffline();
        // Fixed id and seed make the saved bytes predictable. Both have their top bit set, so the
        // files show them as negative numbers: 0x9ABCDEF0 is 2596069104, and less 2^32 that is
        // -1698898192.
        server = KaGameGlobals::CreateServerForLoadGame(0x9ABCDEF0u, 0xF00DF00Du);
        client = KaGameGlobals::CreateClient();
        // 0xC0FFEE01 is likewise saved as -1056969215. The rows and client files in the damage
        // cases below repeat these numbers, so a change here must be carried there.
        client->SetIds(server->GetServerId(), 0xC0FFEE01u);
        KaGameMessage connect(server->GetServerId(), client->GetClientId(), KaGameMessage::CliConnect);
        client->SendMessageToServer(connect);
        client->RequestSeatHuman();
        client->RequestSeatAiMedium();
        // Ten frames give the three messages time to arrive; the tests read the server's log and
        // seats right after this.
        for (int i = 0; i < 10; ++i)
            KaGameGlobals::Update(1.0f / 60.0f);
    }

    // The host's start message (client id -1, number 0), then a few frames.
    void StartSmallGame()
    {
        // This goes straight to the network comms instead of through the client, so its number is
        // set by hand. It is logged as the row "-1698898192,-1,4,0,0".
        KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        start.MsgNumber = 0;
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        for (int i = 0; i < 10; ++i)
            KaGameGlobals::Update(1.0f / 60.0f);
    }

    std::string root;
    // Both pointers hold only until Deinit. A test that loads afterwards must first take what it
    // needs from them, then fetch the new objects from KaGameGlobals.
    KaGameServer* server = nullptr;
    KaGameClient* client = nullptr;
};

TEST_F(SavedGameTest, ClearedFilesHoldExactlyTheZeroRows)
{
    // Nothing has been saved yet at this point, so clearing must also work without earlier files.
    PlaySmallGame();
    ASSERT_TRUE(KaGameGlobals::ClearSavedGame());
    // The cleared files end without a line break, and the server and client files carry no
    // MasterRngSeedHigh or MasterRngSeedLow row. All three exist, yet they must not count as a
    // saved game.
    EXPECT_EQ(ReadFile(Save("SavedData_Messages.csv")), "0");
    EXPECT_EQ(ReadFile(Save("SavedData_Server.csv")), "_hServerId,0\nMasterRngSeed,0");
    EXPECT_EQ(ReadFile(Save("SavedData_Client.csv")), "_hClientId,0\nMasterRngSeed,0");
    EXPECT_FALSE(KaGameGlobals::SavedGameExists());
}

// A row gives server, client, type, number and length, then as many values as the length says. In
// "-1698898192,-1056969215,2,1,2,9,2" the type is 2, the number 1 and the length 2, followed by
// the values 9 and 2.
TEST_F(SavedGameTest, SavedFilesHoldTheLogAndSignedIds)
{
    PlaySmallGame();
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    // No frame runs between the save and this read, so the generator still holds the two halves
    // that were written.
    const KaGameState& s = *server->GetGameState();
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "_hServerId,-1698898192\nMasterRngSeed,-267522035\nMasterRngSeedHigh,%d\nMasterRngSeedLow,%d",
                  static_cast<int>(s.m_Rng.a), static_cast<int>(s.m_Rng.b));
    EXPECT_EQ(ReadFile(Save("SavedData_Server.csv")), expected);
    // Header, then connect (0), the two seat requests (1, 2) with kind and param.
    EXPECT_EQ(ReadFile(Save("SavedData_Messages.csv")),
              "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n"
              "-1698898192,-1056969215,0,0,0\n"
              "-1698898192,-1056969215,2,1,2,9,2\n"
              "-1698898192,-1056969215,2,2,2,7,0");
    // rfind with position 0 can match only at the start, so this tests the first two rows and
    // leaves the rest of the file open.
    EXPECT_EQ(ReadFile(Save("SavedData_Client.csv")).rfind("_hClientId,-1056969215\nMasterRngSeed,-267522035\n", 0),
              0u);
    EXPECT_TRUE(KaGameGlobals::SavedGameExists());
}

TEST_F(SavedGameTest, ARefusedMessageStaysOutOfTheLogAndTheReplayCrossesItsNumber)
{
    PlaySmallGame();
    // Connect and the two seats used numbers 0 to 2, so this request is number 3 and the easy AI
    // seat below is number 4. The log then steps from 2 to 4, and the replay has to accept that
    // gap.
    KaGameMessage bad(server->GetServerId(), client->GetClientId(), KaGameMessage::CliRequestsSeat);
    bad.AddInt(99); // no such player kind
    bad.AddInt(0);
    client->SendMessageToServer(bad);
    client->RequestSeatAiEasy();
    for (int i = 0; i < 10; ++i)
        KaGameGlobals::Update(1.0f / 60.0f);
    StartSmallGame();
    // Two seats from the small game and the easy AI; the refused request adds none.
    ASSERT_EQ(server->GetGameState()->GetNumPlayers(), 3);
    const int lastNumber = server->GetClientLastMsgNumber(client->GetClientId());
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    // The text is how the refused row would look from its type on: type 2, number 3, length 2,
    // values 99 and 0.
    EXPECT_EQ(ReadFile(Save("SavedData_Messages.csv")).find(",2,3,2,99,0"), std::string::npos);
    KaGameGlobals::Deinit();

    ASSERT_TRUE(KaGameGlobals::LoadSavedGame(1.0f / 60.0f));
    EXPECT_EQ(KaGameGlobals::GetServer()->GetGameState()->GetNumPlayers(), 3);
    // The id is written out because the fixture's client pointer no longer holds after Deinit.
    EXPECT_EQ(KaGameGlobals::GetServer()->GetClientLastMsgNumber(0xC0FFEE01u), lastNumber);
}

TEST_F(SavedGameTest, LoadRebuildsSeatsAndContinuesTheNumbering)
{
    PlaySmallGame();
    // The game must be started before saving: a log without the start row is refused on load, as
    // the case LogCutBeforeStart shows.
    StartSmallGame();
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    // Read before Deinit, which ends the server that knows it.
    const int lastNumber = server->GetClientLastMsgNumber(client->GetClientId());
    KaGameGlobals::Deinit();

    ASSERT_TRUE(KaGameGlobals::LoadSavedGame(1.0f / 60.0f));
    KaGameServer* s = KaGameGlobals::GetServer();
    KaGameClient* c = KaGameGlobals::GetFirstClient();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->GetServerId(), 0x9ABCDEF0u);
    EXPECT_EQ(c->GetClientId(), 0xC0FFEE01u);
    EXPECT_EQ(s->GetGameState()->GetNumPlayers(), 2);
    EXPECT_EQ(c->GetGameState()->GetNumPlayers(), 2);
    EXPECT_EQ(c->GetGameState()->m_uMasterSeed, 0xF00DF00Du);
    // The loaded client must go on from the number the server last saw, or its next message would
    // reuse one already in the log.
    EXPECT_EQ(c->GetLastSentNumber(), lastNumber);
    // Loading replays the log; once it returns, neither the quiet flag nor the replay state may be
    // left on.
    EXPECT_FALSE(c->GetGameState()->m_bQuiet);
    EXPECT_FALSE(KaGameGlobals::IsReplaying());
}

TEST_F(SavedGameTest, MissingSaveFolderIsCreated)
{
    PlaySmallGame();
    struct stat st;
    // Makes sure the folder is absent beforehand; otherwise finding it after the save would prove
    // nothing.
    ASSERT_NE(stat((root + "/Save").c_str(), &st), 0);
    EXPECT_TRUE(KaGameGlobals::SaveGame());
    EXPECT_EQ(stat((root + "/Save").c_str(), &st), 0);
}

// One way to spoil a single file of a good save. The name becomes part of the test's name, so it
// must be unique within its suite and hold only letters, digits or underscores.
struct Damage
{
    const char* name;
    const char* file;
    // The file's new contents; null removes it.
    const char* text;
    // What the refusal names, when the case checks it.
    const char* reason = "";
};

// Test names carry the case; the listing need not print its bytes.
void PrintTo(const Damage&, std::ostream* os) { *os << "case"; }


// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SavedGameTest.
class SavedGameDamage : public SavedGameTest, public ::testing::WithParamInterface<Damage>
{
};

// A damaged saved game is refused before anything is made, and its files stay as they were.
TEST_P(SavedGameDamage, IsRefusedAndLeftUntouched)
{
    // Each case starts from a complete, started save, so the one file changed below is the only
    // cause of a refusal.
    PlaySmallGame();
    StartSmallGame();
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    // The game must be gone before the load is tried, so that the null checks at the end show that
    // the refused load made nothing.
    KaGameGlobals::Deinit();
    if (GetParam().text != nullptr)
        WriteFile(Save(GetParam().file), GetParam().text);
    else
        ASSERT_EQ(std::remove(Save(GetParam().file).c_str()), 0);
    // Joins the name and contents of each file that exists. An emptied file still adds its name
    // and a colon while a removed one adds nothing, so a load that recreated a missing file would
    // show as a difference.
    const auto files = [&] {
        std::string all;
        struct stat st;
        for (const char* name : {"SavedData_Messages.csv", "SavedData_Server.csv", "SavedData_Client.csv"})
            all += stat(Save(name).c_str(), &st) == 0 ? name + std::string(":") + ReadFile(Save(name)) : "";
        return all;
    };
    // Taken after the damage is done: the spoiled files are what must survive, not the good ones.
    const std::string before = files();
    std::string checked;
    EXPECT_FALSE(KaGameGlobals::CheckSavedGame(checked));
    EXPECT_FALSE(checked.empty());
    EXPECT_NE(checked.find(GetParam().reason), std::string::npos) << checked;
    std::string reason;
    EXPECT_FALSE(KaGameGlobals::LoadSavedGame(1.0f / 60.0f, &reason));
    // The check and the load must agree on the reason, so a caller can show either one.
    EXPECT_EQ(reason, checked);
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
    EXPECT_EQ(KaGameGlobals::GetFirstClient(), nullptr);
    EXPECT_EQ(KaGameGlobals::GetNetworkComms(), nullptr);
    EXPECT_EQ(files(), before);
}

// Each case swaps or removes one file whole. MessageRowShort announces 4 values and holds 1;
// LogCutBeforeStart has sound rows but none of type 4, the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameDamage,
    ::testing::Values(
        Damage{"ServerKeyMissing", "SavedData_Server.csv", "_hServerId,5\nMasterRngSeed,7"},
        Damage{"ServerValueNotANumber", "SavedData_Server.csv",
               "_hServerId,5\nMasterRngSeed,seven\nMasterRngSeedHigh,1\nMasterRngSeedLow,2"},
        Damage{"ClientFileMissingKeys", "SavedData_Client.csv", "_hClientId,3"},
        Damage{"MessageRowShort", "SavedData_Messages.csv",
               "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n-1698898192,-1056969215,2,1,4,9"},
        Damage{"MessageKindUnknown", "SavedData_Messages.csv",
               "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n-1698898192,-1056969215,77,0,0"},
        Damage{"HeaderOnlyLog", "SavedData_Messages.csv", "ServerId,ClientId,MsgType,MsgNumber,MsgLength"},
        Damage{"LogCutBeforeStart", "SavedData_Messages.csv",
               "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n"
               "-1698898192,-1056969215,0,0,0\n"
               "-1698898192,-1056969215,2,1,2,9,2\n"
               "-1698898192,-1056969215,2,2,2,7,0"},
        Damage{"ServerFileRemoved", "SavedData_Server.csv", nullptr, "the server file is missing, unreadable or too large"},
        Damage{"ClientFileRemoved", "SavedData_Client.csv", nullptr, "the client file is missing, unreadable or too large"},
        Damage{"MessagesFileRemoved", "SavedData_Messages.csv", nullptr, "the message file is missing, unreadable or too large"},
        Damage{"ServerFileEmpty", "SavedData_Server.csv", "", "the server file lacks a key"},
        Damage{"ClientFileEmpty", "SavedData_Client.csv", "", "the client file lacks a key"},
        Damage{"MessagesFileEmpty", "SavedData_Messages.csv", "", "the message file holds no messages"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The log of the fixture's started game with a last row as given: a row cut inside, or a cell
// that is no number in its range, makes the saved game damaged. So do rows of another game.
#define LOG_OF_THE_STARTED_GAME(last)                                                                                 \
    "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n"                                                                \
    "-1698898192,-1056969215,0,0,0\n"                                                                                \
    "-1698898192,-1056969215,2,1,2,9,2\n"                                                                            \
    "-1698898192,-1056969215,2,2,2,7,0\n"                                                                            \
    "-1698898192,-1,4,0,0\n" last
// Adjacent string literals join at compile time, so this can stand in the middle of a row. The
// number is far too large for any 64-bit integer.
#define NINETY_DIGITS "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
// Where the macro is used, the rows before the last are sound and include the start, so only the
// last row can be at fault: "2,3,2,9" lacks its second value and "2,3,2,9,2,5" has one too many.
// The remaining cases are well formed but disagree with the other files, such as server 77 in the
// rows against -1698898192 in the server file.
INSTANTIATE_TEST_SUITE_P(
    CutAndMixed, SavedGameDamage,
    ::testing::Values(
        Damage{"LastRowCutToTwoCells", "SavedData_Messages.csv", LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215")},
        Damage{"LastRowCutInsideItsValues", "SavedData_Messages.csv",
               LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215,2,3,2,9")},
        Damage{"LastRowLongerThanItsLength", "SavedData_Messages.csv",
               LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215,2,3,2,9,2,5")},
        Damage{"ValueOfManyDigits", "SavedData_Messages.csv",
               LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215,2,3,2,9," NINETY_DIGITS)},
        Damage{"ValueNotANumber", "SavedData_Messages.csv",
               LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215,2,3,2,9,2x")},
        Damage{"LengthOfManyDigits", "SavedData_Messages.csv",
               LOG_OF_THE_STARTED_GAME("-1698898192,-1056969215,2,3," NINETY_DIGITS ",9,2")},
        Damage{"MessagesOfAnotherServer", "SavedData_Messages.csv",
               "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n"
               "77,-1056969215,0,0,0\n77,-1056969215,2,1,2,9,2\n77,-1,4,0,0"},
        Damage{"ClientFileOfAnotherClient", "SavedData_Client.csv",
               "_hClientId,5\nMasterRngSeed,-267522035\nMasterRngSeedHigh,1\nMasterRngSeedLow,2"},
        Damage{"ClientFileOfAnotherGame", "SavedData_Client.csv",
               "_hClientId,-1056969215\nMasterRngSeed,12\nMasterRngSeedHigh,1\nMasterRngSeedLow,2"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
#undef NINETY_DIGITS
#undef LOG_OF_THE_STARTED_GAME

// A run of 64 MB of digits in the last cell of the log.
TEST_F(SavedGameTest, AHugeRunOfDigitsInTheLastCellIsRefused)
{
    PlaySmallGame();
    StartSmallGame();
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    KaGameGlobals::Deinit();
    std::string log = ReadFile(Save("SavedData_Messages.csv"));
    // Keeps everything up to and including the last comma, so the digits appended next replace the
    // last cell and the row keeps its count of cells.
    log.resize(log.rfind(',') + 1);
    // 64u << 20 is 67108864 bytes.
    log.append(64u << 20, '7');
    WriteFile(Save("SavedData_Messages.csv"), log);
    std::string reason;
    EXPECT_FALSE(KaGameGlobals::CheckSavedGame(reason));
    // The refusal must come from parsing the number, not from the size of the file, which has a
    // reason text of its own.
    EXPECT_NE(reason.find("not a number in its range"), std::string::npos) << reason;
    EXPECT_EQ(ReadFile(Save("SavedData_Messages.csv")).size(), log.size());
}
} // namespace
