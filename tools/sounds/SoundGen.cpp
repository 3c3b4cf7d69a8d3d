// Synthesizes the game's sound effects and its two music loops and writes them as Ogg Vorbis.
// Deterministic: the same build always writes the same bytes (fixed stream serials, no clock,
// a seeded noise source).
//   vorstal_soundgen OUT_DIR [SoundEffects.csv]
// With the table given, every file it names must be one this program makes, or it fails.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RyString.h"

namespace
{
// Samples per second for every file written; all times below are in seconds and become sample
// counts through it.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw };

// One pitched note: frequency glides from f0 to f1; amplitude with attack and exponential decay.
struct Note
{
    // f0 and f1 must be above zero, since AddNote raises their ratio to a power. start must not be
    // negative because it becomes an unsigned sample index.
    double start, length, f0, f1;
    Wave wave;
    // An attack of 0 starts at full level, and a decay of 0 holds the level until the release.
    double amp, attack, decay; // decay: seconds to fall to about a third
    // The depth is a fraction of the frequency: 0.01 on 110 Hz swings between 108.9 and 111.1 Hz.
    // A rate of 0 turns vibrato off.
    double vibratoHz = 0.0, vibratoDepth = 0.0;
    double tremoloHz = 0.0;
};

// A burst of filtered noise.
struct Noise
{
    double start, length, amp, attack, decay;
    double lowpass0, lowpass1; // one-pole cutoff in Hz, gliding over the burst
};

// The recipe for one mono file. main mixes the notes and bursts into one buffer, so their start
// times may overlap freely.
struct Effect
{
    // Name inside the output folder; the sound table must spell it exactly the same way.
    const char* file;
    std::vector<Note> notes;
    std::vector<Noise> noises;
};

// Small deterministic generator for the noise bursts.
struct Lcg
{
    // main passes one generator through all effects, so adding, removing or lengthening a burst
    // changes the noise of every burst after it.
    uint32_t s = 0x1234567u;
    double Next() // -1..1
    {
        // Relies on unsigned overflow wrapping modulo 2^32.
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with short periods in a generator of this kind. The
        // remaining 24 bits divide to 0 up to just under 2, then shift down by 1.
        return (static_cast<double>(s >> 8) / 8388608.0) - 1.0;
    }
};

double Osc(Wave w, double phase)
{
    // The phase counts whole cycles, not radians, so only its fraction matters.
    const double x = phase - std::floor(phase);
    switch (w)
    {
    case Wave::Sine: return std::sin(2.0 * kPi * x);
    // Starts at its peak: x = 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The attack ramp is what
    // keeps such a note from starting with a click.
    case Wave::Triangle: return 4.0 * std::fabs(x - 0.5) - 1.0;
    // Soft-edged square and saw: the first few harmonics only, so nothing buzzes.
    case Wave::Square:
        // Harmonics 1, 3 and 5 at 1, 1/3 and 1/5 strength; at x = 0.25 that makes (1 - 1/3 + 1/5)
        // * 0.9 = 0.78.
        return (std::sin(2 * kPi * x) + std::sin(6 * kPi * x) / 3 + std::sin(10 * kPi * x) / 5) * 0.9;
    case Wave::Saw:
        // The alternating signs make the ramp start at 0 and fall back in mid-cycle, at x = 0.5.
        return (std::sin(2 * kPi * x) - std::sin(4 * kPi * x) / 2 + std::sin(6 * kPi * x) / 3 -
                std::sin(8 * kPi * x) / 4) * 0.7;
    }
    return 0.0;
}

// Level at t seconds into a sound: attack ramp, exponential decay and closing fade multiplied
// together, and zero outside the sound.
double Envelope(double t, double length, double attack, double decay)
{
    if (t < 0.0 || t >= length)
        return 0.0;
    const double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    // Decay runs from the very start, not from the end of the attack. With a 0.005 s attack and a
    // 0.3 s decay, the level at the end of the attack is 0.98, not 1.
    const double d = decay > 0.0 ? std::exp(-(t) / decay) : 1.0;
    // A straight fade over the last 10 ms: 5 ms before the end the level is halved.
    const double release = std::min(1.0, (length - t) / 0.01); // no click at the end
    return a * d * release;
}

// Adds the note to whatever the buffer already holds and lengthens the buffer with silence if the
// note runs past its end. Earlier samples are never replaced.
void AddNote(std::vector<float>& out, const Note& n)
{
    const size_t begin = static_cast<size_t>(n.start * kRate);
    const size_t count = static_cast<size_t>(n.length * kRate);
    if (out.size() < begin + count)
        out.resize(begin + count, 0.0f);
    // Phase is summed sample by sample instead of computed as f * t, so a changing frequency bends
    // the wave without jumps.
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / n.length;
        // The glide moves by equal ratios, which the ear hears as an even slide: 400 to 900 Hz
        // passes 600 Hz at half time, not 650.
        double f = n.f0 * std::pow(n.f1 / n.f0, k);
        if (n.vibratoHz > 0.0)
            f *= 1.0 + n.vibratoDepth * std::sin(2.0 * kPi * n.vibratoHz * t);
        phase += f / kRate;
        double v = Osc(n.wave, phase) * n.amp * Envelope(t, n.length, n.attack, n.decay);
        // Tremolo moves the level between 0.5 and 1.0 of its value.
        if (n.tremoloHz > 0.0)
            v *= 0.75 + 0.25 * std::sin(2.0 * kPi * n.tremoloHz * t);
        out[begin + i] += static_cast<float>(v);
    }
}

void AddNoise(std::vector<float>& out, const Noise& n, Lcg& rng)
{
    const size_t begin = static_cast<size_t>(n.start * kRate);
    const size_t count = static_cast<size_t>(n.length * kRate);
    if (out.size() < begin + count)
        out.resize(begin + count, 0.0f);
    // The filter starts from rest for each burst, so nothing carries over from the one before.
    double y = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        // Unlike the pitch of a note, the cutoff moves in equal steps of Hz.
        const double cutoff = n.lowpass0 + (n.lowpass1 - n.lowpass0) * (t / n.length);
        // The share of the gap to the new random value that is closed per sample: about 0.30 at
        // 2500 Hz and 0.035 at 250 Hz. A smaller share gives a duller sound.
        const double alpha = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        // Takes exactly one random number per sample.
        y += alpha * (rng.Next() - y);
        out[begin + i] += static_cast<float>(y * n.amp * Envelope(t, n.length, n.attack, n.decay));
    }
}

// Scales the peak to the given level (nothing for silence).
void Normalize(std::vector<float>& s, float peak)
{
    // Since the loudest sample sets the scale, the amp values in Effects only balance the parts of
    // one effect against each other, not one effect against another.
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s)
            v *= peak / m;
}

// Writes interleaved float samples (channels 1 or 2) as Ogg Vorbis.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, float quality, int serial)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
    {
        std::fprintf(stderr, "vorstal_soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Variable bit rate at the given quality. A nonzero result means the encoder does not support
    // the combination, and the function then returns false without a message.
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0)
    {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vorstal_soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    // Each state is built on the one before, so they are cleared in the reverse order at the end.
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial identifies the stream in every page. The caller passes it in, as a random one
    // would change the bytes on each run.
    ogg_stream_init(&os, serial);
    ogg_packet header, comm, code;
    // Vorbis requires these three packets first and in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    ogg_packet op;
    // Flushing forces out pages that are not full yet, so the audio begins on a new page as the
    // format demands.
    while (ogg_stream_flush(&os, &og) != 0)
    {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    bool eos = false;
    for (size_t pos = 0; !eos;)
    {
        // pos never passes frames, so the unsigned subtraction cannot wrap. Once all samples are
        // in, n is 0 and the pass below closes the stream.
        const size_t n = std::min(chunk, frames - pos);
        if (n > 0)
        {
            // The encoder wants one array per channel, so the interleaved samples are split up
            // here.
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = samples[(pos + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        else
        {
            // Zero samples tell the encoder that the input has ended; it then releases its last
            // blocks and marks the final packet.
            vorbis_analysis_wrote(&vd, 0);
        }
        // Blocks do not match the chunks fed in: one chunk may yield none or several, so the loop
        // drains whatever is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            // With a null packet the result stays in the block and goes through the bitrate
            // manager, which hands out the finished packets below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                // Gives a page only when enough packets have gathered; until then they wait in the
                // stream.
                while (ogg_stream_pageout(&os, &og) != 0)
                {
                    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
                    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
                    if (ogg_page_eos(&og))
                        eos = true;
                }
            }
        }
        if (n == 0)
            eos = true;
    }
    // Writes any packets still waiting for a full page.
    while (ogg_stream_flush(&os, &og) != 0)
    {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing flushes buffered data, so a failure there makes the result false.
    const bool ok = std::fclose(f) == 0;
    return ok;
}

// Note frequencies (equal temperament, A4 = 440).
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Steady pitch with a 5 ms attack; vibrato and tremolo keep their defaults of 0.
Note Tone(double start, double length, double f, Wave w, double amp, double decay)
{
    return Note{start, length, f, f, w, amp, 0.005, decay};
}

Note Glide(double start, double length, double f0, double f1, Wave w, double amp, double decay)
{
    return Note{start, length, f0, f1, w, amp, 0.01, decay};
}

// A 2 ms attack makes the noise hit at once. lp0 and lp1 are the cutoffs at the start and the end.
Noise Burst(double start, double length, double amp, double decay, double lp0, double lp1)
{
    return Noise{start, length, amp, 0.002, decay, lp0, lp1};
}

// Every effect: a short, distinct cue per game event.
std::vector<Effect> Effects()
{
    // Note that Q is the square wave and W the saw. In each entry the first inner list holds the
    // notes and the second the noise bursts.
    const Wave S = Wave::Sine, T = Wave::Triangle, Q = Wave::Square, W = Wave::Saw;
    std::vector<Effect> e;
    e.push_back({"SfxNextPlayersTurn.ogg", {Tone(0, .35, Hz(72), T, .6, .3), Tone(.12, .35, Hz(76), T, .6, .3),
                                            Tone(.24, .6, Hz(79), T, .7, .35)}, {}});
    e.push_back({"SfxWindowShow.ogg", {Glide(0, .3, 400, 900, S, .35, .5)}, {Burst(0, .3, .5, .2, 800, 4000)}});
    e.push_back({"SfxButtonClick.ogg", {Tone(0, .04, 1800, Q, .5, .015)}, {Burst(0, .02, .6, .006, 6000, 6000)}});
    e.push_back({"SfxWins.ogg", {Tone(0, .3, Hz(72), Q, .4, .4), Tone(.18, .3, Hz(76), Q, .4, .4),
                                 Tone(.36, .3, Hz(79), Q, .4, .4), Tone(.54, 1.2, Hz(84), Q, .5, .8),
                                 Tone(.54, 1.2, Hz(76), T, .3, .8)}, {}});
    e.push_back({"SfxScores.ogg", {Tone(0, .4, Hz(79), S, .6, .25), Tone(.15, .7, Hz(84), S, .6, .4)}, {}});
    e.push_back({"SfxConstruction.ogg", {Tone(0, .15, 120, S, .6, .06), Tone(.2, .15, 120, S, .6, .06),
                                         Tone(.4, .2, 100, S, .7, .08)},
                 {Burst(0, .08, .5, .02, 3000, 1500), Burst(.2, .08, .5, .02, 3000, 1500), Burst(.4, .1, .6, .03, 3000, 1200)}});
    e.push_back({"SfxAirstrikeClaim.ogg", {Glide(0, .45, 600, 950, W, .35, 2), Glide(.45, .45, 950, 600, W, .35, 2)}, {}});
    {
        // Eight bursts of 30 ms, one every 60 ms, over a half-second tone; the last one ends at
        // 0.45 s.
        Effect r{"SfxRepair.ogg", {}, {}};
        for (int i = 0; i < 8; ++i)
            r.noises.push_back(Burst(i * .06, .03, .6, .008, 5000, 5000));
        r.notes.push_back(Tone(0, .5, 300, T, .2, .3));
        e.push_back(r);
    }
    // Written as a plain Note because Tone cannot set vibrato: 6 Hz at a depth of 1 %.
    e.push_back({"SfxFactory.ogg", {Note{0, .7, 110, 110, W, .4, .05, 1.0, 6, .01}, Tone(.5, .2, 700, Q, .3, .05)},
                 {Burst(.5, .1, .4, .03, 4000, 2000)}});
    e.push_back({"SfxFactoryCash.ogg", {Tone(0, .15, 2000, S, .4, .08), Tone(.07, .15, 2500, S, .4, .08),
                                        Tone(.14, .3, 3000, S, .4, .12)}, {}});
    e.push_back({"SfxMine.ogg", {Tone(0, .4, 1200, T, .5, .12), Tone(.25, .4, 1150, T, .4, .12)},
                 {Burst(0, .05, .6, .015, 6000, 2000), Burst(.25, .05, .5, .015, 6000, 2000)}});
    // The upper partials, near 2429 and 4752 Hz, are no whole multiples of 880, which gives a
    // bell-like ring. They are quieter and die away sooner.
    e.push_back({"SfxUniversity.ogg", {Tone(0, 1.2, 880, S, .5, .5), Tone(0, 1.2, 880 * 2.76, S, .15, .25),
                                       Tone(0, 1.2, 880 * 5.4, S, .08, .12)}, {}});
    e.push_back({"SfxDesignBomb.ogg", {Glide(.1, .3, 900, 1100, T, .2, .3)}, {Burst(0, .5, .4, .3, 2500, 5000)}});
    {
        // Six short rising chirps, each higher than the last: the first runs from 300 to 500 Hz,
        // the sixth from 600 to 900.
        Effect p{"SfxPlant.ogg", {}, {}};
        for (int i = 0; i < 6; ++i)
            p.notes.push_back(Glide(i * .08, .07, 300 + 60 * i, 500 + 80 * i, S, .45, .05));
        e.push_back(p);
    }
    e.push_back({"SfxReactor.ogg", {Note{0, 1.0, 60, 62, W, .45, .1, 1.5, 3, .02}, Tone(0, 1.0, 120, S, .2, 1.5)},
                 {Burst(0, 1.0, .25, .8, 1500, 700)}});
    e.push_back({"SfxEspionage.ogg", {Tone(0, .3, Hz(64), T, .45, .4), Tone(.2, .3, Hz(67), T, .45, .4),
                                      Tone(.4, .5, Hz(71), T, .45, .4)}, {}});
    // The two zeros fill the vibrato fields so that 14 lands in tremoloHz.
    e.push_back({"SfxGainPlutonium.ogg", {Note{0, .6, 1500, 1600, S, .5, .02, .4, 0, 0, 14}}, {}});
    e.push_back({"SfxGainUranium.ogg", {Note{0, .6, 1000, 1050, S, .5, .02, .4, 0, 0, 10}}, {}});
    e.push_back({"SfxGainMoney.ogg", {Tone(0, .2, Hz(91), S, .45, .1), Tone(.09, .4, Hz(96), S, .45, .18)}, {}});
    e.push_back({"SfxGainCake.ogg", {Tone(0, .3, 300, T, .5, .12), Tone(0, .1, 90, S, .6, .04)}, {}});
    e.push_back({"SfxGainFighter.ogg", {Glide(0, .5, 1800, 700, S, .25, .4)}, {Burst(0, .6, .5, .4, 7000, 1500)}});
    e.push_back({"SfxGainBomber.ogg", {Note{0, .8, 80, 110, W, .45, .1, .8, 5, .02}}, {Burst(0, .8, .25, .6, 900, 600)}});
    e.push_back({"SfxHireEngineer.ogg", {Tone(.1, .35, 440, T, .45, .2)},
                 {Burst(0, .04, .6, .01, 3500, 3500), Burst(.08, .04, .6, .01, 3500, 3500)}});
    e.push_back({"SfxHireScientist.ogg", {Tone(0, .12, 660, S, .4, .1), Tone(.1, .12, 880, S, .4, .1),
                                          Tone(.2, .2, 1320, S, .4, .12)}, {}});
    e.push_back({"SfxHireLaborer.ogg", {Glide(0, .25, 1000, 1250, S, .4, .5), Glide(.3, .3, 1000, 1400, S, .4, .5)}, {}});
    e.push_back({"SfxBombTest.ogg", {Glide(0, 1.8, 110, 35, S, .8, .7)}, {Burst(0, 2.0, 1.0, .6, 2500, 200)}});
    {
        Effect d{"SfxDogfight.ogg", {Glide(0, .8, 1200, 600, S, .15, .6)}, {}};
        for (int i = 0; i < 10; ++i)
            d.noises.push_back(Burst(i * .07, .04, .7, .012, 4000, 3000));
        e.push_back(d);
    }
    // The long decay keeps the falling whistle loud until 0.7 s, exactly where the burst begins.
    e.push_back({"SfxBombing.ogg", {Glide(0, .7, 1500, 300, S, .35, 2)}, {Burst(.7, 1.0, .9, .35, 2000, 250)}});
    e.push_back({"SfxRetrieveWorkers.ogg", {Tone(0, .2, Hz(79), T, .45, .15), Tone(.12, .2, Hz(76), T, .45, .15),
                                            Tone(.24, .35, Hz(72), T, .45, .2)}, {}});
    e.push_back({"SfxUndo.ogg", {Glide(0, .3, 800, 400, T, .45, .3)}, {}});
    e.push_back({"SfxRestartTurn.ogg", {Glide(0, .15, 1200, 500, T, .4, .3), Glide(.15, .15, 1200, 500, T, .4, .3),
                                        Glide(.3, .2, 1200, 400, T, .4, .3)}, {}});
    e.push_back({"SfxPieceRemoved.ogg", {Tone(0, .3, 90, S, .7, .1)}, {Burst(0, .2, .5, .06, 1800, 600)}});
    e.push_back({"SfxPieceDestroyed.ogg", {Glide(0, .5, 200, 60, Q, .4, .2)}, {Burst(0, .5, .7, .15, 3000, 500)}});
    return e;
}

// A calm loop: pads on a chord progression, a soft bell line, stereo, seamless at the seam
// (every voice starts and ends inside the loop; the reverb tail wraps to the start).
std::vector<float> MusicLoop(const std::vector<std::vector<int>>& chords, double chordSeconds,
                             const std::vector<int>& melody, double noteSeconds)
{
    // chords must not be empty, since the melody wraps by the loop's length. Nothing checks that
    // melody and chords last equally long; the title has 4 chords of 4 s and 16 steps of 1 s.
    const double total = chords.size() * chordSeconds;
    std::vector<float> left(static_cast<size_t>(total * kRate), 0.0f), right(left.size(), 0.0f);
    std::vector<float> voice;
    for (size_t c = 0; c < chords.size(); ++c)
        for (size_t k = 0; k < chords[c].size(); ++k)
        {
            voice.assign(0, 0.0f);
            // Decay is 0, so the pad holds its level. Each voice of a chord gets its own vibrato
            // rate, from 5 Hz up, so the voices do not waver in step.
            Note pad{0, chordSeconds, Hz(chords[c][k]), Hz(chords[c][k]), Wave::Triangle, .18, chordSeconds * .3, 0,
                     5.0 + k, .003};
            AddNote(voice, pad);
            const size_t at = static_cast<size_t>(c * chordSeconds * kRate);
            // Spreads the chord across the stereo field. With three voices, pan is 0, 1/3 and 2/3:
            // the first plays at 1.0 left and 0.5 right, the third at 0.67 and 0.83.
            const float pan = static_cast<float>(k) / static_cast<float>(chords[c].size());
            // The second test guards the buffer's end, because start and length are rounded to
            // samples separately.
            for (size_t i = 0; i < voice.size() && at + i < left.size(); ++i)
            {
                // A slow swell: in over the first third, out over the last third.
                const double t = static_cast<double>(i) / kRate;
                // Zero at both ends of the chord, so one chord gives way to the next, and the
                // loop's end to its start, without a jump.
                const double swell = std::min(1.0, std::min(t, chordSeconds - t) / (chordSeconds / 3));
                left[at + i] += voice[i] * static_cast<float>(swell) * (1.0f - .5f * pan);
                right[at + i] += voice[i] * static_cast<float>(swell) * (.5f + .5f * pan);
            }
        }
    for (size_t m = 0; m < melody.size(); ++m)
    {
        // Zero marks a rest that still takes up its step.
        if (melody[m] <= 0)
            continue;
        voice.assign(0, 0.0f);
        // Rings for 1.8 steps and so overlaps the next one. In a 16 s loop with 1 s steps, a note
        // in the last step would end at 16.8 s, and its last 0.8 s would land on the start.
        AddNote(voice, Note{0, noteSeconds * 1.8, Hz(melody[m]), Hz(melody[m]), Wave::Sine, .22, .01, noteSeconds});
        const size_t at = static_cast<size_t>(m * noteSeconds * kRate);
        for (size_t i = 0; i < voice.size(); ++i)
        {
            const size_t j = (at + i) % left.size(); // a note ringing past the end wraps to the start
            left[j] += voice[i] * .8f;
            right[j] += voice[i];
        }
    }
    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i)
    {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    // Scales both channels by one factor, which keeps the stereo balance. The peak is lower than
    // the 0.8 used for effects.
    Normalize(out, 0.6f);
    return out;
}

// The file cells of a sound table, found by the hash of the file column's name.
bool TableFiles(const char* path, std::vector<std::string>& files)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    int column = -1;
    bool header = true;
    while (std::getline(in, line))
    {
        // Files with Windows line ends leave a carriage return here, which would become part of
        // the last cell and spoil its comparison.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        // Splits at every comma, so quoted cells containing commas are not supported. Only leading
        // blanks are trimmed; for an all-blank cell the search finds nothing and min turns that
        // into an empty string.
        while (std::getline(ss, cell, ','))
            cells.push_back(cell.substr(std::min(cell.find_first_not_of(" \t"), cell.size())));
        if (header)
        {
            // If several header cells match, the last one counts.
            for (size_t i = 0; i < cells.size(); ++i)
                if (RyHashString(cells[i].c_str()) == 0x0DB47D7Fu)
                    column = static_cast<int>(i);
            header = false;
            if (column < 0)
                return false;
            continue;
        }
        // Rows too short to reach the column and rows with an empty file cell are skipped.
        if (column < static_cast<int>(cells.size()) && !cells[static_cast<size_t>(column)].empty())
            files.push_back(cells[static_cast<size_t>(column)]);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUT_DIR [SoundEffects.csv]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::set<std::string> made;
    // Serials follow the order of writing, so inserting an effect changes the bytes of every file
    // after it.
    int serial = 1;
    Lcg rng;
    for (const Effect& fx : Effects())
    {
        std::vector<float> s;
        for (const Note& n : fx.notes)
            AddNote(s, n);
        for (const Noise& n : fx.noises)
            AddNoise(s, n, rng);
        // 2205 samples, which is 50 ms.
        s.resize(s.size() + kRate / 20, 0.0f); // a little silence so the decoder ends cleanly
        Normalize(s, 0.8f);
        if (!WriteOgg(out + "/" + fx.file, s, 1, 0.4f, serial++))
            return 1;
        // Only effects are recorded here; the two music tracks are not part of the set the table
        // is checked against.
        made.insert(fx.file);
    }
    // Title: A minor, F, C, G at four seconds a chord, with an unhurried line above.
    const std::vector<float> title = MusicLoop({{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62}}, 4.0,
                                               {76, 0, 72, 0, 77, 0, 72, 0, 76, 0, 79, 0, 74, 0, 71, 0}, 1.0);
    if (!WriteOgg(out + "/MusicTrackTitle.ogg", title, 2, 0.3f, serial++))
        return 1;
    // In game: D minor, B flat, F, C, slower, sparse bells.
    const std::vector<float> game = MusicLoop({{50, 57, 62, 65}, {46, 53, 58, 62}, {53, 57, 60, 65}, {48, 55, 60, 64}},
                                              6.0, {74, 0, 0, 69, 0, 0, 70, 0, 0, 65, 0, 0, 72, 0, 0, 67, 0, 0, 64, 0, 0, 0, 0, 0},
                                              1.0);
    if (!WriteOgg(out + "/MusicTrackInGame01.ogg", game, 2, 0.3f, serial++))
        return 1;
    // Runs after everything is written, so a failed check sets the exit code but leaves the sound
    // files in place.
    if (argc >= 3)
    {
        std::vector<std::string> files;
        if (!TableFiles(argv[2], files))
        {
            std::fprintf(stderr, "vorstal_soundgen: cannot read the file column of %s\n", argv[2]);
            return 1;
        }
        for (const std::string& f : files)
            if (made.count(f) == 0)
            {
                std::fprintf(stderr, "vorstal_soundgen: %s names %s, which is not made here\n", argv[2], f.c_str());
                return 1;
            }
    }
    return 0;
}
