#pragma once

#include <optional>
#include <vector>

#include "notation/rational.h"
#include "playback/event_list.h"
#include "playback/performance_timeline.h"

struct SungVoices;

// The free channel of the count-in clicks: a short high note, above the voices.
inline constexpr int click_channel = 5;
inline constexpr int click_pitch = 96;         // C7
inline constexpr int click_accent_pitch = 101; // F7, on beat 1
inline constexpr int click_velocity = 90;
inline constexpr int click_accent_velocity = 127;

// Measures first to last, counted from 0, both included.
struct MeasureRange {
    int first = 0;
    int last = 0;
};

// What one performance plays and when: the score's events as Play picks
// them, with the practice additions (count-in clicks, a repeated passage).
struct PerformanceArrangement {
    std::vector<PlaybackEvent> events;
    int start_index = 0;
    PerformanceTimeline timeline;
};

// The clicks of one count-in measure of `beats` beat cells ending at `end`:
// one per beat cell, the first accented, each lasting an eighth of a beat.
std::vector<PlaybackEvent> count_in_clicks(const Rational& end, int beats);

// The notes of `score` whose place in the music is in [from, to), each cut
// at `to`; a note begun before `from` is left out, as Play leaves it out of a
// later start.
std::vector<PlaybackEvent> passage_events(const std::vector<PlaybackEvent>& score,
                                          const Rational& from, const Rational& to);

// Play from `start_index` as the score's own schedule gives it, or, with a
// count-in or a loop, measure by measure: the count-in measure right before
// the start measure, then the music (the loop's measures again and again,
// each turn due when the previous one ends). With `singing`, its voices sing
// (sung_events): a loop sings each turn's first consonants at the end of
// the turn before, and a performance that opens on a sung note begins with
// its consonant.
PerformanceArrangement arrange_performance(const std::vector<PlaybackEvent>& score, int start_index,
                                           int beats_per_measure, const PlaybackTempo& tempo,
                                           bool count_in, std::optional<MeasureRange> loop,
                                           const SungVoices* singing = nullptr);
