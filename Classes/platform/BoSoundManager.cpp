// The sound manager base: one music track and a table of sound effects over the audio layer.
#include "BoSoundManager.h"

#include <cstdio>

#include "KaUtils.h"
#include "RyString.h"

// Starts the audio system, streams one music track and keeps sound effects in a table keyed by the
// hash of their name. Init has to succeed before anything loads, because the load calls return
// early without a system. Effects hold no pointer to their manager: they play through this global,
// which is set as the last step of a successful Init and cleared in Shutdown. The manager owns the
// sounds and the effect objects, so an effect pointer handed to a caller is borrowed and ends with
// the unload.
eng::AudioSystem* g_pBoSoundSystem = nullptr;

namespace
{
// The end notice of an effect's channel; effects need no notice but keep the hook in place.
void OnEffectEnded(eng::AudioChannel, void*) {}

// The full path of a data path, or the path itself when it cannot be resolved.
void ResolvePath(const char* path, char* out)
{
    if (!KaUtils::FullPath(path, out, KaUtils::kFullPathSize))
        std::snprintf(out, KaUtils::kFullPathSize, "%s", path ? path : "");
}
} // namespace

bool BoSoundManager::ReportError(int result)
{
    if (result == eng::AUDIO_OK)
        return true;
    std::printf("FMOD error! (%d) %s\n", result, eng::audioErrorString(result));
    // The flush puts the message out at once, so it is not lost in the buffer if the program stops
    // soon after.
    std::fflush(stdout);
    return false;
}

bool BoSoundEffect::Play()
{
    m_Channel = eng::AudioChannel();
    if (g_pBoSoundSystem == nullptr)
        return false;
    if (!BoSoundManager::ReportError(g_pBoSoundSystem->playSound(m_pSound, false, &m_Channel)))
        return false;
    // Effects are created in loop mode, so this count decides how often the sound repeats. A
    // failure here or in the two calls below is only printed, and Play still returns true because
    // the sound has started.
    BoSoundManager::ReportError(m_Channel.setLoopCount(m_iLoopCount));
    BoSoundManager::ReportError(m_Channel.setUserData(this));
    BoSoundManager::ReportError(m_Channel.setEndCallback(OnEffectEnded));
    return true;
}

BoSoundManager::BoSoundManager() = default;

BoSoundManager::~BoSoundManager()
{
    // A virtual call in a destructor runs this class's own Shutdown, so a derived class has to do
    // its extra cleanup in its own destructor.
    if (m_pSystem != nullptr)
        Shutdown();
}

bool BoSoundManager::Init()
{
    if (m_pSystem != nullptr)
        return true;
    if (!ReportError(eng::AudioSystem::create(&m_pSystem)))
    {
        m_pSystem = nullptr;
        return false;
    }
    // If the query fails without writing a value, 0 counts as too old and Init refuses the system.
    unsigned version = 0;
    ReportError(m_pSystem->getVersion(&version));
    if (version < kRequiredVersion)
    {
        std::printf("Error!  You are using an old version of FMOD %08x.  This program requires %08x\n",
                    version, kRequiredVersion);
        std::fflush(stdout);
        // An unusable system is let go at once, so nothing calls into it later.
        m_pSystem->release();
        m_pSystem = nullptr;
        return false;
    }
    int drivers = 0;
    ReportError(m_pSystem->getNumDrivers(&drivers));
    if (drivers == 0)
        ReportError(m_pSystem->setOutput(eng::AudioOutput::NoSound));

    int result = m_pSystem->init(kChannels);
    // There are up to three tries. A buffer error leads to the stereo try, and a failure still
    // left after that leads to the no-sound try; another first error goes straight to no sound.
    if (result == eng::AUDIO_ERR_OUTPUT_CREATEBUFFER)
    {
        // The device refused its preferred layout: try plain stereo once.
        ReportError(m_pSystem->setSpeakerChannels(2));
        result = m_pSystem->init(kChannels);
        ReportError(result);
    }
    if (result != eng::AUDIO_OK)
    {
        // No device could be opened: the game goes on without sound.
        ReportError(m_pSystem->setOutput(eng::AudioOutput::NoSound));
        result = m_pSystem->init(kChannels);
        if (!ReportError(result))
        {
            m_pSystem->release();
            m_pSystem = nullptr;
            return false;
        }
    }
    g_pBoSoundSystem = m_pSystem;
    return true;
}

void BoSoundManager::Shutdown()
{
    // Sounds are made by the system, so they are released before it is closed.
    UnloadMusicTrack();
    UnloadAllSoundEffects();
    if (m_pSystem != nullptr)
    {
        ReportError(m_pSystem->close());
        ReportError(m_pSystem->release());
        // Another manager may have set the global since, and its system must stay in place.
        if (g_pBoSoundSystem == m_pSystem)
            g_pBoSoundSystem = nullptr;
        m_pSystem = nullptr;
    }
}

void BoSoundManager::Update(float)
{
    if (m_pSystem != nullptr)
        ReportError(m_pSystem->update());
}

void BoSoundManager::LoadMusicTrack(const char* path)
{
    if (m_pSystem == nullptr)
        return;
    if (m_pMusicSound != nullptr)
        UnloadMusicTrack();
    char full[KaUtils::kFullPathSize];
    ResolvePath(path, full);
    if (!ReportError(m_pSystem->createStream(full, eng::AUDIO_LOOP_NORMAL, &m_pMusicSound)))
    {
        // The earlier track is already unloaded here, so a failed load leaves no music.
        m_pMusicSound = nullptr;
        return;
    }
    ReportError(m_pMusicSound->setLoopCount(-1));
}

void BoSoundManager::UnloadMusicTrack()
{
    if (m_pMusicSound == nullptr)
        return;
    ReportError(m_pMusicSound->release());
    m_pMusicSound = nullptr;
    // An empty channel makes StopMusicTrack and PauseMusicTrack do nothing until the next play.
    m_MusicChannel = eng::AudioChannel();
}

void BoSoundManager::PlayMusicTrack()
{
    if (m_pSystem != nullptr && m_pMusicSound != nullptr)
        ReportError(m_pSystem->playSound(m_pMusicSound, false, &m_MusicChannel));
}

void BoSoundManager::StopMusicTrack()
{
    if (m_MusicChannel)
        ReportError(m_MusicChannel.stop());
}

void BoSoundManager::PauseMusicTrack(bool paused)
{
    if (m_MusicChannel)
        ReportError(m_MusicChannel.setPaused(paused));
}

BoSoundEffect* BoSoundManager::LoadSoundEffect(const char* path, const char* name)
{
    if (m_pSystem == nullptr)
        return nullptr;
    char full[KaUtils::kFullPathSize];
    ResolvePath(path, full);
    eng::AudioSound* sound = nullptr;
    if (!ReportError(m_pSystem->createSound(full, eng::AUDIO_LOOP_NORMAL, &sound)))
        return nullptr;
    BoSoundEffect* effect = new BoSoundEffect();
    effect->m_pSound = sound;
    // On success the table owns the effect, and the caller only borrows the returned pointer.
    if (!m_Effects.Insert(RyHashString(name), effect))
    {
        // Nothing could ever find or free a refused effect: let it go now.
        sound->release();
        delete effect;
        return nullptr;
    }
    return effect;
}

void BoSoundManager::UnloadSoundEffect(std::uint32_t nameHash)
{
    BoSoundEffect* effect = m_Effects.Find(nameHash);
    if (effect == nullptr)
        return;
    ReportError(effect->m_pSound->release());
    // The entry leaves the table before the delete, so no lookup can return a freed effect.
    m_Effects.Remove(nameHash);
    delete effect;
}

void BoSoundManager::UnloadAllSoundEffects()
{
    for (unsigned slot = 0; slot < kEffectSlots; ++slot)
    {
        BoSoundEffect* effect = m_Effects.GetValueAt(slot);
        // Key 0 marks an empty slot, which is why a name hashing to 0 is refused on loading.
        if (m_Effects.GetKeyAt(slot) == 0 || effect == nullptr)
            continue;
        ReportError(effect->m_pSound->release());
        delete effect;
    }
    // Until this call the slots still hold pointers to deleted effects, so nothing may look one up
    // between the loop and here.
    m_Effects.Clear();
}

BoSoundEffect* BoSoundManager::GetSoundEffect(std::uint32_t nameHash)
{
    return m_Effects.Find(nameHash);
}
