#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "playback/event_list.h"
#include "playback/performance_arrangement.h"
#include "playback/performance_timeline.h"
#include "playback/practice_options.h"
#include "playback/score_reader.h"

class Synthesizer;
struct SungVoices;

// Everything a Play prepares, without a window: what the command line's
// events and render print and play.
struct PerformancePlan {
    std::optional<CellPosition> refused; // the first cell the check refuses
    bool bad_tempo = false;              // empty or zero: no performance
    int tempo = 0;
    double beat = 0;
    int factor = 1000;
    int measure_beats = 0;  // beat cells per measure
    KeyMarkTable key_marks; // the keys the syllables are named in
    std::vector<PlaybackEvent> events;
    int start_index = 0;
    PerformanceTimeline timeline;

    bool playable() const { return !refused && !bad_tempo; }
    // Per event, the wait before its group: the opening delay for the start
    // event, the step delay for the first event of a later group, 0 inside a
    // group, nothing before the start event.
    std::vector<std::optional<qint64>> event_delays() const;
    // Per event, the moment its group is played, in milliseconds from the
    // start; nothing before the start event.
    std::vector<std::optional<qint64>> event_due_times() const;
};

// Why the plan cannot be played, as the user reads it: the refused cell or
// the tempo; empty for a playable plan.
QString plan_refusal(const PerformancePlan& plan);

// Reads the song as Play does, starting in the measure that holds start_column.
PerformancePlan plan_performance(const Song& song, int start_column);
// The same with another key, tempo text and time signature than the song's.
PerformancePlan plan_performance(const Song& grid, const QString& key, const QString& tempo_text,
                                 const QString& time_signature, int start_column);

// What `kantilo-cli events` prints: a header line, then one JSON line per event.
QStringList event_report(const PerformancePlan& plan, const QString& time_signature);

// Plays a plan into a synthesizer on a sample clock, as Play would with the
// practice options (a loop excepted: a file has an end): `render` is asked
// for the frames that pass before each group, whose events are then sent.
// The voices get the mix of a Play at default volumes; all notes are
// released at the end. With `singing`, its voices sing with the singing bank
// loaded as `singing_sfid`. False when `render` fails.
bool render_performance(const PerformancePlan& plan, const PracticeOptions& practice,
                        Synthesizer& synth, int sfid, int sample_rate,
                        const std::function<bool(qint64 frames)>& render,
                        const SungVoices* singing = nullptr, int singing_sfid = -1);
// What such a rendering plays: the plan's events with the count-in, at the
// practice tempo, the voices of `singing` sung.
PerformanceArrangement practice_arrangement(const PerformancePlan& plan,
                                            const PracticeOptions& practice,
                                            const SungVoices* singing = nullptr);
// Plays it into a synthesizer whose channels the caller has set up; a sung
// note selects its syllable in the singing bank `singing_sfid` first.
bool play_arrangement(const PerformanceArrangement& arrangement, Synthesizer& synth,
                      int sample_rate, const std::function<bool(qint64 frames)>& render,
                      int singing_sfid = -1);
// One event into the synthesizer, as Play and a rendering send it.
void send_event(const PlaybackEvent& event, Synthesizer& synth, int singing_sfid);

// The frames such a rendering lasts: up to the last group.
qint64 rendered_frames(const PerformancePlan& plan, const PracticeOptions& practice,
                       int sample_rate, const SungVoices* singing = nullptr);
