// The audio layer: handles that go stale, end notices on the frame thread, the no-sound
// output, and real samples reaching an audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Audio.h"
#include "KaConfigManager.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "RyString.h"
#include "SoundTestFiles.h"

namespace
{
// Checks the audio layer both directly, through eng::AudioSystem with its sounds, channels and end
// callbacks, and from above, through the game's sound manager. Tests that play something write
// into a data folder of their own. Those using the manager set the environment, data root and user
// setting before creating it, and undo the root at the end. Callbacks count into an Ended reached
// through the channel's user data. For real output, SDL's disk driver writes the samples to a
// file, and the tests count the loud ones after the managers are gone.
struct Ended
{
    int count = 0;
    void* user = nullptr;
};

// The user pointer has to be the Ended given to setUserData, and it must outlive the update that
// delivers the notice.
void OnEnded(eng::AudioChannel, void* user)
{
    Ended* e = static_cast<Ended*>(user);
    ++e->count;
}

// The search goes on one character after the start of each match, so overlapping matches count as
// well: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// 16-bit samples of the disk driver's output beyond +-threshold; -1 when it was not written.
int LoudSamples(const std::string& path, int threshold)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return -1;
    // Reads at most 1,048,576 samples; anything later in the file is not counted.
    std::vector<short> samples(1 << 20);
    const size_t n = std::fread(samples.data(), sizeof(short), samples.size(), f);
    std::fclose(f);
    int loud = 0;
    // Looks only at the samples that were read, because the rest of the buffer is zeros. Each
    // comparison adds 1 or 0.
    for (size_t i = 0; i < n; ++i)
        loud += samples[i] > threshold || samples[i] < -threshold;
    return loud;
}

// Pumps the game's sound manager for about `ms` milliseconds of real time.
void PumpSound(int ms)
{
    // The division drops the remainder: 300 ms gives 30 rounds, and less than 10 ms gives none.
    // The sleep matters because the device takes its samples in real time.
    for (int i = 0; i < ms / 10; ++i)
    {
        g_pKaSoundManager->Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Two sound managers without a device, in a process of their own: on standard error, whether
// both ran silently and how often the notice and an error were printed.
void RunSilentTwice()
{
    // Set before a manager exists, because SDL picks its driver when audio is started. An unknown
    // name leaves it without a device.
    soundtest::ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    const soundtest::DataFolder folder;
    const std::string& root = folder.Root();
    soundtest::WriteWav(root + "/Sounds/Beep.wav", 0.2);
    soundtest::WriteText(root + "/Csv/SoundEffects.csv",
                         "Id,FileHallKettleHoneySlate,NameTulipWideRustRapid\nBeep,Beep.wav,SfxBeep\n");
    KaUtils::SetDataRoot(root.c_str());
    KaConfigManager::CreateInstance();
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlaySoundEffects"), "true");
    // The capture spans both runs, so a second notice from the second manager would be counted.
    testing::internal::CaptureStdout();
    bool ok = true;
    for (int run = 0; run < 2; ++run)
    {
        KaSoundManager::CreateInstance();
        ok = ok && g_pKaSoundManager->GetSystem() != nullptr && g_pKaSoundManager->GetSystem()->isSilent();
        g_pKaSoundManager->LoadSoundEffects(KaUtils::MakeCsvPath("SoundEffects.csv"));
        // Without a device, playing still has to return something other than null, so callers need
        // no special case. The && skips the call once an earlier check has failed.
        ok = ok && g_pKaSoundManager->PlaySoundEffect(RyHashString("SfxBeep")) != nullptr;
        g_pKaSoundManager->Update(0.016f);
        KaSoundManager::DeleteInstance();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // The death test compares standard error, so the result goes there, after the capture of
    // standard output has ended.
    std::fprintf(stderr, "silent %d, notices %d, errors %d\n", ok, Count(out, "the game runs silently"),
                 Count(out, "FMOD error!"));
    std::fflush(stderr);
    KaConfigManager::DeleteInstance();
    KaUtils::SetDataRoot("");
}
} // namespace

// The notice is printed once a process: the two runs go in a fresh process of the test binary's
// own, whatever ran before them in this one.
TEST(AudioNoDeviceTest, WithoutAnyAudioDeviceTheGameRunsSilentlyAndSaysSoOnce)
{
    // In this style googletest starts the test binary again for the death test instead of only
    // forking, so the child has printed no notice yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is 0 whatever RunSilentTwice found; the verdict is in the printed line. _Exit
    // leaves without running static destructors.
    EXPECT_EXIT((RunSilentTwice(), std::_Exit(0)), ::testing::ExitedWithCode(0), "silent 1, notices 1, errors 0\n");
}

// Uses only two channels so that a slot has to be used again while an old handle to it still
// exists.
TEST(AudioTest, StoppedPlayGoesStaleAndItsEndNoticeComesWithTheNextUpdate)
{
    const soundtest::DataFolder folder;
    const std::string& root = folder.Root();
    soundtest::WriteWav(root + "/a.wav", 1.0);
    eng::AudioSystem* sys = nullptr;
    ASSERT_EQ(eng::AudioSystem::create(&sys), eng::AUDIO_OK);
    ASSERT_EQ(sys->init(2), eng::AUDIO_OK);
    eng::AudioSound* sound = nullptr;
    ASSERT_EQ(sys->createSound((root + "/a.wav").c_str(), eng::AUDIO_LOOP_OFF, &sound), eng::AUDIO_OK);
    Ended ended;
    eng::AudioChannel first;
    ASSERT_EQ(sys->playSound(sound, false, &first), eng::AUDIO_OK);
    first.setUserData(&ended);
    first.setEndCallback(OnEnded);
    // A volume above the range is accepted but held at 1, as the reading below shows.
    EXPECT_EQ(first.setVolume(3.0f), eng::AUDIO_OK);
    float v = 0;
    first.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(first.stop(), eng::AUDIO_OK);
    EXPECT_EQ(ended.count, 0) << "notices never come from inside a call";
    // stop only ends the play; the callback runs here, so game code is not entered in the middle
    // of an audio call.
    sys->update();
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(first.setVolume(0.5f), eng::AUDIO_ERR_INVALID_HANDLE);

    // Two channels: a third play finds none free; a stale handle never reaches a new play.
    eng::AudioChannel a, b, c;
    ASSERT_EQ(sys->playSound(sound, false, &a), eng::AUDIO_OK);
    ASSERT_EQ(sys->playSound(sound, false, &b), eng::AUDIO_OK);
    EXPECT_EQ(sys->playSound(sound, false, &c), eng::AUDIO_ERR_CHANNEL_ALLOC);
    EXPECT_FALSE(c);
    // Both channels are busy, so a or b now has the slot that first once used. The old handle must
    // be refused rather than pause the new play.
    EXPECT_EQ(first.setPaused(true), eng::AUDIO_ERR_INVALID_HANDLE);
    // Starts as true, so a getPaused that wrote nothing would fail the check.
    bool paused = true;
    EXPECT_EQ(a.getPaused(&paused), eng::AUDIO_OK);
    EXPECT_FALSE(paused);
    EXPECT_EQ(sound->release(), eng::AUDIO_OK);
    bool playing = true;
    a.isPlaying(&playing);
    EXPECT_FALSE(playing) << "releasing a sound ends its plays";
    EXPECT_EQ(sys->release(), eng::AUDIO_OK);
    EXPECT_EQ(eng::AudioSystem::current(), nullptr);
}

// Silent output still reports missing files and accepts volume changes, but a play does not last
// as long as its sound.
TEST(AudioTest, NoSoundOutputLoadsChecksFilesAndEndsPlaysAtTheNextFrame)
{
    const soundtest::DataFolder folder;
    const std::string& root = folder.Root();
    soundtest::WriteWav(root + "/a.wav", 5.0);
    eng::AudioSystem* sys = nullptr;
    ASSERT_EQ(eng::AudioSystem::create(&sys), eng::AUDIO_OK);
    EXPECT_EQ(eng::AudioSystem::create(&sys), eng::AUDIO_ERR_INITIALIZED) << "one system at a time";
    // The refused create was given the same pointer, so it is fetched again instead of relying on
    // what that call left in it.
    sys = eng::AudioSystem::current();
    ASSERT_EQ(sys->setOutput(eng::AudioOutput::NoSound), eng::AUDIO_OK);
    // Captured and thrown away, to keep what init prints out of the test's output.
    testing::internal::CaptureStdout();
    ASSERT_EQ(sys->init(4), eng::AUDIO_OK);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sys->isSilent());
    eng::AudioSound* sound = nullptr;
    EXPECT_EQ(sys->createSound((root + "/none.wav").c_str(), 0, &sound), eng::AUDIO_ERR_FILE_NOTFOUND);
    ASSERT_EQ(sys->createSound((root + "/a.wav").c_str(), 0, &sound), eng::AUDIO_OK);
    eng::AudioChannel ch;
    ASSERT_EQ(sys->playSound(sound, false, &ch), eng::AUDIO_OK);
    EXPECT_EQ(ch.setVolume(0.5f), eng::AUDIO_OK);
    sys->update(); // the frame it started in
    sys->update();
    // The sound lasts 5 s, yet the second update has ended it.
    bool playing = true;
    ch.isPlaying(&playing);
    EXPECT_FALSE(playing);
    EXPECT_EQ(sys->init(4), eng::AUDIO_ERR_INITIALIZED);
    sys->release();
}

// Valid results run from 0 to AUDIO_RESULT_COUNT - 1; the values just outside, -1 and the count
// itself, must give the fallback text.
TEST(AudioTest, EveryResultHasAText)
{
    for (int r = 0; r < eng::AUDIO_RESULT_COUNT; ++r)
        EXPECT_GT(std::string(eng::audioErrorString(r)).size(), 5u) << r;
    EXPECT_STREQ(eng::audioErrorString(-1), "Unknown error.");
    EXPECT_STREQ(eng::audioErrorString(eng::AUDIO_RESULT_COUNT), "Unknown error.");
}

// Follows an effect the whole way: its row in the table, the hash of its name, the play and the
// samples written by the device.
TEST(AudioDiskTest, EffectPlayedByItsHashWritesSoundToTheDevice)
{
    const soundtest::DataFolder folder;
    const std::string& root = folder.Root();
    const std::string disk = root + "/out.raw";
    soundtest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    soundtest::ScopedEnv file("SDL_DISKAUDIOFILE", disk.c_str());
    soundtest::WriteWav(root + "/Sounds/Tone.wav", 0.3, 660.0);
    soundtest::WriteText(root + "/Csv/SoundEffects.csv",
                         "Id,FileHallKettleHoneySlate,NameTulipWideRustRapid\nTone,Tone.wav,SfxTone\n");
    KaUtils::SetDataRoot(root.c_str());
    KaConfigManager::CreateInstance();
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlaySoundEffects"), "true");
    KaSoundManager::CreateInstance();
    ASSERT_FALSE(g_pKaSoundManager->GetSystem()->isSilent());
    g_pKaSoundManager->LoadSoundEffects(KaUtils::MakeCsvPath("SoundEffects.csv"));
    // The hash is made from SfxTone, the last column of the row, not from the id or the file name.
    ASSERT_NE(g_pKaSoundManager->PlaySoundEffect(RyHashString("SfxTone")), nullptr);
    PumpSound(300);
    KaSoundManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
    KaUtils::SetDataRoot("");

    // More than 1000 samples must go beyond 2000 either way. A missing file gives -1 and fails
    // too.
    EXPECT_GT(LoudSamples(disk, 2000), 1000);
}

// Music is streamed from the real resources, so the temporary folder holds only the output.
TEST(AudioDiskTest, GeneratedTitleMusicStreamsSoundToTheDevice)
{
    const std::string title = std::string(VORSTAL_RESOURCES_DIR) + "/Sounds/MusicTrackTitle.ogg";
    if (std::FILE* probe = std::fopen(title.c_str(), "rb"))
        std::fclose(probe);
    else
        GTEST_SKIP() << "the sounds are not generated in this build tree";
    // Everything that needs undoing comes after the skip above, which leaves the test at once.
    const soundtest::DataFolder folder;
    const std::string disk = folder.Root() + "/out.raw";
    soundtest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    soundtest::ScopedEnv file("SDL_DISKAUDIOFILE", disk.c_str());
    KaUtils::SetDataRoot(VORSTAL_RESOURCES_DIR);
    KaConfigManager::CreateInstance();
    // Music has a setting of its own, apart from the one for effects.
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlayMusic"), "true");
    KaSoundManager::CreateInstance();
    g_pKaSoundManager->LoadMusicTrack("Sounds/MusicTrackTitle.ogg");
    ASSERT_TRUE(g_pKaSoundManager->HasMusicTrack());
    g_pKaSoundManager->PlayMusicTrack();
    PumpSound(400);
    KaSoundManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
    KaUtils::SetDataRoot("");

    // The threshold is lower than for the test tone, but more than 1000 samples must still pass
    // it.
    EXPECT_GT(LoudSamples(disk, 500), 1000);
}
