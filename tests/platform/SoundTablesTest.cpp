// The shipped sound tables: every cue the game plays is found by its hash, and the generated
// sounds load without an error.
// (Failures inside a stdout capture would be swallowed, so the checks follow it.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>

#include "BoCsvIn.h"
#include "KaConfigManager.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
// Every effect-name hash that the rules, the windows, the buttons and the board play.
const std::uint32_t kGameCues[] = {
    0x9C09C02D, 0x9FED4E6E, 0xA337CB45, 0x305C9A1A, 0xFABEDC52, 0x3F5D4AEB, 0xDBAE1010, 0xB610855A,
    0xA5B119C2, 0xF4B76686, 0xC36F8DD5, 0x1E1EA218, 0x799FFC38, 0x280DBD29, 0xA34BFF8B, 0x5D943368,
    0x55226440, 0x1CDFDD06, 0x6CC05D14, 0xC454BD4C, 0xA2788422, 0x881192C3, 0x9C879EE9, 0x6CE0AED5,
    0x5534DED4, 0x85EAF3E6, 0x1497F8E2, 0x5F1A7F2A, 0x82B64B2A, 0xBCEF8BFE, 0x6331A411,
    RyHashString("SfxNextPlayersTurn.ogg"),
};

// Tables come from the source tree, whatever the data root is, while the sounds are looked up in
// the build's resources.
std::string Shipped(const char* name) { return std::string(VORSTAL_SOURCE_DIR) + "/Resources/Csv/" + name; }
} // namespace

// Hashes are collected instead of names, so two names that differ only in letter case, or that
// collide, fail as a duplicate. The cues are looked up by the same hash.
TEST(SoundTablesTest, EveryCueOfTheGameHasARowWithItsOwnFile)
{
    BoCsvIn table;
    ASSERT_TRUE(table.Load(Shipped("SoundEffects.csv").c_str()));
    // The columns are indexed after loading and before the first GetCell that takes a column
    // constant.
    table.IndexColumns();
    std::set<std::uint32_t> names;
    std::set<std::string> files;
    // Row 0 is the header, so the data starts at 1.
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        const char* file = table.GetCell(row, KaSoundManager::kColumnFile);
        const char* name = table.GetCell(row, KaSoundManager::kColumnName);
        // These two checks must stop the test, because a null cell would go on into the hash and
        // into a std::string.
        ASSERT_NE(file, nullptr) << "row " << row;
        ASSERT_NE(name, nullptr) << "row " << row;
        EXPECT_TRUE(names.insert(RyHashString(name)).second) << name << " named twice";
        EXPECT_TRUE(files.insert(file).second) << file << " used twice";
    }
    for (std::uint32_t cue : kGameCues)
        EXPECT_EQ(names.count(cue), 1u) << std::hex << cue;
}

TEST(SoundTablesTest, DeathEventRowNamesALoadedEffectAndTheEventWordHitsItsKind)
{
    BoCsvIn events, effects;
    ASSERT_TRUE(events.Load(Shipped("SoundEffectEvents.csv").c_str()));
    ASSERT_TRUE(effects.Load(Shipped("SoundEffects.csv").c_str()));
    events.IndexColumns();
    effects.IndexColumns();
    std::set<std::uint32_t> names;
    for (int row = 1; row < effects.GetRowCount(); ++row)
        names.insert(RyHashString(effects.GetCell(row, KaSoundManager::kColumnName)));
    // Counts the matching rows, since a table without a death row would skip every check in the
    // loop and pass unnoticed.
    int deathRows = 0;
    for (int row = 1; row < events.GetRowCount(); ++row)
    {
        // An empty cell comes back as null and is replaced by "", so the text becomes just "TYPE_"
        // and no null pointer is added to a string.
        const std::string text = std::string("TYPE_") + (events.GetCell(row, KaSoundManager::kColumnEvent) ?: "");
        if (KaSoundManager::EventKindFromName(text.c_str()) != KaSoundManager::kEventKindDeath)
            continue;
        ++deathRows;
        EXPECT_EQ(events.GetCell(row, KaSoundManager::kColumnActorType), nullptr) << "every actor's type hash is 0";
        EXPECT_EQ(names.count(RyHashString(events.GetCell(row, KaSoundManager::kColumnEffect))), 1u);
    }
    EXPECT_GE(deathRows, 1);
    EXPECT_EQ(KaSoundManager::EventKindFromName(""), KaSoundManager::kEventKindNone);
    EXPECT_EQ(KaSoundManager::EventKindFromName("TYPE_onattack"), 0);
}

TEST(SoundTablesTest, GeneratedSoundsAllLoadAndTheDeathEventPlays)
{
    // One generated track stands for the whole set. The test is skipped before any instance is
    // created, so there is nothing to clean up on that path.
    const std::string sounds = std::string(VORSTAL_RESOURCES_DIR) + "/Sounds/MusicTrackTitle.ogg";
    struct stat st;
    if (::stat(sounds.c_str(), &st) != 0)
        GTEST_SKIP() << "the sounds are not generated in this build tree";
    KaUtils::SetDataRoot(VORSTAL_RESOURCES_DIR);
    KaConfigManager::CreateInstance();
    // Both switches have to be set before the manager is created and the tables are loaded, or
    // nothing would load and every cue would be silent.
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlaySoundEffects"), "true");
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlayMusic"), "true");
    // From here to the end of the capture results are only gathered in musicLoaded, deathPlayed
    // and silent, and checked afterwards.
    testing::internal::CaptureStdout();
    KaSoundManager::CreateInstance();
    KaSoundManager& sm = *g_pKaSoundManager;
    // The shipped table, the sounds of this build tree.
    sm.LoadSoundEffects(Shipped("SoundEffects.csv").c_str());
    bool musicLoaded = true;
    for (const char* track : {"Sounds/MusicTrackTitle.ogg", "Sounds/MusicTrackInGame01.ogg"})
    {
        // The first round unloads with no track present; the second makes room for the next track.
        // musicLoaded stays true only if both tracks loaded.
        sm.UnloadMusicTrack();
        sm.LoadMusicTrack(track);
        musicLoaded = musicLoaded && sm.HasMusicTrack();
        sm.PlayMusicTrack();
    }
    // The manager's own event table is emptied and filled from the shipped one, then indexed
    // again, because the column index belongs to the loaded text.
    sm.GetEffectEvents().Reset();
    sm.GetEffectEvents().Load(Shipped("SoundEffectEvents.csv").c_str());
    sm.GetEffectEvents().IndexColumns();
    // A null actor is enough here, as the death rows leave the actor type cell empty.
    const bool deathPlayed = sm.PlaySoundEvent(nullptr) != nullptr;
    std::set<std::uint32_t> silent;
    for (std::uint32_t cue : kGameCues)
        if (sm.PlaySoundEffect(cue) == nullptr)
            silent.insert(cue);
    const std::string out = testing::internal::GetCapturedStdout();
    // These checks are EXPECT and not ASSERT, so a failure still reaches the clean-up below; there
    // is no fixture to do it.
    EXPECT_TRUE(musicLoaded);
    EXPECT_TRUE(deathPlayed);
    EXPECT_TRUE(silent.empty()) << silent.size() << " cues did not play";
    EXPECT_EQ(out.find("FMOD error!"), std::string::npos) << out;
    KaSoundManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
    KaUtils::SetDataRoot("");
}
