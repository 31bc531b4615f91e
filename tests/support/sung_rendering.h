#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <QString>

#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/singing_bank.h"
#include "playback/sung_events.h"
#include "tools/voice_analysis.h"

// A performance rendered with voices singing, in mono, and where the
// schedule wants each sung vowel: what the tests and the singing bench
// measure the sound against.
namespace sung_rendering {

inline constexpr int rate = 44100;

// One sung note as the schedule places it.
struct SungNote {
    int pitch = 0;
    int program = 0;
    double vowel_due_ms = 0; // where the schedule wants the vowel
    double length_ms = 0;    // the note's length in the music
};

struct Rendering {
    std::vector<float> mono;
    std::vector<std::int16_t> stereo;
    std::vector<SungNote> notes;
};

// Renders the plan with the voices of `sings` singing with the bank at
// `singing_bank` and the others playing `bank`, and lists the sung notes
// from the arrangement played. Nothing, and the reason, when a bank fails.
inline std::optional<Rendering> render(const PerformancePlan& plan, std::array<bool, 4> sings,
                                       const QString& bank, const QString& singing_bank,
                                       QString& error, const PracticeOptions& practice = {}) {
    Rendering out;
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(bank);
    int singing_sfid = -1;
    const std::optional<SingingBank> loaded =
        load_singing_bank(*synth, singing_bank, singing_sfid, error);
    if (sfid < 0 || !loaded)
        return std::nullopt;
    const SungVoices singing{*loaded, sings, plan.key_marks};
    if (!render_performance(
            plan, practice, *synth, sfid, rate,
            [&](qint64 n) { return synth->write_s16(int(n), out.stereo); }, &singing,
            singing_sfid)) {
        error = "render failed";
        return std::nullopt;
    }
    // Half a second more, so the last note's release is heard too.
    synth->write_s16(rate / 2, out.stereo);
    for (std::size_t i = 0; i + 1 < out.stereo.size(); i += 2)
        out.mono.push_back((out.stereo[i] + out.stereo[i + 1]) / 65536.0f);

    const PerformanceArrangement arrangement = practice_arrangement(plan, practice, &singing);
    const double beat_ms = arrangement.timeline.beat_ms().to_double();
    for (const PerformanceTimeline::Group& group : arrangement.timeline.groups())
        for (int i = group.first; i < group.end; ++i) {
            const PlaybackEvent& on = arrangement.events[i];
            if (!on.is_on() || on.program < 0)
                continue;
            Rational end = on.musical_time();
            for (std::size_t j = i + 1; j < arrangement.events.size(); ++j) {
                const PlaybackEvent& off = arrangement.events[j];
                if (!off.is_on() && off.channel == on.channel && off.pitch == on.pitch) {
                    end = off.musical_time();
                    break;
                }
            }
            out.notes.push_back({on.pitch, on.program,
                                 double(group.due_ms) + on.lead.to_double() * beat_ms,
                                 (end - on.musical_time()).to_double() * beat_ms});
        }
    return out;
}

inline int frame(double ms) {
    return int(std::lround(ms * rate / 1000.0));
}

inline double hz_of(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

inline double cents(double hz, int pitch) {
    return 1200.0 * std::log2(hz / hz_of(pitch));
}

// The median of four pitch readings over the middle half of the note.
inline double middle_pitch(const std::vector<float>& mono, const SungNote& note) {
    std::vector<double> readings;
    const double quarter = note.length_ms / 4;
    for (int k = 0; k < 4; ++k) {
        const double from = note.vowel_due_ms + quarter + k * quarter / 2;
        readings.push_back(
            voice_analysis::fundamental(mono, frame(from), frame(from + quarter), rate));
    }
    std::sort(readings.begin(), readings.end());
    return (readings[1] + readings[2]) / 2;
}

// Where the note's vowel begins in the sound, in ms; nothing when none is heard.
inline std::optional<double> vowel_onset_ms(const std::vector<float>& mono, const SungNote& note) {
    const auto vowel =
        voice_analysis::find_vowel(mono, rate, frame(note.vowel_due_ms - 300),
                                   frame(note.vowel_due_ms + note.length_ms), hz_of(note.pitch));
    if (!vowel)
        return std::nullopt;
    return vowel->onset * 1000.0 / rate;
}

// The held part of a note: from just after its vowel begins to just before
// it ends, where only the vowel and its loop sound.
inline std::pair<int, int> held_part(const SungNote& note) {
    return {frame(note.vowel_due_ms + 50), frame(note.vowel_due_ms + note.length_ms - 100)};
}

// How far the sharpest period of the held part of a note stands above its
// usual one: the energy of each period's second differences (its highest
// frequencies), the largest against the median. A steady voice repeats
// itself and stays near 1; a seam that steps, or a consonant's hiss caught
// in the loop, comes back as a burst at every turn.
inline double click_ratio(const std::vector<float>& mono, const SungNote& note) {
    const auto [from, to] = held_part(note);
    const int period = int(std::lround(rate / hz_of(note.pitch)));
    std::vector<double> energies;
    for (int at = std::max(from, 2); at + period <= std::min<int>(to, int(mono.size()));
         at += std::max(1, period / 4)) {
        double energy = 0;
        for (int i = at; i < at + period; ++i) {
            const double d = mono[i] - 2.0 * mono[i - 1] + mono[i - 2];
            energy += d * d;
        }
        energies.push_back(energy);
    }
    if (energies.empty())
        return 0;
    const double largest = *std::max_element(energies.begin(), energies.end());
    std::nth_element(energies.begin(), energies.begin() + energies.size() / 2, energies.end());
    const double median = energies[energies.size() / 2];
    return median > 0 ? largest / median : 0.0;
}

// The largest step between two samples over the held part of a note,
// against the root mean square of that part: a click steps far above the
// signal's level.
inline double jump_against_level(const std::vector<float>& mono, const SungNote& note) {
    const auto [from, to] = held_part(note);
    float largest = 0;
    for (int i = std::max(from, 1); i < to && i < int(mono.size()); ++i)
        largest = std::max(largest, std::abs(mono[i] - mono[i - 1]));
    const double level = voice_analysis::rms(mono, from, to);
    return level > 0 ? largest / level : 0.0;
}

} // namespace sung_rendering
