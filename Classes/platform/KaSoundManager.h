// The game's sound manager: the base manager plus the game's sound tables, volumes and switches.
#pragma once

#include <cstdint>

#include "BoCsvIn.h"
#include "BoSoundManager.h"

class KaActor;

class KaSoundManager : public BoSoundManager
{
public:
    // Column-name hashes of "SoundEffects.csv" (the words are in the table's first row).
    static constexpr std::uint32_t kColumnFile = 0x0DB47D7F;   // file under "Sounds/"
    static constexpr std::uint32_t kColumnName = 0xD166C29F;   // effect name, found by hash
    // Column-name hashes of "SoundEffectEvents.csv".
    static constexpr std::uint32_t kColumnActorType = 0xFBB76ECC;
    static constexpr std::uint32_t kColumnEvent = 0xC8489D3E;
    static constexpr std::uint32_t kColumnEffect = 0x67185FB5;
    // The event kind whose rows PlaySoundEvent picks from ("TYPE_ONDEATH").
    static constexpr int kEventKindDeath = 2;
    // EventKindFromName for a text that names no kind.
    static constexpr int kEventKindNone = 9;

    // Creates the singleton and runs Init (nothing when it exists).
    static void CreateInstance();
    // Shuts the singleton down and deletes it.
    static void DeleteInstance();

    KaSoundManager();
    ~KaSoundManager() override;

    // The base set-up, the music, ambience and effect-event tables and the two volumes.
    bool Init() override;
    // Loads the track only while "bPlayMusic" is true.
    void LoadMusicTrack(const char* path) override;
    // Plays the track at the music volume.
    void PlayMusicTrack() override;

    // Loads every effect of the table (a data path) while "bPlaySoundEffects" is true.
    void LoadSoundEffects(const char* csvPath);
    // Plays the effect with that name hash at the effects volume; the effect, or null.
    BoSoundEffect* PlaySoundEffect(std::uint32_t nameHash);
    // Plays a death-event effect listed for the actor (or for no actor type); null when none.
    BoSoundEffect* PlaySoundEvent(KaActor* actor);
    // The event kind 0..8 of an event text ("TYPE_..."), 9 when it names none.
    static int EventKindFromName(const char* text);

    BoCsvIn& GetMusicTracks() { return m_MusicTracks; }
    BoCsvIn& GetAmbienceTracks() { return m_AmbienceTracks; }
    BoCsvIn& GetEffectEvents() { return m_EffectEvents; }

private:
    BoCsvIn m_MusicTracks;
    BoCsvIn m_AmbienceTracks;
    BoCsvIn m_EffectEvents;
};

extern KaSoundManager* g_pKaSoundManager;
// Process-wide volumes 0..1, from "fVolumeMusic" and "fVolumeEffects"; the options window
// changes them too.
extern float g_fKaVolumeMusic;
extern float g_fKaVolumeEffects;
// The actor type-name hash used by PlaySoundEvent (every actor answers 0 today); the board
// library replaces it when it links.
extern std::uint32_t (*g_pfnKaActorTypeNameHash)(KaActor* actor);
