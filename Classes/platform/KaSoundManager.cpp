// The game's sound manager: the base manager plus the game's sound tables, volumes and switches.
#include "KaSoundManager.h"

#include "BoSkipNote.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "KaConfigManager.h"
#include "KaUtils.h"
#include "RyRandomFast.h"
#include "RyString.h"

// Non-null from CreateInstance until DeleteInstance finishes, so code that runs outside that span
// must test it.
KaSoundManager* g_pKaSoundManager = nullptr;
// Both volumes start at full, and Init changes them only when the matching setting is present and
// readable.
float g_fKaVolumeMusic = 1.0f;
float g_fKaVolumeEffects = 1.0f;
std::uint32_t (*g_pfnKaActorTypeNameHash)(KaActor* actor) = nullptr;

namespace
{
const char* const kMusicTracksCsv = "SoundMusicTracks.csv";
const char* const kAmbienceTracksCsv = "SoundAmbienceTracks.csv";
const char* const kEffectEventsCsv = "SoundEffectEvents.csv";

// Event-kind hashes of "TYPE_" + event word, in kind order 0..8.
const std::uint32_t kEventKindHashes[] = {
    0x26F57227, // TYPE_ONATTACK
    0xF37D7002,
    0x251EE673, // TYPE_ONDEATH
    0xBAFA8E90, // TYPE_ONHIT
    0x93E7AD31,
    0x0812E2C3,
    0x2F30AD7F, // TYPE_ONPICKUP
    0xF091EA67,
    0x8C603BA3,
};

// A missing config manager looks the same to callers as a missing setting: ReadVolume then keeps
// the volume and SwitchIsOn answers false.
const BoConfig::Line* FindSetting(const char* key)
{
    return g_pKaConfigManager != nullptr ? g_pKaConfigManager->Find(key) : nullptr;
}

// A present volume setting: its first word as a float limited to 0..1; no word reads 0. A word
// that is no number leaves the volume as it was.
void ReadVolume(const char* key, float& volume)
{
    const BoConfig::Line* line = FindSetting(key);
    if (line == nullptr)
        return;
    const char* word = line->GetWord(1);
    float value = 0.0f;
    // A null word skips the scan and keeps the 0. The scan needs only a leading number: "0.5"
    // gives 0.5, "80%" reads 80 and is limited to 1, "-2" becomes 0, and "loud" returns with the
    // volume untouched.
    if (word != nullptr && std::sscanf(word, "%f", &value) != 1)
        return;
    if (!(value >= 0.0f)) // also catches a NaN
        value = 0.0f;
    volume = std::min(value, 1.0f);
}

// An absent setting counts as off, so music and effects load only when their switches are present
// and true.
bool SwitchIsOn(const char* key)
{
    const BoConfig::Line* line = FindSetting(key);
    return line != nullptr && BoConfig::ParseBool(line);
}

struct Column
{
    std::uint32_t hash;
    const char* pWhat; // "file", "name", ...: the hashed column names read as no word
};

bool FileExists(const char* path)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (f != nullptr)
        std::fclose(f);
    return f != nullptr;
}

// Names, on standard error, a present sound table that gives nothing (empty, unreadable, not
// text, without the columns the game reads) or the first row that lacks a needed cell. True
// when the table can be used.
bool CheckTable(const BoCsvIn& table, const std::string& path, bool loaded, std::initializer_list<Column> columns)
{
    // A file that does not exist is refused without a note; only one that can be opened here yet
    // failed to load is named.
    if (!loaded)
    {
        if (FileExists(path.c_str()))
            BoSkipNote::Table(path.c_str(), "the file cannot be read");
        return false;
    }
    if (table.GetRowCount() == 0)
    {
        BoSkipNote::Table(path.c_str(), "the file holds no rows");
        return false;
    }
    for (const Column& c : columns)
        if (!table.HasColumn(c.hash))
        {
            const std::string why = std::string("its column names lack the ") + c.pWhat + " column";
            BoSkipNote::Table(path.c_str(), why.c_str());
            return false;
        }
    // Row 0 holds the column names, so data starts at row 1. An incomplete row does not make the
    // table unusable; readers have to skip it themselves.
    for (int row = 1; row < table.GetRowCount(); ++row)
        for (const Column& c : columns)
        {
            const char* cell = table.GetCell(row, c.hash);
            if (cell == nullptr || cell[0] == 0)
            {
                const std::string why = std::string("the row has no ") + c.pWhat;
                BoSkipNote::Row(path.c_str(), row, why.c_str());
                // Leaves the column loop only: a row is noted for its first empty cell, and the
                // check goes on with the next row.
                break;
            }
        }
    return true;
}

// Fills one of the manager's own tables, dropping what it held. The result of CheckTable is not
// used here, so a refused table is only noted and Init carries on.
void LoadTable(BoCsvIn& table, const char* name, bool indexRows, std::initializer_list<Column> columns)
{
    table.Reset();
    char full[KaUtils::kFullPathSize];
    // Copied into a string because MakeCsvPath hands out the shared path buffer. If no full path
    // can be formed, the bare name is tried instead.
    const std::string path = KaUtils::FullPath(KaUtils::MakeCsvPath(name), full, sizeof full) ? full : name;
    const bool loaded = table.Load(path.c_str());
    table.IndexColumns();
    if (indexRows)
        table.IndexRows();
    CheckTable(table, path, loaded, columns);
}

void PlayAtEffectsVolume(BoSoundEffect* effect)
{
    // The volume is set on the channel only after Play succeeds. It is applied once per start, so
    // a later change of g_fKaVolumeEffects reaches the next sound played through here.
    if (effect->Play())
        BoSoundManager::ReportError(effect->m_Channel.setVolume(g_fKaVolumeEffects));
}
} // namespace

void KaSoundManager::CreateInstance()
{
    if (g_pKaSoundManager != nullptr)
        return;
    // The pointer is set before Init runs, and the result of Init is not checked: the instance
    // stays even when the base set-up fails.
    g_pKaSoundManager = new KaSoundManager();
    g_pKaSoundManager->Init();
}

void KaSoundManager::DeleteInstance()
{
    if (g_pKaSoundManager == nullptr)
        return;
    // Shutdown has to come first, since this class's destructor adds no shutdown of its own; the
    // pointer is cleared last.
    g_pKaSoundManager->Shutdown();
    delete g_pKaSoundManager;
    g_pKaSoundManager = nullptr;
}

KaSoundManager::KaSoundManager() = default;

KaSoundManager::~KaSoundManager() = default;

// The result is that of the base set-up alone: tables that are missing or refused do not turn it
// false. The effects volume is just stored here, while the music volume also goes to a channel
// that already exists.
bool KaSoundManager::Init()
{
    const bool ok = BoSoundManager::Init();
    const Column file{RyHashString("File"), "file"};
    LoadTable(m_MusicTracks, kMusicTracksCsv, true, {file});
    LoadTable(m_AmbienceTracks, kAmbienceTracksCsv, true, {file});
    // Not indexed by row, because PlaySoundEvent walks the rows in order instead of looking one
    // up.
    LoadTable(m_EffectEvents, kEffectEventsCsv, false, {{kColumnEvent, "event"}, {kColumnEffect, "effect"}});
    ReadVolume("fVolumeMusic", g_fKaVolumeMusic);
    if (m_MusicChannel)
        ReportError(m_MusicChannel.setVolume(g_fKaVolumeMusic));
    ReadVolume("fVolumeEffects", g_fKaVolumeEffects);
    return ok;
}

void KaSoundManager::LoadMusicTrack(const char* path)
{
    if (SwitchIsOn("bPlayMusic"))
        BoSoundManager::LoadMusicTrack(path);
}

void KaSoundManager::PlayMusicTrack()
{
    BoSoundManager::PlayMusicTrack();
    // Done after the base call, so the channel tested and set is the one that call leaves behind.
    if (m_MusicChannel)
        ReportError(m_MusicChannel.setVolume(g_fKaVolumeMusic));
}

void KaSoundManager::LoadSoundEffects(const char* csvPath)
{
    if (!SwitchIsOn("bPlaySoundEffects") || csvPath == nullptr)
        return;
    // The path lives in the shared path buffer; the sound paths below reuse that buffer.
    char full[KaUtils::kFullPathSize];
    const std::string tablePath = KaUtils::FullPath(csvPath, full, sizeof full) ? full : csvPath;
    BoCsvIn table;
    const bool loaded = table.Load(tablePath.c_str());
    table.IndexColumns();
    if (!CheckTable(table, tablePath, loaded, {{kColumnFile, "file"}, {kColumnName, "name"}}))
        return;
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        const char* file = table.GetCell(row, kColumnFile);
        const char* name = table.GetCell(row, kColumnName);
        if (file == nullptr || *file == 0 || name == nullptr || *name == 0)
            continue; // named by CheckTable
        char full[KaUtils::kFullPathSize];
        if (!KaUtils::FullPath(KaUtils::MakeSoundPath(file), full, sizeof full))
        {
            BoSkipNote::Row(tablePath.c_str(), row, "the sound file's path is refused");
            continue;
        }
        // The effect is registered under its name, which is how PlaySoundEffect and PlaySoundEvent
        // find it later by hash.
        LoadSoundEffect(full, name);
    }
}

BoSoundEffect* KaSoundManager::PlaySoundEffect(std::uint32_t nameHash)
{
    BoSoundEffect* effect = GetSoundEffect(nameHash);
    if (effect != nullptr)
        PlayAtEffectsVolume(effect);
    // The effect is returned even when Play fails, so non-null means that it was found, not that
    // it is heard.
    return effect;
}

int KaSoundManager::EventKindFromName(const char* text)
{
    const std::uint32_t hash = RyHashString(text);
    if (hash == 0)
        return kEventKindNone;
    // The position in kEventKindHashes is the kind: "TYPE_ONDEATH" matches the third entry and
    // gives 2. kEventKindNone is also the loop bound, so it must stay equal to the table's length
    // when kinds are added.
    for (int kind = 0; kind < kEventKindNone; ++kind)
        if (kEventKindHashes[kind] == hash)
            return kind;
    return kEventKindNone;
}

// Collects the death rows that fit the actor, in table order, then plays one of them. Collecting
// stops at kEffectSlots candidates, so rows beyond that point have no chance of being picked.
BoSoundEffect* KaSoundManager::PlaySoundEvent(KaActor* actor)
{
    const std::uint32_t actorType =
        (actor != nullptr && g_pfnKaActorTypeNameHash != nullptr) ? g_pfnKaActorTypeNameHash(actor) : 0;
    BoSoundEffect* candidates[kEffectSlots];
    int count = 0;
    for (int row = 1; row < m_EffectEvents.GetRowCount() && count < static_cast<int>(kEffectSlots); ++row)
    {
        // The name hash folds letter case, so the words need no upper-casing to compare.
        const char* event = m_EffectEvents.GetCell(row, kColumnEvent);
        // A cell "OnDeath" becomes "TYPE_OnDeath", which hashes like "TYPE_ONDEATH" and so gives
        // kind 2; rows of other kinds are passed over.
        const std::string eventText = std::string("TYPE_") + (event ? event : "");
        if (EventKindFromName(eventText.c_str()) != kEventKindDeath)
            continue;
        // With a null actor the type is not compared, so death rows of every actor type are
        // candidates.
        if (actor != nullptr && RyHashString(m_EffectEvents.GetCell(row, kColumnActorType)) != actorType)
            continue;
        BoSoundEffect* effect = GetSoundEffect(RyHashString(m_EffectEvents.GetCell(row, kColumnEffect)));
        if (effect != nullptr)
            candidates[count++] = effect;
    }
    if (count == 0)
        return nullptr;
    // A single candidate takes no draw, leaving the global generator, which scripts also draw
    // from, where it was. With three candidates a draw of 7 gives 7 % 3 = 1, the second one. An
    // effect listed in two rows counts twice.
    BoSoundEffect* chosen =
        count == 1 ? candidates[0] : candidates[RyRandomFast::GetGlobal().Next() % static_cast<std::uint32_t>(count)];
    PlayAtEffectsVolume(chosen);
    return chosen;
}
