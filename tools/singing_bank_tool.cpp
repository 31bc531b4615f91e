// kantilo-singing: builds the singing bank, sol-fa syllables sung by a
// synthetic voice, from eSpeak NG and Rubber Band at build time.
//
//   kantilo-singing OUT.sf2
//
// Each syllable is spoken once per voice on one held, flat pitch; its steady
// vowel is found, and Rubber Band shifts the whole syllable, formants kept,
// to a sample every few keys. Each sample's vowel is evened and looped over
// whole periods so a note holds as long as it is held, and the sample is
// moved until a note of it, heard as the player plays it, reaches its vowel
// after the syllable's one consonant length. The shifts run on every core.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <espeak-ng/speak_lib.h>
#include <rubberband/RubberBandStretcher.h>

#include "playback/singing_layout.h"
#include "tools/sf2_file.h"
#include "tools/voice_analysis.h"

namespace {

using namespace singing_layout;

// eSpeak NG's phonemes for each syllable: an Italian voice has the pure
// vowels sol-fa wants. The doubled length mark gives a long vowel to loop.
constexpr const char* phonemes[syllable_count] = {
    "d'o::", "d'i::", "r'e::", "r'i::", "m'i::", "f'a::",
    "f'i::", "s'o::", "s'i::", "l'a::", "t'a::", "t'i::"};
struct SourceVoice {
    const char* name;
    int pitch; // eSpeak NG's 0 to 99
};
// The high voice is a woman's; the low one a man's.
constexpr SourceVoice source_voices[voice_count] = {{"it+f4", 80}, {"it", 60}};

std::vector<short> spoken;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0)
        spoken.insert(spoken.end(), wav, wav + count);
    return 0;
}

std::vector<float> speak(const SourceVoice& voice, const char* syllable) {
    spoken.clear();
    espeak_SetVoiceByName(voice.name);
    // Slower speech gives longer vowels but drawn-out consonants.
    espeak_SetParameter(espeakRATE, 130, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    // A pitch range of 0 holds the pitch flat instead of a falling intonation.
    espeak_SetParameter(espeakRANGE, 0, 0);
    const std::string text = std::string("[[") + syllable + "]]";
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    espeak_Synchronize();
    std::vector<float> out(spoken.size());
    for (std::size_t i = 0; i < spoken.size(); ++i)
        out[i] = spoken[i] / 32768.0f;
    return out;
}

// Rubber Band's ways of shifting, best first: its finer engine and then its
// faster one keep the formants; the last shifts them with the pitch.
constexpr RubberBand::RubberBandStretcher::Options shift_methods[] = {
    RubberBand::RubberBandStretcher::OptionEngineFiner |
        RubberBand::RubberBandStretcher::OptionFormantPreserved,
    RubberBand::RubberBandStretcher::OptionEngineFaster |
        RubberBand::RubberBandStretcher::OptionFormantPreserved |
        RubberBand::RubberBandStretcher::OptionPitchHighQuality,
    RubberBand::RubberBandStretcher::OptionEngineFaster |
        RubberBand::RubberBandStretcher::OptionPitchHighQuality,
};

std::vector<float> shift_pitch(const std::vector<float>& in, int rate, double scale,
                               RubberBand::RubberBandStretcher::Options method) {
    using RubberBand::RubberBandStretcher;
    RubberBandStretcher stretcher(rate, 1, RubberBandStretcher::OptionProcessOffline | method, 1.0,
                                  scale);
    stretcher.setExpectedInputDuration(in.size());
    const float* input = in.data();
    stretcher.study(&input, in.size(), true);
    stretcher.process(&input, in.size(), true);
    std::vector<float> out;
    while (true) {
        const int available = stretcher.available();
        if (available <= 0)
            break;
        std::vector<float> block(available);
        float* output = block.data();
        stretcher.retrieve(&output, available);
        out.insert(out.end(), block.begin(), block.end());
    }
    out.resize(in.size(), 0.0f);
    return out;
}

struct Sample {
    std::vector<float> sound;
    int loop_start = 0;
    int loop_end = 0;
    int correction_cents = 0;
    double loop_hz = 0; // the pitch its loop repeats at
};

// Loops the steady vowel over a whole number of periods, starting at a
// rising zero crossing, and crossfades into the loop's start so the seam
// neither clicks nor gaps; cuts the sound a little after the loop.
bool loop_vowel(Sample& s, const voice_analysis::Vowel& vowel, double hz, int rate) {
    const double period = rate / hz;
    const int from = vowel.onset + rate * 30 / 1000;
    const int to = vowel.end - rate * 10 / 1000;
    const int fade = std::min<int>(rate * 20 / 1000, int(period * 3));
    // The longest whole number of periods that fits, up to a quarter second,
    // whose length is nearly a whole number of samples.
    int best_periods = 0;
    double best_error = 1.0;
    for (int periods = 1; periods * period < std::min(rate * 0.25, double(to - from) - period);
         ++periods) {
        const double length = periods * period;
        const double error = std::abs(length - std::round(length));
        // Among the nearly whole lengths the longest, else the nearest.
        if (length >= rate * 0.04 && (error < 0.15 || error < best_error)) {
            best_periods = periods;
            best_error = std::min(error, best_error);
        }
    }
    if (best_periods == 0)
        return false;
    const int length = int(std::lround(best_periods * period));
    int start = std::max(from, fade + 1);
    while (start + length < to && !(s.sound[start - 1] < 0 && s.sound[start] >= 0))
        ++start;
    if (start + length >= to)
        return false;
    const int end = start + length;
    // The last `fade` samples before the end turn into those before the start.
    for (int i = 0; i < fade; ++i) {
        const float w = float(i + 1) / float(fade + 1);
        float& x = s.sound[end - fade + i];
        x = x * (1.0f - w) + s.sound[start - fade + i] * w;
    }
    // After the end the sound goes on as after the start: what a loop reads.
    s.sound.resize(end);
    for (int i = 0; i < 8; ++i)
        s.sound.push_back(s.sound[start + i]);
    s.loop_start = start;
    s.loop_end = end;
    s.loop_hz = best_periods * double(rate) / length;
    return true;
}

// A spoken vowel swells and fades; a sung one holds. Evens the loudness
// from `from` on to `level`, measured over two periods, so that a held note
// does not throb at the rate of its loop. The gain comes in over 20 ms: a
// step in it would click.
void even_loudness(std::vector<float>& x, int from, double hz, double level, int rate) {
    const int window = std::max(int(2 * rate / hz), rate / 100);
    const int hop = std::max(1, rate / 1000);
    std::vector<double> gain;
    for (int at = from - window / 2; at + window <= int(x.size()); at += hop)
        gain.push_back(
            std::clamp(level / std::max(voice_analysis::rms(x, at, at + window), 1e-9), 0.25, 4.0));
    if (gain.empty())
        return;
    const int ramp = rate * 20 / 1000;
    for (int i = std::max(from, 0); i < int(x.size()); ++i) {
        const double place = double(i - from) / hop;
        const auto k = std::size_t(place);
        double g = k + 1 < gain.size() ? gain[k] + (gain[k + 1] - gain[k]) * (place - double(k))
                                       : gain.back();
        if (i - from < ramp)
            g = 1.0 + (g - 1.0) * double(i - from) / ramp;
        x[i] = float(x[i] * g);
    }
}

// Where a note of this sample reaches its vowel, as heard: the sample played
// on through its loop for a second.
std::optional<voice_analysis::Vowel> heard_vowel(const Sample& s, double hz, int rate) {
    std::vector<float> played(s.sound.begin(), s.sound.begin() + s.loop_end);
    while (int(played.size()) < rate)
        played.insert(played.end(), s.sound.begin() + s.loop_start, s.sound.begin() + s.loop_end);
    return voice_analysis::find_vowel(played, rate, 0, -1, hz);
}

// The pitch a held note sounds: its loop's, played a few turns. The measure
// may take an octave for the pitch: the nearest to `hz` counts, and the
// pitch the loop was cut for when the measure strays further.
double held_hz(const Sample& s, double hz, int rate) {
    std::vector<float> held;
    while (int(held.size()) < rate / 5)
        held.insert(held.end(), s.sound.begin() + s.loop_start, s.sound.begin() + s.loop_end);
    double got = voice_analysis::fundamental(held, 0, int(held.size()), rate);
    if (got <= 0)
        return s.loop_hz;
    while (got > hz * std::sqrt(2.0))
        got /= 2;
    while (got < hz / std::sqrt(2.0))
        got *= 2;
    return std::abs(1200.0 * std::log2(got / hz)) < 60 ? got : s.loop_hz;
}

// Moves the whole sample `delta` frames earlier (later when negative).
void move_earlier(Sample& s, int delta) {
    if (delta > 0)
        s.sound.erase(s.sound.begin(), s.sound.begin() + delta);
    else
        s.sound.insert(s.sound.begin(), -delta, 0.0f);
    s.loop_start -= delta;
    s.loop_end -= delta;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "kantilo-singing: %s\n", message.c_str());
    return 1;
}

// A 16-bit sample with the 46 zero points a SoundFont wants after each.
sf2::SampleHeader add_sample(sf2::SoundFont& font, const Sample& s, const std::string& name,
                             int rate, int root) {
    sf2::SampleHeader h;
    h.name = name.substr(0, 19);
    h.start = std::uint32_t(font.samples.size());
    for (float x : s.sound)
        font.samples.push_back(std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
    h.end = std::uint32_t(font.samples.size());
    font.samples.insert(font.samples.end(), 46, 0);
    h.loop_start = h.start + s.loop_start;
    h.loop_end = h.start + s.loop_end;
    h.sample_rate = std::uint32_t(rate);
    h.original_pitch = std::uint8_t(root);
    h.pitch_correction = std::int8_t(s.correction_cents);
    return h;
}

std::uint16_t key_range(int low, int high) {
    return std::uint16_t(low | (high << 8));
}

// One syllable of one voice: its samples over the voice's keys, and its
// consonant's length, which every sample keeps.
struct SyllableSamples {
    std::vector<Sample> samples;
    int consonant_ms = 0;
    double spoken_hz = 0;
    std::string error;
};

// The sample at `root`: the clip shifted there, formants kept, its vowel
// evened and looped, and moved so that a note of it is heard reaching its
// vowel at `vowel.onset`, as the preset's consonant length says.
std::optional<Sample> shifted_sample(const std::vector<float>& clip, voice_analysis::Vowel vowel,
                                     double spoken_hz, int root, const std::string& name,
                                     int rate) {
    const double hz = 440.0 * std::pow(2.0, (root - 69) / 12.0);
    const int middle_from = vowel.onset + (vowel.end - vowel.onset) / 4;
    const int middle_to = vowel.end - (vowel.end - vowel.onset) / 4;
    // A formant-keeping shift far up can lose the fundamental (an "i" a few
    // octaves up): the next way is tried then.
    Sample s;
    double off_cents = 1e9;
    for (const auto method : shift_methods) {
        std::vector<float> sound = shift_pitch(clip, rate, hz / spoken_hz, method);
        const double got = voice_analysis::fundamental(sound, middle_from, middle_to, rate);
        const double off = got > 0 ? 1200.0 * std::log2(got / hz) : 1200.0;
        if (std::abs(off) < std::abs(off_cents)) {
            off_cents = off;
            s.sound = std::move(sound);
        }
        if (std::abs(off_cents) < 10)
            break;
    }
    if (std::abs(off_cents) >= 50)
        std::fprintf(stderr, "kantilo-singing: %s at %d is %.0f cents off\n", name.c_str(), root,
                     off_cents);
    const double sung_hz = hz * std::pow(2.0, off_cents / 1200.0);
    // Every vowel equally loud, and steady.
    const double level = voice_analysis::rms(s.sound, vowel.onset, vowel.end);
    const float gain = float(0.2 / std::max(level, 1e-6));
    for (float& x : s.sound)
        x *= gain;
    if (const auto heard = voice_analysis::find_vowel(s.sound, rate, 0, -1, sung_hz))
        even_loudness(s.sound, heard->onset, sung_hz, heard->level, rate);
    // The vowel where the consonant's length says, as heard in the sample
    // itself: a shift changes how loud the consonant sounds against the vowel.
    const int most = rate * 120 / 1000;
    if (const auto heard = voice_analysis::find_vowel(s.sound, rate, 0, -1, sung_hz)) {
        const int delta = std::clamp(heard->onset - vowel.onset, -most, most);
        move_earlier(s, delta);
        vowel.end -= delta;
    }
    // The loop holds whole periods of the pitch the sample has.
    if (!loop_vowel(s, vowel, sung_hz, rate))
        return std::nullopt;
    // And where a note of it is heard, looped: the loop can move the onset a
    // little.
    if (const auto heard = heard_vowel(s, sung_hz, rate)) {
        const int delta = std::clamp(heard->onset - vowel.onset, -most, s.loop_start - 1);
        move_earlier(s, delta);
    }
    // A held note sounds its loop: its pitch is what is corrected.
    s.correction_cents =
        std::clamp(int(std::lround(-1200.0 * std::log2(held_hz(s, sung_hz, rate) / hz))), -99, 99);
    return s;
}

SyllableSamples build_syllable(int voice, int syllable, const std::vector<float>& spoken,
                               int rate) {
    SyllableSamples out;
    const std::string name = sung_names[syllable];
    const auto vowel = voice_analysis::find_vowel(spoken, rate);
    if (!vowel) {
        out.error = std::string("no vowel in ") + phonemes[syllable];
        return out;
    }
    out.spoken_hz =
        voice_analysis::fundamental(spoken, vowel->onset + (vowel->end - vowel->onset) / 4,
                                    vowel->end - (vowel->end - vowel->onset) / 4, rate);
    if (out.spoken_hz <= 0) {
        out.error = std::string("no pitch in ") + phonemes[syllable];
        return out;
    }
    // The syllable from a little before its first sound on.
    const int first = std::max(0, vowel->first_sound - rate * 5 / 1000);
    const std::vector<float> clip(spoken.begin() + first, spoken.end());
    // Rubber Band keeps the timing: the vowel stands where it stood.
    voice_analysis::Vowel in_clip = *vowel;
    in_clip.first_sound -= first;
    in_clip.onset -= first;
    in_clip.end -= first;
    for (int n = 0; n < samples_per_voice; ++n) {
        auto s = shifted_sample(clip, in_clip, out.spoken_hz, root_key(voice, n), name, rate);
        if (!s) {
            out.error = "vowel too short to loop: " + name;
            return out;
        }
        out.samples.push_back(std::move(*s));
    }
    out.consonant_ms = int(std::lround(in_clip.onset * 1000.0 / rate));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kantilo-singing OUT.sf2\n");
        return 2;
    }
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return fail("eSpeak NG cannot start");
    espeak_SetSynthCallback(collect);
    constexpr int syllables = voice_count * syllable_count;
    std::vector<std::vector<float>> spoken(syllables);
    for (int i = 0; i < syllables; ++i)
        spoken[i] = speak(source_voices[i / syllable_count], phonemes[i % syllable_count]);
    espeak_Terminate();

    // The shifts take most of the build's time and are independent: one
    // worker per core. eSpeak NG, which is not thread-safe, is done by now.
    std::vector<SyllableSamples> built(syllables);
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next++) < syllables;)
            built[i] = build_syllable(i / syllable_count, i % syllable_count, spoken[i], rate);
    };
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < std::max(1u, std::thread::hardware_concurrency()); ++k)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();

    sf2::SoundFont font;
    font.info = {{"ifil", std::string("\x02\x00\x01\x00", 4)},
                 {"isng", std::string("EMU8000\0", 8)},
                 {"INAM", std::string("Solfege chante\0", 15)},
                 {"ICOP", std::string("Made with eSpeak NG and Rubber Band (GPL)\0", 42)},
                 {"ISFT", std::string("kantilo-singing\0", 16)}};
    font.instrument_mods = {sf2::Modulator{}};
    font.preset_mods = {sf2::Modulator{}};

    for (int voice = 0; voice < voice_count; ++voice) {
        for (int syllable = 0; syllable < syllable_count; ++syllable) {
            const SyllableSamples& b = built[preset_number(voice, syllable)];
            if (!b.error.empty())
                return fail(b.error);
            const std::string name = sung_names[syllable];
            const auto bag_begin = std::uint16_t(font.instrument_bags.size());
            for (int n = 0; n < samples_per_voice; ++n) {
                const int root = root_key(voice, n);
                const int index = int(font.sample_headers.size());
                font.sample_headers.push_back(add_sample(
                    font, b.samples[n], name + (voice == 0 ? " h" : " b") + std::to_string(root),
                    rate, root));
                const int low = n == 0 ? 0 : root - 1;
                const int high = n + 1 == samples_per_voice ? 127 : root + 1;
                font.instrument_bags.push_back({std::uint16_t(font.instrument_gens.size()), 0});
                font.instrument_gens.push_back({sf2::gen_key_range, key_range(low, high)});
                // -4400 timecents: about 80 ms, the vowel fades out, no click.
                font.instrument_gens.push_back(
                    {sf2::gen_release_vol_env, std::uint16_t(std::int16_t(-4400))});
                font.instrument_gens.push_back({sf2::gen_sample_modes, 1});
                font.instrument_gens.push_back({sf2::gen_sample_id, std::uint16_t(index)});
            }
            const auto instrument = std::uint16_t(font.instruments.size());
            font.instruments.push_back({name + (voice == 0 ? " aigu" : " grave"), bag_begin});
            sf2::PresetHeader preset;
            preset.name = name + " " + std::to_string(b.consonant_ms);
            preset.preset = std::uint16_t(preset_number(voice, syllable));
            preset.bag_index = std::uint16_t(font.preset_bags.size());
            font.preset_bags.push_back({std::uint16_t(font.preset_gens.size()), 0});
            font.preset_gens.push_back({sf2::gen_instrument, instrument});
            font.presets.push_back(preset);
            std::fprintf(stderr, "%s %s: %.1f Hz spoken, consonant %d ms\n",
                         voice == 0 ? "high" : "low", name.c_str(), b.spoken_hz, b.consonant_ms);
        }
    }
    font.sample_headers.push_back(sf2::SampleHeader{"EOS", 0, 0, 0, 0, 0, 0, 0, 0, 0});
    font.instruments.push_back({"EOI", std::uint16_t(font.instrument_bags.size())});
    font.instrument_bags.push_back({std::uint16_t(font.instrument_gens.size()), 0});
    font.instrument_gens.push_back({});
    font.presets.push_back(
        sf2::PresetHeader{"EOP", 0, 0, std::uint16_t(font.preset_bags.size()), 0, 0, 0});
    font.preset_bags.push_back({std::uint16_t(font.preset_gens.size()), 0});
    font.preset_gens.push_back({});

    std::string error;
    std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path());
    if (!sf2::write_file_atomically(argv[1], font, error))
        return fail(error);
    return 0;
}
