#include "playback/performance_arrangement.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {
void sort_events(std::vector<PlaybackEvent>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const PlaybackEvent& a, const PlaybackEvent& b) {
                         if (a.time != b.time)
                             return a.time < b.time;
                         return a.priority < b.priority;
                     });
}
} // namespace

std::vector<PlaybackEvent> count_in_clicks(const Rational& end, int beats) {
    static const QString on = "on", off = "off";
    std::vector<PlaybackEvent> clicks;
    for (int beat = 0; beat < beats; ++beat) {
        const Rational time = end - Rational(beats - beat);
        const bool accent = beat == 0;
        const int pitch = accent ? click_accent_pitch : click_pitch;
        clicks.push_back(
            {time, 1, on, click_channel, pitch, accent ? click_accent_velocity : click_velocity});
        clicks.push_back({time + Rational(1, 8), 0, off, click_channel, pitch, 0});
    }
    sort_events(clicks);
    return clicks;
}

std::vector<PlaybackEvent> passage_events(const std::vector<PlaybackEvent>& score,
                                          const Rational& from, const Rational& to) {
    std::vector<PlaybackEvent> out;
    // Notes begun inside the passage and not yet released, by channel and pitch.
    std::map<std::pair<int, int>, int> open;
    for (const PlaybackEvent& event : score) {
        if (event.time > to)
            break;
        const std::pair<int, int> key{event.channel, event.pitch};
        if (event.is_on()) {
            if (event.time >= from && event.time < to) {
                out.push_back(event);
                ++open[key];
            }
        } else if (auto it = open.find(key); it != open.end() && it->second > 0) {
            out.push_back(event);
            --it->second;
        }
    }
    // What still sounds when the passage ends is released there.
    std::vector<PlaybackEvent> releases;
    for (const PlaybackEvent& event : out)
        if (event.is_on())
            if (int& still = open[{event.channel, event.pitch}]; still > 0) {
                releases.push_back({to, 0, QStringLiteral("off"), event.channel, event.pitch, 0});
                --still;
            }
    out.insert(out.end(), releases.begin(), releases.end());
    sort_events(out);
    return out;
}

PerformanceArrangement arrange_performance(const std::vector<PlaybackEvent>& score, int start_index,
                                           int beats_per_measure, const PlaybackTempo& tempo,
                                           bool count_in, std::optional<MeasureRange> loop) {
    PerformanceArrangement arrangement;
    if (loop && (loop->last < loop->first || beats_per_measure <= 0))
        loop.reset();
    if (!count_in && !loop) {
        arrangement.events = score;
        arrangement.start_index = start_index;
        arrangement.timeline = PerformanceTimeline(score, start_index, tempo);
        return arrangement;
    }
    if (score.empty() || start_index < 0 || start_index >= static_cast<int>(score.size()) ||
        beats_per_measure <= 0)
        return arrangement;

    const Rational n(beats_per_measure);
    PerformanceTimeline::Layout layout;
    std::vector<PlaybackEvent> music;
    Rational start;
    if (loop) {
        start = Rational(loop->first) * n;
        const Rational end = Rational(loop->last + 1) * n;
        music = passage_events(score, start, end);
        layout.period = end - start;
    } else {
        // The count-in leads into the measure of the first note played.
        start = Rational((score[start_index].time / n).floor()) * n;
        music.assign(score.begin() + start_index, score.end());
    }
    if (music.empty())
        return arrangement;
    if (count_in)
        arrangement.events = count_in_clicks(start, beats_per_measure);
    layout.repeat_first_event = static_cast<int>(arrangement.events.size());
    arrangement.events.insert(arrangement.events.end(), music.begin(), music.end());
    layout.origin = count_in ? start - n : start;
    arrangement.timeline = PerformanceTimeline(arrangement.events, layout, tempo);
    return arrangement;
}
