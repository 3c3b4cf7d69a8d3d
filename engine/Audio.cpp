// Sound output over SDL2_mixer: a system with channels, sounds and streams, and error codes.
#include "Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Indexed directly by AudioResult, so the texts must stay in the enum's order. A code added
// without a text would leave a null pointer here.
const char* const kErrorTexts[AUDIO_RESULT_COUNT] = {
    "No errors.",
    "The audio system is not initialised.",
    "The audio system is initialised already.",
    "An invalid parameter was passed to this function.",
    "An invalid object handle was used.",
    "File not found.",
    "Unsupported file or audio format.",
    "Every channel is in use.",
    "Error initialising the audio output.",
    "Error creating the audio output buffer.",
    "Not enough memory or resources.",
};

constexpr int kMixRate = 44100;

// Written by SDL_mixer's callbacks on the audio thread, read by update on the frame thread.
std::atomic<uint8_t>* g_channelDone = nullptr;
// Length of g_channelDone, 0 while there is no array. OnChannelDone checks against it before it
// writes.
int g_channelCount = 0;
std::atomic<uint8_t> g_musicDone{0};

// The one live system. Channel handles carry no system pointer and find their play through this.
AudioSystem* g_system = nullptr;
bool g_silentNoticePrinted = false;

// Runs inside the mixer, so it only raises a flag. The voice table belongs to the frame thread and
// is not touched here.
void OnChannelDone(int channel)
{
    if (channel >= 0 && channel < g_channelCount)
        g_channelDone[channel].store(1, std::memory_order_release);
}

void OnMusicDone() { g_musicDone.store(1, std::memory_order_release); }

// Scales 0..1 to the mixer's 0..128 and rounds to nearest: 0.7 gives 89.6 + 0.5 = 90.1, so 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Mixer calls for a handle's index: -1 is the music channel.
void MixSetVolume(int index, float v)
{
    // Music must branch off first, because Mix_Volume takes -1 to mean every mixer channel.
    if (index == -1)
        Mix_VolumeMusic(MixVolume(v));
    else
        Mix_Volume(index, MixVolume(v));
}

void MixHalt(int index)
{
    // The same split matters here: Mix_HaltChannel(-1) would stop every sound effect instead of
    // the music.
    if (index == -1)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(index);
}

// The mixer's loop argument for a stream: the number of plays, -1 for ever.
int MusicLoops(int loops) { return loops < 0 ? -1 : loops + 1; }

}  // namespace

const char* audioErrorString(int result)
{
    // Covers negative codes too, so any int can be passed in.
    if (result < 0 || result >= AUDIO_RESULT_COUNT)
        return "Unknown error.";
    return kErrorTexts[result];
}

// One play: a mixer channel's, or the music channel's (the last slot).
struct AudioSystem::Voice {
    // True from playSound until endVoice. A play that has finished in the mixer stays active until
    // its end flag is collected.
    bool active = false;
    // Set by playSound and cleared by the next update. It keeps a silent play alive through its
    // first update and lets setLoopCount restart a play that is still new.
    bool startedSinceUpdate = false;
    // Matched against the handle's serial, so a handle to an earlier play in this slot is refused.
    uint32_t serial = 0;
    AudioSound* sound = nullptr;
    void* userData = nullptr;
    AudioEndCallback callback = nullptr;
    float volume = 1.0f;
    bool paused = false;
    // Repeats after the first play, -1 for ever. With no output open, update uses it to decide
    // whether the play ends.
    int loops = 0;
};

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    // Clearing the global makes old channel handles resolve to no play and lets create succeed
    // again.
    if (g_system == this)
        g_system = nullptr;
}

AudioResult AudioSystem::create(AudioSystem** out)
{
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *out = nullptr;
    // A second create fails with *out already set to null; the live system is reached through
    // current.
    if (g_system != nullptr)
        return AUDIO_ERR_INITIALIZED;
    g_system = new AudioSystem();
    *out = g_system;
    return AUDIO_OK;
}

AudioSystem* AudioSystem::current() { return g_system; }

AudioResult AudioSystem::getVersion(unsigned* version) const
{
    if (version == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *version = kVersion;
    return AUDIO_OK;
}

AudioResult AudioSystem::getNumDrivers(int* count)
{
    // Asking has a side effect: the audio subsystem is started if needed and stays up until close
    // or release.
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *count = startSdlAudio() ? 1 : 0;
    return AUDIO_OK;
}

bool AudioSystem::startSdlAudio()
{
    // If the subsystem is already running, m_sdlAudio stays false and close will not shut down
    // what someone else started.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_sdlAudio = true;
    return true;
}

AudioResult AudioSystem::getDriverName(char* name, int size) const
{
    if (name == nullptr || size <= 0)
        return AUDIO_ERR_INVALID_PARAM;
    const char* driver = SDL_GetCurrentAudioDriver();
    // snprintf cuts a long name to size - 1 characters and always terminates it.
    std::snprintf(name, static_cast<size_t>(size), "%s", driver ? driver : "");
    return AUDIO_OK;
}

AudioResult AudioSystem::setOutput(AudioOutput output)
{
    // Once initialised the output is left as it was and the returned code says so.
    if (beforeInit() == AUDIO_OK)
        m_output = output;
    return beforeInit();
}

AudioResult AudioSystem::setSpeakerChannels(int channels)
{
    if (beforeInit() != AUDIO_OK)
        return beforeInit();
    if (channels < 1 || channels > 8)
        return AUDIO_ERR_INVALID_PARAM;
    m_speakerChannels = channels;
    return AUDIO_OK;
}

AudioResult AudioSystem::setBufferSize(int frames)
{
    if (beforeInit() != AUDIO_OK)
        return beforeInit();
    if (frames < 64 || frames > 16384)
        return AUDIO_ERR_INVALID_PARAM;
    m_bufferFrames = frames;
    return AUDIO_OK;
}

AudioResult AudioSystem::init(int maxChannels)
{
    if (m_initialised)
        return AUDIO_ERR_INITIALIZED;
    if (maxChannels < 1 || maxChannels > 4093)
        return AUDIO_ERR_INVALID_PARAM;
    // A failed start below returns before m_initialised is set, so the caller can still change the
    // settings, for example to NoSound, and call init again.
    if (m_output != AudioOutput::NoSound)
    {
        if (!startSdlAudio())
            return AUDIO_ERR_OUTPUT_INIT;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, m_speakerChannels, m_bufferFrames) != 0)
            return AUDIO_ERR_OUTPUT_CREATEBUFFER;
        m_open = true;
    }
    else if (!g_silentNoticePrinted)
    {
        g_silentNoticePrinted = true;
        std::printf("Audio: no sound device; the game runs silently.\n");
        std::fflush(stdout);
    }
    m_channels = maxChannels;
    // One extra slot for music at index m_channels: with 32 channels, slots 0..31 are mixer
    // channels and slot 32 is the stream.
    m_voices = new Voice[static_cast<size_t>(maxChannels) + 1];
    g_channelDone = new std::atomic<uint8_t>[static_cast<size_t>(maxChannels)];
    // The flags are cleared explicitly, as new[] alone does not guarantee a zero value for atomics
    // in every language standard.
    for (int i = 0; i < maxChannels; ++i)
        g_channelDone[i].store(0);
    g_musicDone.store(0);
    g_channelCount = maxChannels;
    if (m_open)
    {
        // The callbacks are hooked only after the flag array and its count are in place, because
        // they may fire from then on.
        Mix_AllocateChannels(maxChannels);
        Mix_ChannelFinished(OnChannelDone);
        Mix_HookMusicFinished(OnMusicDone);
    }
    m_initialised = true;
    return AUDIO_OK;
}

// Ends a play in the table only; halting the mixer is the caller's job. Does nothing on a slot
// that is already free.
void AudioSystem::endVoice(int slot, bool notify)
{
    Voice& v = m_voices[slot];
    if (!v.active)
        return;
    // Marked free before the callback runs, so the handle passed to it is already stale: it can be
    // compared with a stored one, but calls on it return AUDIO_ERR_INVALID_HANDLE.
    v.active = false;
    v.sound = nullptr;
    if (notify && v.callback != nullptr)
        v.callback(AudioChannel(slot == m_channels ? -1 : slot, v.serial), v.userData);
}

AudioResult AudioSystem::update()
{
    if (!m_initialised)
        return AUDIO_ERR_UNINITIALIZED;
    // The bound is inclusive so that the music slot after the last mixer channel is visited too.
    for (int i = 0; i <= m_channels; ++i)
    {
        Voice& v = m_voices[i];
        if (!v.active)
            continue;
        bool done;
        // exchange reads and clears the flag in one step, so each end is delivered once and one
        // raised in between is not lost.
        if (i == m_channels)
            done = g_musicDone.exchange(0, std::memory_order_acq_rel) != 0;
        else
            done = g_channelDone[i].exchange(0, std::memory_order_acq_rel) != 0;
        // Without an output a play lasts one frame, unless it loops for ever.
        if (!m_open && !v.startedSinceUpdate && v.loops >= 0)
            done = true;
        // A silent play therefore passes its first update and ends at the second, even with a loop
        // count of 3.
        v.startedSinceUpdate = false;
        if (done)
            endVoice(i, true);
    }
    return AUDIO_OK;
}

AudioResult AudioSystem::close()
{
    if (!m_initialised)
        return AUDIO_ERR_UNINITIALIZED;
    if (m_open)
    {
        // Unhooked before the halts, so stopping the channels raises no flags and nothing writes
        // to the array deleted below.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Plays cut off by closing give no end notice.
    for (int i = 0; i <= m_channels; ++i)
        endVoice(i, false);
    if (m_open)
    {
        // Streams keep their decoder open on the device; free them before it closes.
        for (AudioSound* s : m_sounds)
            if (s->m_stream && s->m_data != nullptr)
            {
                Mix_FreeMusic(static_cast<Mix_Music*>(s->m_data));
                s->m_data = nullptr;
            }
        Mix_CloseAudio();
        Mix_Quit();
        m_open = false;
    }
    if (m_sdlAudio)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudio = false;
    }
    // The count drops to 0 before the array goes, in keeping with the bounds check in
    // OnChannelDone.
    g_channelCount = 0;
    delete[] g_channelDone;
    g_channelDone = nullptr;
    delete[] m_voices;
    m_voices = nullptr;
    m_channels = 0;
    m_initialised = false;
    return AUDIO_OK;
}

AudioResult AudioSystem::release()
{
    if (m_initialised)
        close();
    // Needed when getNumDrivers or a failed init started the subsystem but the system never became
    // initialised; after close the flag is already false.
    if (m_sdlAudio)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudio = false;
    }
    for (AudioSound* s : m_sounds)
    {
        // close has already freed the streams and nulled their data, and silent sounds never had
        // any, so what remains here is decoded chunks.
        if (s->m_data != nullptr)
        {
            if (s->m_stream)
                Mix_FreeMusic(static_cast<Mix_Music*>(s->m_data));
            else
                Mix_FreeChunk(static_cast<Mix_Chunk*>(s->m_data));
        }
        delete s;
    }
    m_sounds.clear();
    // The object is gone after this line, and every AudioSound pointer it handed out is invalid as
    // well.
    delete this;
    return AUDIO_OK;
}

AudioResult AudioSystem::loadFile(const char* path, bool stream, unsigned mode, AudioSound** out)
{
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *out = nullptr;
    if (path == nullptr || *path == 0)
        return AUDIO_ERR_INVALID_PARAM;
    if (!m_initialised)
        return AUDIO_ERR_UNINITIALIZED;
    // The file is opened even on the silent output, so a missing file is reported the same way
    // with or without a device.
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw == nullptr)
        return AUDIO_ERR_FILE_NOTFOUND;
    void* data = nullptr;
    if (!m_open)
    {
        SDL_RWclose(rw);
    }
    else if (stream)
    {
        // The 1 hands rw over to the mixer, which closes it on failure too, so no close is needed
        // on the error path.
        data = Mix_LoadMUS_RW(rw, 1);
        if (data == nullptr)
            return AUDIO_ERR_FORMAT;
    }
    else
    {
        data = Mix_LoadWAV_RW(rw, 1);
        if (data == nullptr)
            return AUDIO_ERR_FORMAT;
    }
    AudioSound* s = new AudioSound();
    s->m_system = this;
    s->m_data = data;
    s->m_stream = stream;
    // The loop bit wins if both are given: mode 0x3 loops for ever, while 0x1 or 0 plays once.
    s->m_loops = (mode & AUDIO_LOOP_NORMAL) ? -1 : 0;
    m_sounds.push_back(s);
    *out = s;
    return AUDIO_OK;
}

AudioResult AudioSystem::createSound(const char* path, unsigned mode, AudioSound** out)
{
    return loadFile(path, false, mode, out);
}

AudioResult AudioSystem::createStream(const char* path, unsigned mode, AudioSound** out)
{
    return loadFile(path, true, mode, out);
}

// Starts the mixer side only; the voice record is filled in by the callers. With no output open it
// succeeds without doing anything.
AudioResult AudioSystem::startVoice(int slot, AudioSound* sound, bool paused, int loops)
{
    const bool music = slot == m_channels;
    if (m_open)
    {
        SDL_LockAudio();
        int started;
        if (music)
        {
            g_musicDone.store(0);
            started = Mix_PlayMusic(static_cast<Mix_Music*>(sound->m_data), MusicLoops(loops));
            if (started == 0 && paused)
                Mix_PauseMusic();
            // Cleared again after the start, so an end flagged while the old stream was being
            // replaced cannot end the new one.
            g_musicDone.store(0);
        }
        else
        {
            g_channelDone[slot].store(0);
            // The two mixer calls count differently: this one takes extra repeats, while
            // Mix_PlayMusic takes total plays. A loop count of 2 is passed as 2 here and as 3 for
            // music.
            started = Mix_PlayChannel(slot, static_cast<Mix_Chunk*>(sound->m_data), loops) == slot ? 0 : -1;
            if (started == 0 && paused)
                Mix_Pause(slot);
        }
        SDL_UnlockAudio();
        if (started != 0)
            return AUDIO_ERR_CHANNEL_ALLOC;
    }
    return AUDIO_OK;
}

AudioResult AudioSystem::playSound(AudioSound* sound, bool paused, AudioChannel* out)
{
    if (out != nullptr)
        *out = AudioChannel();
    if (!m_initialised)
        return AUDIO_ERR_UNINITIALIZED;
    // A sound is accepted only by the system that loaded it.
    if (sound == nullptr || sound->m_system != this)
        return AUDIO_ERR_INVALID_PARAM;
    int slot = -1;
    if (sound->m_stream)
    {
        slot = m_channels;
        endVoice(slot, true);  // one stream at a time: a new one replaces the old
    }
    else
    {
        for (int i = 0; i < m_channels && slot < 0; ++i)
        {
            // A play whose end is flagged but not yet delivered frees its channel now.
            if (m_voices[i].active && g_channelDone[i].exchange(0) != 0)
                endVoice(i, true);
            // Tested again after endVoice, because its callback may itself have started a sound in
            // this slot.
            if (!m_voices[i].active)
                slot = i;
        }
        if (slot < 0)
            return AUDIO_ERR_CHANNEL_ALLOC;
    }
    const AudioResult r = startVoice(slot, sound, paused, sound->m_loops);
    if (r != AUDIO_OK)
        return r;
    Voice& v = m_voices[slot];
    // A fresh record drops the previous play's callback, user data and volume, so they must be set
    // anew for each play.
    v = Voice();
    v.active = true;
    v.startedSinceUpdate = true;
    v.serial = m_nextSerial++;
    // Serial 0 means "none" in a handle, so the counter goes from 4294967295 to 1.
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    v.sound = sound;
    v.paused = paused;
    v.loops = sound->m_loops;
    // Mixer channels keep their volume between plays; without the reset a new sound would inherit
    // the last one's level.
    if (m_open)
        MixSetVolume(slot == m_channels ? -1 : slot, 1.0f);
    if (out != nullptr)
        *out = AudioChannel(slot == m_channels ? -1 : slot, v.serial);
    return AUDIO_OK;
}

int AudioSystem::getChannelsPlaying() const
{
    // Plays that have finished but whose end is not yet delivered still count.
    int n = 0;
    for (int i = 0; i < m_channels; ++i)
        if (m_voices[i].active)
            ++n;
    return n;
}

AudioSystem::Voice* AudioSystem::voiceOf(const AudioChannel& c) const
{
    // Without this test the table could be null, as it is before init and after close.
    if (!m_initialised || c.m_serial == 0)
        return nullptr;
    const int slot = c.m_index == -1 ? m_channels : c.m_index;
    if (slot < 0 || slot > m_channels)
        return nullptr;
    Voice* v = &m_voices[slot];
    // The slot may hold a newer play by now; only a matching serial proves it is the one the
    // handle was given for.
    return (v->active && v->serial == c.m_serial) ? v : nullptr;
}

AudioSystem::Voice* AudioSystem::liveVoice(const AudioChannel& c)
{
    return g_system != nullptr ? g_system->voiceOf(c) : nullptr;
}

void AudioSystem::stopPlaysOf(AudioSound* sound)
{
    // After close there are no voices to search, yet sounds can still be released.
    if (!m_initialised)
        return;
    for (int i = 0; i <= m_channels; ++i)
        if (m_voices[i].active && m_voices[i].sound == sound)
        {
            if (m_open)
                MixHalt(i == m_channels ? -1 : i);
            // No end notice is sent for plays stopped because their sound is being freed.
            endVoice(i, false);
        }
}

// --- AudioSound ---

AudioResult AudioSound::setLoopCount(int loops)
{
    if (loops < -1)
        return AUDIO_ERR_INVALID_PARAM;
    // Read by playSound when a play starts; plays already running keep their own count.
    m_loops = loops;
    return AUDIO_OK;
}

AudioResult AudioSound::release()
{
    AudioSystem* sys = m_system;
    if (sys == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    // Comes before the free, since the mixer may still be reading the data.
    sys->stopPlaysOf(this);
    if (m_data != nullptr)
    {
        if (m_stream)
            Mix_FreeMusic(static_cast<Mix_Music*>(m_data));
        else
            Mix_FreeChunk(static_cast<Mix_Chunk*>(m_data));
    }
    // Taken off the list so that AudioSystem::release does not free it a second time.
    sys->m_sounds.erase(std::remove(sys->m_sounds.begin(), sys->m_sounds.end(), this), sys->m_sounds.end());
    delete this;
    return AUDIO_OK;
}

// --- AudioChannel ---

AudioResult AudioChannel::stop()
{
    AudioSystem* sys = g_system;
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    if (sys->m_open)
        MixHalt(m_index);
    // The end notice goes out at the next update, as for a sound that ended by itself.
    if (m_index == -1)
        g_musicDone.store(1);
    else
        g_channelDone[m_index].store(1);
    // With startedSinceUpdate off, a later setLoopCount on this handle cannot restart the halted
    // sound while its end notice is pending.
    v->loops = 0;
    v->startedSinceUpdate = false;
    return AUDIO_OK;
}

AudioResult AudioChannel::setPaused(bool paused)
{
    AudioSystem* sys = g_system;
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    if (sys->m_open)
    {
        // Music is split off here as well, because Mix_Pause and Mix_Resume take -1 as all
        // channels.
        if (m_index == -1)
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        else
            paused ? Mix_Pause(m_index) : Mix_Resume(m_index);
    }
    v->paused = paused;
    return AUDIO_OK;
}

AudioResult AudioChannel::getPaused(bool* paused) const
{
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    if (paused == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *paused = v->paused;
    return AUDIO_OK;
}

AudioResult AudioChannel::setVolume(float volume)
{
    AudioSystem* sys = g_system;
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    // The clamped value is what getVolume reports: setting 1.5 reads back as 1.
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (sys->m_open)
        MixSetVolume(m_index, v->volume);
    return AUDIO_OK;
}

AudioResult AudioChannel::getVolume(float* volume) const
{
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    if (volume == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *volume = v->volume;
    return AUDIO_OK;
}

AudioResult AudioChannel::setLoopCount(int loops)
{
    AudioSystem* sys = g_system;
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    if (loops < -1)
        return AUDIO_ERR_INVALID_PARAM;
    if (loops == v->loops)
        return AUDIO_OK;
    // The mixer fixes a play's loops when it starts: a play started this frame is restarted
    // with the new count (nothing has been heard of it yet); an older play keeps its count.
    if (v->startedSinceUpdate)
    {
        // The handle's -1 becomes the table index of the music slot; the mixer helpers keep using
        // m_index itself.
        const int slot = m_index == -1 ? sys->m_channels : m_index;
        // The halt raises the channel's end flag, which startVoice clears again before the
        // restarted play begins.
        if (sys->m_open)
            MixHalt(m_index);
        const AudioResult r = sys->startVoice(slot, v->sound, v->paused, loops);
        if (r != AUDIO_OK)
        {
            // The old play is already halted, so a failed restart ends it here, and the callback
            // runs at once instead of at the next update.
            sys->endVoice(slot, true);
            return r;
        }
        // Puts back a volume set before the restart.
        if (sys->m_open)
            MixSetVolume(m_index, v->volume);
    }
    v->loops = loops;
    return AUDIO_OK;
}

AudioResult AudioChannel::setUserData(void* userData)
{
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    // Kept for this play only and passed to the callback by endVoice.
    v->userData = userData;
    return AUDIO_OK;
}

AudioResult AudioChannel::setEndCallback(AudioEndCallback callback)
{
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    if (v == nullptr)
        return AUDIO_ERR_INVALID_HANDLE;
    v->callback = callback;
    return AUDIO_OK;
}

AudioResult AudioChannel::isPlaying(bool* playing) const
{
    if (playing == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    // A stale handle still writes false to *playing, so the caller can use the value even when the
    // result is an error.
    AudioSystem::Voice* v = AudioSystem::liveVoice(*this);
    *playing = v != nullptr;
    return v != nullptr ? AUDIO_OK : AUDIO_ERR_INVALID_HANDLE;
}

}  // namespace eng
