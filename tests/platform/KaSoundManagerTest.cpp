// The game's sound manager over the dummy audio driver: settings, tables, loading and playing.
#include <gtest/gtest.h>

#include <string>

#include "KaConfigManager.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "RyString.h"
#include "SoundTestFiles.h"

using soundtest::WriteText;
using soundtest::WriteWav;

namespace
{
// Each test here drives the process-wide sound manager against a private data folder that holds
// one 0.2-second tone. SetUp points the data root at that folder and creates the configuration. A
// test then writes its settings and table rows, and creates the sound manager after them, because
// the volumes are already checked right after CreateInstance. TearDown removes the manager and the
// configuration, and the folder disappears with the fixture.
class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = folder.Root();
        KaUtils::SetDataRoot(root.c_str());
        KaConfigManager::CreateInstance();
        WriteWav(root + "/Sounds/Beep.wav", 0.2);
        // The volumes are globals that outlive the manager, so a value read by an earlier test
        // would otherwise carry over into this one.
        g_fKaVolumeMusic = 1.0f;
        g_fKaVolumeEffects = 1.0f;
    }
    // A test may already have deleted its manager, as the volume test does in each round, so
    // DeleteInstance is also called with no instance alive.
    void TearDown() override
    {
        KaSoundManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        KaUtils::SetDataRoot("");
    }
    // A setting in the user layer; a null value gives the key without a word.
    void Set(const char* key, const char* value)
    {
        BoConfig::Line* line = g_pKaConfigManager->PrepareUserLine(key);
        if (value != nullptr)
            BoConfig::AppendStringToLine(line, value);
    }
    // The effect table with the game's column words and the given rows.
    void WriteEffects(const std::string& rows)
    {
        // The header takes the first line, so the rows passed in start at row 1. Each row needs
        // three cells in the order id, file, name, and its own line end.
        WriteText(root + "/Csv/SoundEffects.csv", "Id,FileHallKettleHoneySlate,NameTulipWideRustRapid\n" + rows);
    }
    // Settings and the effect table must be written before this call. The returned reference is
    // valid until DeleteInstance.
    KaSoundManager& Start()
    {
        KaSoundManager::CreateInstance();
        g_pKaSoundManager->LoadSoundEffects(KaUtils::MakeCsvPath("SoundEffects.csv"));
        return *g_pKaSoundManager;
    }
    soundtest::DataFolder folder;
    std::string root;
};
} // namespace

TEST_F(SoundManagerTest, VolumeSettingsAreClampedAndUnreadableWordsIgnored)
{
    struct Case
    {
        const char* value; // "-" for an absent key
        float expected;
    };
    // 1.7 is cut to 1 and -2 to 0, while a key without a word counts as 0. "loud" and the absent
    // key leave the global at the 1.0 set below.
    for (const Case c : {Case{"1.7", 1.0f}, Case{"-2", 0.0f}, Case{nullptr, 0.0f}, Case{"0.25", 0.25f},
                         Case{"loud", 1.0f}, Case{"-", 1.0f}})
    {
        // A new configuration drops the previous round's keys. The volumes are reset too, or the
        // "loud" round would still see the 0.25 of the round before it.
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        g_fKaVolumeMusic = 1.0f;
        g_fKaVolumeEffects = 1.0f;
        // The null test comes first because building a std::string from a null pointer is
        // undefined.
        if (c.value == nullptr || std::string(c.value) != "-")
        {
            Set("fVolumeMusic", c.value);
            Set("fVolumeEffects", c.value);
        }
        KaSoundManager::CreateInstance();
        EXPECT_FLOAT_EQ(g_fKaVolumeMusic, c.expected) << (c.value ? c.value : "(no word)");
        EXPECT_FLOAT_EQ(g_fKaVolumeEffects, c.expected) << (c.value ? c.value : "(no word)");
        KaSoundManager::DeleteInstance();
    }
}

TEST_F(SoundManagerTest, EffectsLoadOnlyWhenSwitchedOnAndPlayAtTheEffectsVolume)
{
    WriteEffects("Beep,Beep.wav,SfxBeep\n");
    // The cast gives the list one element type; a bare nullptr next to string literals would not
    // deduce. "True" belongs to the values that keep effects off, since only the lower-case word
    // switches them on here.
    for (const char* value : {static_cast<const char*>(nullptr), "false", "True"})
    {
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        if (value != nullptr)
            Set("bPlaySoundEffects", value);
        EXPECT_EQ(Start().GetSoundEffectCount(), 0) << (value ? value : "absent");
        EXPECT_EQ(g_pKaSoundManager->PlaySoundEffect(RyHashString("SfxBeep")), nullptr);
        KaSoundManager::DeleteInstance();
    }
    // The configuration of the last round is still alive and holds "True", so this word has to
    // take its place.
    Set("bPlaySoundEffects", "true");
    Set("fVolumeEffects", "0.5");
    KaSoundManager& sm = Start();
    ASSERT_EQ(sm.GetSoundEffectCount(), 1);
    BoSoundEffect* fx = sm.PlaySoundEffect(RyHashString("sfxbeep")); // the hash folds letter case
    ASSERT_NE(fx, nullptr);
    float volume = 0.0f;
    EXPECT_EQ(fx->m_Channel.getVolume(&volume), eng::AUDIO_OK);
    EXPECT_FLOAT_EQ(volume, 0.5f);
}

// Row A loads, B lacks a file, C lacks a name, D repeats the name of A and E loads, which makes
// two effects out of five rows.
TEST_F(SoundManagerTest, TableRowsWithAnEmptyCellAreSkippedAndTheFirstOfANameStays)
{
    WriteWav(root + "/Sounds/Long.wav", 1.0);
    WriteEffects("A,Beep.wav,SfxOne\n"
                 "B,,SfxTwo\n"
                 "C,Beep.wav,\n"
                 "D,Long.wav,SfxOne\n"
                 "E,Long.wav,SfxThree\n");
    Set("bPlaySoundEffects", "true");
    KaSoundManager& sm = Start();
    EXPECT_EQ(sm.GetSoundEffectCount(), 2);
    EXPECT_NE(sm.GetSoundEffect(RyHashString("SfxOne")), nullptr);
    EXPECT_EQ(sm.GetSoundEffect(RyHashString("SfxTwo")), nullptr);
    EXPECT_NE(sm.GetSoundEffect(RyHashString("SfxThree")), nullptr);
}

// The missing file stands in the first row, so finding SfxBeep afterwards shows that loading went
// on past the failure.
TEST_F(SoundManagerTest, MissingFilePrintsTheLibraryErrorLineAndTheGameGoesOn)
{
    WriteEffects("Gone,Missing.ogg,SfxGone\nBeep,Beep.wav,SfxBeep\n");
    Set("bPlaySoundEffects", "true");
    testing::internal::CaptureStdout();
    KaSoundManager& sm = Start();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("FMOD error! (5) File not found.\n"), std::string::npos) << out;
    EXPECT_EQ(sm.GetSoundEffect(RyHashString("SfxGone")), nullptr);
    EXPECT_NE(sm.PlaySoundEffect(RyHashString("SfxBeep")), nullptr);
    // Music that was never switched on: every music call is harmless.
    sm.LoadMusicTrack("Sounds/Beep.wav");
    // The file exists, so it is the absent bPlayMusic setting that keeps the track from loading.
    // The three calls after this run without a track.
    EXPECT_FALSE(sm.HasMusicTrack());
    sm.PlayMusicTrack();
    sm.PauseMusicTrack(true);
    sm.StopMusicTrack();
}

// LoadSoundEffect is called directly and works without bPlaySoundEffects, unlike loading through
// the table. Fx0 to Fx254 fill the 255 places and Fx255 gets null.
TEST_F(SoundManagerTest, TableFindsAtMost255EffectsByName)
{
    KaSoundManager::CreateInstance();
    KaSoundManager& sm = *g_pKaSoundManager;
    const std::string beep = root + "/Sounds/Beep.wav";
    int found = 0;
    // One file serves all the names, so entries are told apart by name and not by path.
    for (int i = 0; i < 256; ++i)
        found += sm.LoadSoundEffect(beep.c_str(), ("Fx" + std::to_string(i)).c_str()) != nullptr;
    EXPECT_EQ(found, 255);
    EXPECT_EQ(sm.GetSoundEffectCount(), 255);
    EXPECT_EQ(sm.GetSoundEffect(RyHashString("Fx255")), nullptr);
    sm.UnloadSoundEffect(RyHashString("Fx3"));
    EXPECT_EQ(sm.GetSoundEffect(RyHashString("Fx3")), nullptr);
    EXPECT_NE(sm.GetSoundEffect(RyHashString("Fx4")), nullptr);
}

TEST_F(SoundManagerTest, PlayingTwiceUsesTwoChannelsAndKeepsTheLast)
{
    KaSoundManager::CreateInstance();
    KaSoundManager& sm = *g_pKaSoundManager;
    BoSoundEffect* fx = sm.LoadSoundEffect((root + "/Sounds/Beep.wav").c_str(), "SfxBeep");
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->Play());
    // The handle is copied because the second Play puts its own channel into m_Channel.
    const eng::AudioChannel first = fx->m_Channel;
    ASSERT_TRUE(fx->Play());
    EXPECT_NE(fx->m_Channel.index(), first.index());
    EXPECT_EQ(sm.GetSystem()->getChannelsPlaying(), 2);
}

TEST_F(SoundManagerTest, MusicPlaysAtTheMusicVolumeOnlyWhenSwitchedOn)
{
    Set("bPlayMusic", "true");
    Set("fVolumeMusic", "0.3");
    KaSoundManager::CreateInstance();
    KaSoundManager& sm = *g_pKaSoundManager;
    // The music path is relative to the data root, whereas LoadSoundEffect is given a full path
    // above.
    sm.LoadMusicTrack("Sounds/Beep.wav");
    ASSERT_TRUE(sm.HasMusicTrack());
    sm.PlayMusicTrack();
    float volume = 0.0f;
    EXPECT_EQ(sm.GetMusicChannel().getVolume(&volume), eng::AUDIO_OK);
    EXPECT_FLOAT_EQ(volume, 0.3f);
    bool paused = false;
    sm.PauseMusicTrack(true);
    EXPECT_EQ(sm.GetMusicChannel().getPaused(&paused), eng::AUDIO_OK);
    EXPECT_TRUE(paused);
    sm.Update(0.016f);
    // The channel is still paused here, and a paused channel counts as playing.
    bool playing = false;
    sm.GetMusicChannel().isPlaying(&playing);
    EXPECT_TRUE(playing) << "the stream loops for ever";
}
