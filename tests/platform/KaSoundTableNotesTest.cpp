// Damaged sound tables are named on standard error, the first fault of each file: a table that
// gives nothing (empty, UTF-16, without the columns the game reads) and a row without a needed
// cell. The game goes on without them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BoSkipNote.h"
#include "KaConfigManager.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "SoundTestFiles.h"

using soundtest::WriteText;

namespace
{
// One case: a broken table to write under Csv/ and the words its note must carry.
struct DamagedTable
{
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    const char* file;
    // A std::string because the UTF-16 cases contain zero bytes, at which a plain C string would
    // end.
    std::string text;
    // Starts with the punctuation right after the path. Rows count from 1 below the header: in
    // "Id,File\nTitle,\n" the Title line is row 1.
    const char* said; // what standard error must hold after "<path>"
};

// Found by googletest through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const DamagedTable& c, std::ostream* os) { *os << c.name; }

// Little-endian with a byte order mark, for ASCII input only: "Id" becomes FF FE 49 00 64 00.
std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string(1, c) + '\0';
    return out;
}

// Gives each case its own data folder and configuration. The sound manager is left to the test
// body, since the damaged table must exist first.
class SoundTableNotes : public ::testing::TestWithParam<DamagedTable>
{
protected:
    void SetUp() override
    {
        root = folder.Root();
        KaUtils::SetDataRoot(root.c_str());
        KaConfigManager::CreateInstance();
        BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlaySoundEffects"), "true");
        BoSkipNote::Reset();
    }
    void TearDown() override
    {
        // Undoes the setup in reverse order, while the folder still exists: members are destroyed
        // only after TearDown.
        KaSoundManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        KaUtils::SetDataRoot("");
        BoSkipNote::Reset();
    }
    soundtest::DataFolder folder;
    std::string root;
};

TEST_P(SoundTableNotes, AreNamedOnStandardError)
{
    WriteText(root + "/Csv/" + GetParam().file, GetParam().text);
    // Capture begins before the manager is created, so notes from its creation count as well as
    // those from the load.
    testing::internal::CaptureStderr();
    KaSoundManager::CreateInstance();
    g_pKaSoundManager->LoadSoundEffects(KaUtils::MakeCsvPath("SoundEffects.csv"));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string path = root + "/Csv/" + GetParam().file;
    EXPECT_NE(err.find(path + GetParam().said), std::string::npos) << err;
    // Equal first and last positions mean the path occurs once. Both are npos when it is absent,
    // so only the check above proves that there is a note.
    EXPECT_EQ(err.find(path), err.rfind(path)) << "one line for the file:\n" << err;
}

// Empty and UTF-16 files share one expected wording, while the garbage line is taken as a header
// and fails on its column names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTableNotes,
    ::testing::Values(
        DamagedTable{"EventsEmpty", "SoundEffectEvents.csv", "", ": the file holds no rows; the table is skipped."},
        DamagedTable{"EventsWithoutTheEffectColumn", "SoundEffectEvents.csv",
                     "Id,ActorCometFordEchoRain,EventCherryGardenHillWind\nPieceDeath,,OnDeath\n",
                     ": its column names lack the effect column; the table is skipped."},
        DamagedTable{"EventsRowWithoutItsEffect", "SoundEffectEvents.csv",
                     "Id,ActorCometFordEchoRain,EventCherryGardenHillWind,EffectOatBoldOakGullOak\nPieceDeath,,OnDeath,\n",
                     ", row 1: the row has no effect; the row is skipped."},
        DamagedTable{"MusicUtf16", "SoundMusicTracks.csv", Utf16("Id,File\nTitle,MusicTrackTitle.ogg\n"),
                     ": the file holds no rows; the table is skipped."},
        DamagedTable{"MusicRowWithoutItsFile", "SoundMusicTracks.csv", "Id,File\nTitle,\n",
                     ", row 1: the row has no file; the row is skipped."},
        DamagedTable{"AmbienceGarbage", "SoundAmbienceTracks.csv", "\x01\x02 garbage\n",
                     ": its column names lack the file column; the table is skipped."},
        DamagedTable{"EffectsEmpty", "SoundEffects.csv", "", ": the file holds no rows; the table is skipped."},
        DamagedTable{"EffectsUtf16", "SoundEffects.csv",
                     Utf16("Id,FileHallKettleHoneySlate,NameTulipWideRustRapid\nTurn,Beep.wav,Beep\n"),
                     ": the file holds no rows; the table is skipped."}),
    [](const ::testing::TestParamInfo<DamagedTable>& info) { return std::string(info.param.name); });
} // namespace
