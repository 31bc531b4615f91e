#include "playback/performance_timeline.h"

#include <cmath>

qint64 step_delay_ms(const Rational& delta, double beat, int factor) {
    const double ms = delta.to_double() * beat * factor;
    double rounded = std::floor(ms);
    const double fraction = ms - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    return rounded < 0 ? 0 : static_cast<qint64>(rounded);
}

PerformanceTimeline::PerformanceTimeline(const std::vector<PlaybackEvent>& events, int start_index,
                                         double beat, int factor) {
    if (events.empty() || start_index < 0 || start_index >= static_cast<int>(events.size()))
        return;
    // The opening wait is measured from the top of the list, not from the start
    // event: a score that opens with rests keeps that silence wherever it starts.
    const Rational first_time = events.front().time;
    qint64 due = first_time > Rational(0, 1) ? step_delay_ms(first_time, beat, factor) : 0;
    qint64 delay = due;
    const int count = static_cast<int>(events.size());
    for (int i = start_index; i < count;) {
        Group group;
        group.first = i;
        const Rational time = events[i].time;
        while (i < count && events[i].time == time)
            ++i;
        group.end = i;
        group.due_ms = due;
        group.delay_ms = delay;
        groups_.push_back(group);
        if (i < count) {
            delay = step_delay_ms(events[i].time - time, beat, factor);
            due += delay;
        }
    }
}
