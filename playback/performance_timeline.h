#pragma once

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

// The schedule of one performance: the groups of simultaneous events from the
// start event on, each due at a fixed time from the performance's start. A
// group is due at the sum of the rounded step delays before it, so a late
// timer never pushes the groups after it.
class PerformanceTimeline {
public:
    struct Group {
        int first = 0; // index into the event list
        int end = 0;   // one past the last event of the group
        qint64 due_ms = 0;
        qint64 delay_ms = 0; // wait since the previous group (the opening delay for the first)
    };

    PerformanceTimeline() = default;
    PerformanceTimeline(const std::vector<PlaybackEvent>& events, int start_index, double beat,
                        int factor);

    const std::vector<Group>& groups() const { return groups_; }

private:
    std::vector<Group> groups_;
};
