// Sound output over SDL2_mixer: a system with channels, sounds and streams, and error codes.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Result of every audio call; 0 is success. The texts come from audioErrorString.
enum AudioResult : int {
    AUDIO_OK = 0,
    AUDIO_ERR_UNINITIALIZED = 1,    // the system is not initialised (or was closed)
    AUDIO_ERR_INITIALIZED = 2,      // the system is initialised already
    AUDIO_ERR_INVALID_PARAM = 3,    // a null or out-of-range argument
    AUDIO_ERR_INVALID_HANDLE = 4,   // the channel's sound has ended or was stopped
    AUDIO_ERR_FILE_NOTFOUND = 5,    // the file does not open
    AUDIO_ERR_FORMAT = 6,           // the file is not a sound the mixer can decode
    AUDIO_ERR_CHANNEL_ALLOC = 7,    // every channel is busy
    AUDIO_ERR_OUTPUT_INIT = 8,      // the audio subsystem could not start
    AUDIO_ERR_OUTPUT_CREATEBUFFER = 9,  // the audio device could not be opened in this format
    AUDIO_ERR_MEMORY = 10,          // out of memory
    AUDIO_RESULT_COUNT
};

// The text of a result code ("Unknown error." for codes outside the table).
const char* audioErrorString(int result);

// Where the system sends its mix.
enum class AudioOutput : uint8_t {
    Auto,     // the SDL audio device (SDL_AUDIODRIVER chooses the driver)
    NoSound   // nothing is opened; every call works and nothing is heard
};

// Loop modes of sounds and streams.
enum AudioMode : unsigned {
    AUDIO_LOOP_OFF = 0x1,      // play once (a loop count still repeats it)
    AUDIO_LOOP_NORMAL = 0x2,   // repeat by the loop count (-1: for ever)
};

class AudioSystem;
class AudioSound;

// Called on the frame thread by AudioSystem::update after a channel's sound ended.
using AudioEndCallback = void (*)(class AudioChannel channel, void* userData);

// A handle to one play of a sound. It goes stale when that play ends or is stopped, and every
// call on a stale handle returns AUDIO_ERR_INVALID_HANDLE, so a later play on the same mixer
// channel is never touched through an old handle. A default handle is "none".
class AudioChannel {
public:
    AudioChannel() = default;
    // True when the handle names a play (which may have ended since).
    explicit operator bool() const { return m_serial != 0; }
    bool operator==(const AudioChannel& o) const { return m_index == o.m_index && m_serial == o.m_serial; }
    bool operator!=(const AudioChannel& o) const { return !(*this == o); }

    // Stops the sound now (its end notice follows at the next update).
    AudioResult stop();
    // Pauses or resumes.
    AudioResult setPaused(bool paused);
    // Paused state.
    AudioResult getPaused(bool* paused) const;
    // Volume 0..1 (values outside are clamped).
    AudioResult setVolume(float volume);
    // Volume 0..1.
    AudioResult getVolume(float* volume) const;
    // Repeats after the first play: 0 once, n more times, -1 for ever.
    AudioResult setLoopCount(int loops);
    // A pointer handed back with the end notice.
    AudioResult setUserData(void* userData);
    // The end notice (null for none).
    AudioResult setEndCallback(AudioEndCallback callback);
    // True while the play goes on (paused counts as playing).
    AudioResult isPlaying(bool* playing) const;
    // The mixer channel index, or -1 for the music channel; -2 for none.
    int index() const { return m_serial ? m_index : -2; }

private:
    friend class AudioSystem;
    AudioChannel(int index, uint32_t serial) : m_index(index), m_serial(serial) {}
    int m_index = -2;
    uint32_t m_serial = 0;
};

// A loaded sound (decoded in memory) or stream (decoded while it plays).
class AudioSound {
public:
    // Repeats after the first play for every later play: 0 once, -1 for ever.
    AudioResult setLoopCount(int loops);
    // Current loop count.
    int getLoopCount() const { return m_loops; }
    // True for a stream.
    bool isStream() const { return m_stream; }
    // Stops its plays and frees it; the pointer is invalid afterwards.
    AudioResult release();

private:
    friend class AudioSystem;
    AudioSound() = default;
    ~AudioSound() = default;
    AudioSystem* m_system = nullptr;
    void* m_data = nullptr;  // Mix_Chunk* or Mix_Music*; null on the no-sound output
    bool m_stream = false;
    int m_loops = 0;
};

// The one audio system. SDL_mixer's callbacks run on the audio thread and only set flags; the
// end notices are delivered by update on the frame thread.
class AudioSystem {
public:
    // This layer's interface version (major << 16 | minor << 8 | patch).
    static constexpr unsigned kVersion = 0x00010000;

    // Creates the system (at most one lives at a time).
    static AudioResult create(AudioSystem** out);
    // The live system, or null.
    static AudioSystem* current();

    // The interface version.
    AudioResult getVersion(unsigned* version) const;
    // Audio drivers usable: 1 when the SDL audio subsystem starts, else 0.
    AudioResult getNumDrivers(int* count);
    // Name of the SDL audio driver (empty with none).
    AudioResult getDriverName(char* name, int size) const;
    // Output before init.
    AudioResult setOutput(AudioOutput output);
    AudioOutput getOutput() const { return m_output; }
    // Speaker channels before init: 1 mono, 2 stereo (the default), up to 8.
    AudioResult setSpeakerChannels(int channels);
    // Mixer buffer in sample frames before init (default 1024).
    AudioResult setBufferSize(int frames);
    // Opens the output with this many mixing channels. On the no-sound output it prints
    // "Audio: no sound device; the game runs silently." once per process.
    AudioResult init(int maxChannels);
    // True on the no-sound output (or before init).
    bool isSilent() const { return m_output == AudioOutput::NoSound || !m_open; }
    // Delivers end notices; once per frame.
    AudioResult update();
    // Stops every play, frees nothing, closes the output.
    AudioResult close();
    // Closes, frees every sound and deletes the system.
    AudioResult release();

    // Loads a sound file whole (WAV, OGG, ...); mode is AudioMode bits.
    AudioResult createSound(const char* path, unsigned mode, AudioSound** out);
    // Opens a stream (music); only one stream plays at a time.
    AudioResult createStream(const char* path, unsigned mode, AudioSound** out);
    // Plays a sound on a free channel (a stream on the music channel).
    AudioResult playSound(AudioSound* sound, bool paused, AudioChannel* out);
    // Plays currently on mixer channels (not counting music).
    int getChannelsPlaying() const;

private:
    friend class AudioChannel;
    friend class AudioSound;
    struct Voice;
    AudioSystem();
    ~AudioSystem();
    Voice* voiceOf(const AudioChannel& c) const;
    // The live play of a handle on the current system, or null.
    static Voice* liveVoice(const AudioChannel& c);
    // Starts the SDL audio subsystem when nobody has; false when it cannot start.
    bool startSdlAudio();
    // Rejects changes once initialised.
    AudioResult beforeInit() const { return m_initialised ? AUDIO_ERR_INITIALIZED : AUDIO_OK; }
    void endVoice(int slot, bool notify);
    AudioResult loadFile(const char* path, bool stream, unsigned mode, AudioSound** out);
    AudioResult startVoice(int slot, AudioSound* sound, bool paused, int loops);
    void stopPlaysOf(AudioSound* sound);

    AudioOutput m_output = AudioOutput::Auto;
    int m_speakerChannels = 2;
    int m_bufferFrames = 1024;
    bool m_sdlAudio = false;   // we started the SDL audio subsystem
    bool m_open = false;       // Mix_OpenAudio succeeded
    bool m_initialised = false;
    int m_channels = 0;
    Voice* m_voices = nullptr; // m_channels mixer voices, then the music voice
    uint32_t m_nextSerial = 1;
    std::vector<AudioSound*> m_sounds;
};

}  // namespace eng
