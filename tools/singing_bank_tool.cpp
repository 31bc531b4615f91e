// kantilo-singing: builds the singing bank, sol-fa syllables sung by a
// synthetic voice, from eSpeak NG and Rubber Band at build time.
//
//   kantilo-singing OUT.sf2
//
// Each syllable is spoken once per voice on one held, flat pitch; its steady
// vowel is found, and Rubber Band shifts the whole syllable, formants kept,
// to a sample every few keys. The vowel of each sample is looped so a note
// holds as long as it is held.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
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
    return true;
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
            const std::vector<float> source = speak(source_voices[voice], phonemes[syllable]);
            const auto vowel = voice_analysis::find_vowel(source, rate);
            if (!vowel)
                return fail(std::string("no vowel in ") + phonemes[syllable]);
            const double source_hz =
                voice_analysis::fundamental(source, vowel->onset + (vowel->end - vowel->onset) / 4,
                                            vowel->end - (vowel->end - vowel->onset) / 4, rate);
            if (source_hz <= 0)
                return fail(std::string("no pitch in ") + phonemes[syllable]);
            // The syllable from a little before its first sound on.
            const int first = std::max(0, vowel->first_sound - rate * 5 / 1000);
            const std::vector<float> clip(source.begin() + first, source.end());

            const std::string name = sung_names[syllable];
            const auto bag_begin = std::uint16_t(font.instrument_bags.size());
            for (int n = 0; n < samples_per_voice; ++n) {
                const int root = root_key(voice, n);
                const double hz = 440.0 * std::pow(2.0, (root - 69) / 12.0);
                // Rubber Band keeps the timing: the vowel stands where it stood.
                voice_analysis::Vowel shifted_vowel = *vowel;
                shifted_vowel.first_sound -= first;
                shifted_vowel.onset -= first;
                shifted_vowel.end -= first;
                const voice_analysis::Vowel* shifted = &shifted_vowel;
                const int middle_from = shifted->onset + (shifted->end - shifted->onset) / 4;
                const int middle_to = shifted->end - (shifted->end - shifted->onset) / 4;
                // A formant-keeping shift far up can lose the fundamental
                // (an "i" a few octaves up): the next way is tried then.
                Sample s;
                double off_cents = 1e9;
                for (const auto method : shift_methods) {
                    std::vector<float> sound = shift_pitch(clip, rate, hz / source_hz, method);
                    const double got =
                        voice_analysis::fundamental(sound, middle_from, middle_to, rate);
                    const double off = got > 0 ? 1200.0 * std::log2(got / hz) : 1200.0;
                    if (std::abs(off) < std::abs(off_cents)) {
                        off_cents = off;
                        s.sound = std::move(sound);
                    }
                    if (std::abs(off_cents) < 10)
                        break;
                }
                if (std::abs(off_cents) >= 50)
                    std::fprintf(stderr, "kantilo-singing: %s at %d is %.0f cents off\n",
                                 name.c_str(), root, off_cents);
                s.correction_cents = std::clamp(int(std::lround(-off_cents)), -99, 99);
                // Every vowel equally loud.
                const double level = voice_analysis::rms(s.sound, shifted->onset, shifted->end);
                const float gain = float(0.2 / std::max(level, 1e-6));
                for (float& x : s.sound)
                    x *= gain;
                // Each sample's vowel begins where the preset says, as heard
                // in the sample itself: a shift changes how loud the
                // consonant sounds against the vowel.
                if (const auto heard = voice_analysis::find_vowel(s.sound, rate)) {
                    const int most = rate * 120 / 1000;
                    const int delta = std::clamp(heard->onset - shifted->onset, -most, most);
                    if (delta > 0)
                        s.sound.erase(s.sound.begin(), s.sound.begin() + delta);
                    else
                        s.sound.insert(s.sound.begin(), -delta, 0.0f);
                    shifted_vowel.end -= delta;
                }
                // The loop holds whole periods of the pitch the sample has.
                if (!loop_vowel(s, shifted_vowel, hz * std::pow(2.0, off_cents / 1200.0), rate))
                    return fail("vowel too short to loop: " + name);
                // A held note sounds its loop: its pitch is what is corrected.
                const double held = voice_analysis::fundamental(
                    s.sound, std::max(0, s.loop_start - rate / 10), s.loop_end, rate);
                if (held > 0)
                    s.correction_cents =
                        std::clamp(int(std::lround(-1200.0 * std::log2(held / hz))), -99, 99);
                const int index = int(font.sample_headers.size());
                font.sample_headers.push_back(add_sample(
                    font, s, name + (voice == 0 ? " h" : " b") + std::to_string(root), rate, root));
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
            // The consonant: from the clip's start to the vowel's onset.
            const int consonant = int(std::lround((vowel->onset - first) * 1000.0 / rate));
            const auto instrument = std::uint16_t(font.instruments.size());
            font.instruments.push_back({name + (voice == 0 ? " aigu" : " grave"), bag_begin});
            sf2::PresetHeader preset;
            preset.name = name + " " + std::to_string(consonant);
            preset.preset = std::uint16_t(preset_number(voice, syllable));
            preset.bag_index = std::uint16_t(font.preset_bags.size());
            font.preset_bags.push_back({std::uint16_t(font.preset_gens.size()), 0});
            font.preset_gens.push_back({sf2::gen_instrument, instrument});
            font.presets.push_back(preset);
            std::fprintf(stderr, "%s %s: %.1f Hz spoken, consonant %d ms\n",
                         voice == 0 ? "high" : "low", name.c_str(), source_hz, consonant);
        }
    }
    espeak_Terminate();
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
