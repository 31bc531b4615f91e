#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "playback/event_list.h"
#include "playback/performance_arrangement.h"
#include "playback/performance_plan.h"
#include "playback/performance_timeline.h"
#include "playback/practice_options.h"
#include "playback/score_reader.h"
#include "playback/sung_events.h"
#include "song/voice.h"

class Synthesizer;

// Everything one Play hands the engine, set once.
struct PlayRequest {
    // Must outlive the engine; once it is deleted the engine sends nothing
    // more.
    Synthesizer* synth = nullptr;
    int bank_id = -1; // the instrument bank's SoundFont id
    VoiceVolumes volumes;
    // A playable one: no refused cell, a tempo above 0.
    PerformancePlan plan;
    PracticeOptions practice;
    // The measures a loop repeats; without them, or with practice.loop off,
    // the performance plays to the end once.
    std::optional<MeasureRange> loop;
    // The voices that sing their syllables, with the singing bank loaded in
    // the synthesizer as `singing_bank_id`; none when nothing is set.
    std::optional<SungVoices> singing;
    int singing_bank_id = -1;
    // Called with the measure (from 0) each time the soprano reaches the
    // start of one. A failure inside it is reported and the sound goes on.
    std::function<void(int measure)> on_measure;
    // Microseconds on a monotonic clock; none: the engine's own. Tests put
    // theirs here.
    std::function<qint64()> clock_us;
};

// The playback engine of one Play: plays the events of a performance plan
// group by group from a single-shot timer, telling its owner each measure the
// soprano reaches. It is given what it plays (the plan the command line and
// the rehearsal tracks also play) and what it plays with (the synthesizer,
// the loaded bank, the volumes), and knows no window, so Play, a practice
// loop and a test drive it alike.
class PlanPlayer : public QObject {
    Q_OBJECT
public:
    explicit PlanPlayer(PlayRequest request);
    ~PlanPlayer() override;

    // The voices' instrument, volumes and focus on their channels, and the
    // clicks' channel with a count-in.
    void set_up_channels();
    // The first group now, or when it is due; the others on the timer. Once
    // per engine: the plan's events may move into the performance.
    void start();
    // The group that is due, then the timer armed for the next.
    void play_next_group();
    void play_event(const PlaybackEvent& event);
    void stop();
    void all_notes_off();

    // For a new Play taking over: drops the pending step and releases the
    // notes this performance left sounding, touching nothing else.
    void cancel_and_release();

    bool is_playing() const { return is_playing_; }
    // The events as arranged for the practice options, once started.
    const std::vector<PlaybackEvent>& events() const { return events_; }
    // The next event to play.
    int event_index() const { return event_index_; }
    // A beat's seconds at the practice tempo, once started.
    double beat_seconds() const { return beat_seconds_; }
    const PracticeOptions& practice() const { return request_.practice; }
    const std::optional<MeasureRange>& loop_measures() const { return request_.loop; }
    // The clock the engine times itself by.
    qint64 clock_us() const { return request_.clock_us(); }

    bool step_pending() const { return step_timer_.isActive(); }
    int pending_wait_ms() const { return step_timer_.interval(); }
    const PerformanceTimeline& timeline() const { return timeline_; }
    // The clock's reading when the performance started; due times count from it.
    qint64 performance_start_us() const { return start_us_; }
    // How many times a loop has come back to its first measure.
    std::int64_t turn() const { return turn_; }

private:
    // The synthesizer while it lives; null once it has been torn down.
    Synthesizer* synth() const;
    bool looping() const;
    void arm_next_step();
    void on_step_timer();
    void follow_cursor(const PlaybackEvent& event);

    PlayRequest request_;
    QTimer step_timer_;
    QElapsedTimer elapsed_;
    std::vector<PlaybackEvent> events_;
    int event_index_ = 0;
    bool is_playing_ = false;
    double beat_seconds_ = 0;
    PerformanceTimeline timeline_;
    std::size_t group_index_ = 0;
    std::int64_t turn_ = 0;
    qint64 start_us_ = 0;
    std::multiset<std::pair<int, int>> sounding_; // (channel, pitch)
};
