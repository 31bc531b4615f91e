/*
 * Gathers events of equal time into groups and works out when each is due. Both constructors set
 * the origin and offset before make_groups, which needs them through due_ms. Due times stay exact
 * fractions until one final rounding, so a loop does not drift however many turns it takes.
 */
#include "playback/performance_timeline.h"

#include <cmath>

// Rounds to the nearest millisecond, a half to the even side: 2.5 gives 2 and 3.5 gives 4. A
// negative step becomes 0.
qint64 step_delay_ms(const Rational& delta, double beat, int factor) {
    const double ms = delta.to_double() * beat * factor;
    double rounded = std::floor(ms);
    const double fraction = ms - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    return rounded < 0 ? 0 : static_cast<qint64>(rounded);
}

std::int64_t round_half_even(const Rational& value) {
    const std::int64_t whole = value.floor();
    const Rational rest = value - Rational(whole);
    // rest lies in [0, 1): compare twice its numerator with its denominator.
    const auto twice = static_cast<__int128>(rest.num()) * 2;
    // 5/2 stays at 2, 7/2 goes to 4, and -5/2, with floor -3, goes to -2. An odd negative whole
    // leaves -1, hence the test against 0.
    if (twice > rest.den() || (twice == rest.den() && whole % 2 != 0))
        return whole + 1;
    return whole;
}

PerformanceTimeline::PerformanceTimeline(const std::vector<PlaybackEvent>& events, int start_index,
                                         const PlaybackTempo& tempo) {
    if (events.empty() || start_index < 0 || start_index >= static_cast<int>(events.size()))
        return;
    const Rational first_time = events.front().time;
    // Measured to the list's first event, even when start_index names a later one.
    const qint64 opening = first_time > Rational(0)
                               ? step_delay_ms(first_time, tempo.beat_seconds(), tempo.factor)
                               : 0;
    origin_ = events[start_index].time;
    offset_ms_ = opening;
    make_groups(events, start_index, tempo, opening);
}

PerformanceTimeline::PerformanceTimeline(const std::vector<PlaybackEvent>& events,
                                         const Layout& layout, const PlaybackTempo& tempo) {
    if (layout.first < 0 || layout.first >= static_cast<int>(events.size()))
        return;
    origin_ = layout.origin;
    offset_ms_ = layout.offset_ms;
    make_groups(events, layout.first, tempo, 0);
    if (layout.period && *layout.period > Rational(0)) {
        // The repeat begins at a group boundary; without a group that late, no period is set.
        for (std::size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].first >= layout.repeat_first_event) {
                period_ = layout.period;
                repeat_first_ = g;
                break;
            }
    }
    if (!groups_.empty())
        groups_.front().delay_ms = groups_.front().due_ms;
}

void PerformanceTimeline::make_groups(const std::vector<PlaybackEvent>& events, int first,
                                      const PlaybackTempo& tempo, qint64 opening_delay_ms) {
    beat_ms_ = tempo.beat_ms();
    const int count = static_cast<int>(events.size());
    qint64 delay = opening_delay_ms;
    for (int i = first; i < count;) {
        Group group;
        group.first = i;
        const Rational time = events[i].time;
        // Only neighbours are compared, so events must arrive sorted by time.
        while (i < count && events[i].time == time)
            ++i;
        group.end = i;
        group.delay_ms = delay;
        times_.push_back(time);
        groups_.push_back(group);
        // due_ms reads times_, so the time is pushed first.
        groups_.back().due_ms = due_ms(groups_.size() - 1, 0);
        if (i < count)
            delay = step_delay_ms(events[i].time - time, tempo.beat_seconds(), tempo.factor);
    }
}

// At 500 ms a beat, three steps of 1/3 beat have delays of 167 ms, 501 in all, yet the third is
// due at exactly 500.
qint64 PerformanceTimeline::due_ms(std::size_t group, std::int64_t turn) const {
    Rational beats = times_[group] - origin_;
    if (period_ && turn > 0)
        beats += *period_ * Rational(turn);
    return offset_ms_ + round_half_even(beats * beat_ms_);
}
