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
    int tempo = 0;
    double beat = 0;
    int factor = 1000;
    int measure_beats = 0;  // beat cells per measure
    KeyMarkTable key_marks; // the keys the syllables are named in
    std::vector<PlaybackEvent> events;
    int start_index = 0;

    // When each group of events is due, from the start event on: made when
    // asked, as only the event report asks.
    PerformanceTimeline timeline() const;

    // Per event, the wait before its group: the opening delay for the start
    // event, the step delay for the first event of a later group, 0 inside a
    // group, nothing before the start event.
    std::vector<std::optional<qint64>> event_delays() const;
    // Per event, the moment its group is played, in milliseconds from the
    // start; nothing before the start event.
    std::vector<std::optional<qint64>> event_due_times() const;
};

// Why a song gives no performance: the first cell the beat cell check
// refuses (columns left to right, rows soprano to bass), or, with none, a
// tempo that is empty or zero.
struct SongProblem {
    std::optional<CellPosition> refused_cell;

    bool bad_tempo() const { return !refused_cell; }
    friend bool operator==(const SongProblem&, const SongProblem&) = default;
};

// A song read for a performance: its plan, or the problem that stops it.
class SongReading {
public:
    SongReading(PerformancePlan plan) : plan_(std::move(plan)) {}
    SongReading(SongProblem problem) : problem_(problem) {}

    bool playable() const { return plan_.has_value(); }
    // Set exactly when the song is not playable.
    const std::optional<SongProblem>& problem() const { return problem_; }
    // Only for a playable reading.
    const PerformancePlan& plan() const& { return plan_.value(); }
    PerformancePlan plan() && { return std::move(plan_.value()); }

private:
    std::optional<PerformancePlan> plan_;
    std::optional<SongProblem> problem_;
};

// The one reading of a song for a performance: Play, a loop, rehearsal
// tracks, every export and the command line start here. Play starts in the
// measure that holds start_column; the exports and the rehearsal tracks
// from the top.
SongReading read_performance(const Song& song, int start_column = 0);
// The same with another key, tempo text and time signature than the song's.
SongReading read_performance(const Song& grid, const QString& key, const QString& tempo_text,
                             const QString& time_signature, int start_column);

// How the user finds the refused cell: the window selects it, so its message
// speaks of the selected cell; a file's reader is told its row and column.
enum class RefusedCellShown { selected, named };

// The one wording of a problem, as every front end tells it.
QString song_problem_message(const SongProblem& problem, RefusedCellShown shown);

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
