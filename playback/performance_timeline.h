#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "notation/rational.h"
#include "notation/time_signature.h"
#include "playback/event_list.h"

// The wait for a step of delta beats: delta x beat x factor in double, rounded
// to the nearest millisecond with an exact half going to the even neighbour,
// never below 0.
qint64 step_delay_ms(const Rational& delta, double beat, int factor);

// The nearest whole number, an exact half going to the even neighbour.
std::int64_t round_half_even(const Rational& value);

// The pace of one performance: the song's tempo, the time signature's
// millisecond factor and the practice tempo, which scales the tempo for
// practice and rehearsal tracks only.
struct PlaybackTempo {
    int tempo = 60;    // beats per minute, above 0
    int factor = 1000; // beat_ms_factor
    int percent = 100; // practice tempo

    // 60 / tempo seconds at the practice tempo, as the step delays use it.
    double beat_seconds() const { return 6000.0 / (double(tempo) * percent); }
    // The exact length of one beat cell in milliseconds.
    Rational beat_ms() const {
        return Rational(std::int64_t(6000) * factor, std::int64_t(tempo) * percent);
    }
};

// The schedule of one performance: the groups of simultaneous events, each
// due at a fixed time from the performance's start. A group's due time is
// its exact distance in beats from an origin, turned into milliseconds and
// rounded once, so rounding never adds up and a late timer never pushes the
// groups after it. A looping schedule plays its groups from `repeat_first` on
// again and again, each turn `period` beats after the previous one.
class PerformanceTimeline {
public:
    struct Group {
        int first = 0; // index into the event list
        int end = 0;   // one past the last event of the group
        qint64 due_ms = 0;
        // The wait a chained timer would arm since the previous group (the
        // opening delay for the first): what `events` reports as delay_ms.
        qint64 delay_ms = 0;
    };

    // Where the groups stand in time, for practice: every group from the event
    // `first` on is due at offset_ms + (time - origin) beats.
    struct Layout {
        int first = 0;
        Rational origin;
        qint64 offset_ms = 0;
        std::optional<Rational> period; // set: the groups repeat until stopped
        int repeat_first_event = 0;     // the first event of the repeated part
    };

    PerformanceTimeline() = default;
    // Play from the start event: its group is due after the opening delay,
    // the time of the list's first event (a score that opens with rests keeps
    // that silence wherever it starts), every later group at the exact time
    // since the start event.
    PerformanceTimeline(const std::vector<PlaybackEvent>& events, int start_index,
                        const PlaybackTempo& tempo);
    PerformanceTimeline(const std::vector<PlaybackEvent>& events, const Layout& layout,
                        const PlaybackTempo& tempo);

    const std::vector<Group>& groups() const { return groups_; }
    bool repeats() const { return period_.has_value(); }
    // The index of the first group of the repeated part.
    std::size_t repeat_first() const { return repeat_first_; }
    // When group `group` of turn `turn` is due (turn 0 unless it repeats).
    qint64 due_ms(std::size_t group, std::int64_t turn) const;
    // The exact length of one beat cell in milliseconds.
    const Rational& beat_ms() const { return beat_ms_; }

private:
    void make_groups(const std::vector<PlaybackEvent>& events, int first,
                     const PlaybackTempo& tempo, qint64 opening_delay_ms);

    std::vector<Group> groups_;
    std::vector<Rational> times_; // each group's time in beats
    Rational origin_;
    qint64 offset_ms_ = 0;
    Rational beat_ms_;
    std::optional<Rational> period_;
    std::size_t repeat_first_ = 0;
};
