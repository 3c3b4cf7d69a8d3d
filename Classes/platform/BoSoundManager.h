// The sound manager base: one music track and a table of sound effects over the audio layer.
#pragma once

#include <cstdint>

#include "Audio.h"
#include "RyHashTable.h"

// One loaded effect and the channel of its last play.
class BoSoundEffect
{
public:
    BoSoundEffect() = default;
    virtual ~BoSoundEffect() = default;

    // Plays the effect on a free channel of the manager's system; false when it did not start
    // (the channel is then none, so no later volume change reaches another sound).
    bool Play();

    eng::AudioSound* m_pSound = nullptr;
    eng::AudioChannel m_Channel;
    int m_iLoopCount = 0; // 0: play once
};

class BoSoundManager
{
public:
    // Mixing channels opened at start-up.
    static constexpr int kChannels = 100;
    // The oldest audio-layer interface this manager works with.
    static constexpr unsigned kRequiredVersion = 0x00010000;
    // Effects the table can find by name (one slot always stays empty).
    static constexpr unsigned kEffectSlots = 256;

    BoSoundManager();
    virtual ~BoSoundManager();

    // Sets the audio system up; false (and no system) when it cannot be made or is too old.
    // Without an audio device the system runs with its no-sound output and Init succeeds.
    virtual bool Init();
    // Unloads music and effects, closes and releases the system.
    virtual void Shutdown();
    // Advances the audio system once per frame (delivers end notices); dt is not used.
    virtual void Update(float dt);
    // Opens the track as a looping stream (not played yet); an earlier track is unloaded.
    virtual void LoadMusicTrack(const char* path);
    virtual void UnloadMusicTrack();
    virtual void PlayMusicTrack();
    virtual void StopMusicTrack();
    virtual void PauseMusicTrack(bool paused);
    // Loads the file and files it under RyHashString(name); null when the file does not load
    // or the table refuses the name (0, already held, or full), in which case nothing is kept.
    virtual BoSoundEffect* LoadSoundEffect(const char* path, const char* name);
    virtual void UnloadSoundEffect(std::uint32_t nameHash);
    virtual void UnloadAllSoundEffects();
    virtual BoSoundEffect* GetSoundEffect(std::uint32_t nameHash);

    // Prints "FMOD error! (%d) %s\n" for a failed result; true when the result is success.
    static bool ReportError(int result);

    eng::AudioSystem* GetSystem() const { return m_pSystem; }
    bool HasMusicTrack() const { return m_pMusicSound != nullptr; }
    eng::AudioChannel GetMusicChannel() const { return m_MusicChannel; }
    int GetSoundEffectCount() const { return m_Effects.GetCount(); }

protected:
    eng::AudioSystem* m_pSystem = nullptr;
    eng::AudioSound* m_pMusicSound = nullptr;
    eng::AudioChannel m_MusicChannel;
    RyHashTable<kEffectSlots, BoSoundEffect*> m_Effects;
};

// The system every effect plays on; set at the end of a successful Init.
extern eng::AudioSystem* g_pBoSoundSystem;
