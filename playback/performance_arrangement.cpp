#include "playback/performance_arrangement.h"

#include <algorithm>
#include <map>
#include <utility>

#include "playback/sung_events.h"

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
        clicks.push_back({time, 1, on, click_channel, pitch,
                          accent ? click_accent_velocity : click_velocity, -1, {}});
        clicks.push_back({time + Rational(1, 8), 0, off, click_channel, pitch, 0, -1, {}});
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
        // No event comes later than its place in the music.
        if (event.time > to)
            break;
        const std::pair<int, int> key{event.channel, event.pitch};
        if (event.is_on()) {
            if (event.musical_time() >= from && event.musical_time() < to) {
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
                releases.push_back(
                    {to, 0, QStringLiteral("off"), event.channel, event.pitch, 0, -1, {}});
                --still;
            }
    out.insert(out.end(), releases.begin(), releases.end());
    sort_events(out);
    return out;
}

namespace {
// The score sung, started where the unsung score starts: the notes begun
// before the start stay out, as Play leaves them out.
std::vector<PlaybackEvent> sung_score(const std::vector<PlaybackEvent>& score, int& start_index,
                                      const SungVoices& singing, const Rational& beat_ms) {
    std::vector<int> origins;
    const std::vector<PlaybackEvent> sung = sung_events(score, singing, beat_ms, &origins);
    std::vector<PlaybackEvent> kept;
    int start = -1;
    for (std::size_t i = 0; i < sung.size(); ++i) {
        if (origins[i] >= start_index && start < 0)
            start = static_cast<int>(kept.size());
        if (start < 0 || origins[i] >= start_index)
            kept.push_back(sung[i]);
    }
    start_index = start < 0 ? 0 : start;
    return kept;
}

// A loop's first consonants, sung before its first measure, are sung again at
// the end of every turn, a period later: there they lead into the next turn,
// and what the voice still holds stops for them.
void lead_into_next_turn(std::vector<PlaybackEvent>& music, const Rational& start,
                         const Rational& period, int& pre_roll) {
    const auto first_in_loop = std::find_if(
        music.begin(), music.end(), [&](const PlaybackEvent& e) { return e.time >= start; });
    pre_roll = static_cast<int>(first_in_loop - music.begin());
    if (pre_roll == 0)
        return;
    std::vector<PlaybackEvent> leads(music.begin(), first_in_loop);
    for (PlaybackEvent& on : leads) {
        on.time = on.time + period;
        for (auto it = first_in_loop; it != music.end(); ++it)
            if (!it->is_on() && it->channel == on.channel && it->time > on.time) {
                it->lead = it->musical_time() - on.time;
                it->time = on.time;
            }
    }
    music.insert(music.end(), leads.begin(), leads.end());
    sort_events(music);
    // sort_events keeps the pre-roll in front: its times are the earliest.
}
} // namespace

PerformanceArrangement arrange_performance(const std::vector<PlaybackEvent>& unsung,
                                           int start_index, int beats_per_measure,
                                           const PlaybackTempo& tempo, bool count_in,
                                           std::optional<MeasureRange> loop,
                                           const SungVoices* singing) {
    PerformanceArrangement arrangement;
    if (loop && (loop->last < loop->first || beats_per_measure <= 0))
        loop.reset();
    std::vector<PlaybackEvent> sung;
    const bool sings = singing && singing->any() && start_index >= 0 &&
                       start_index < static_cast<int>(unsung.size());
    if (sings)
        sung = sung_score(unsung, start_index, *singing, tempo.beat_ms());
    const std::vector<PlaybackEvent>& score = sings ? sung : unsung;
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
    int pre_roll = 0;
    if (loop) {
        start = Rational(loop->first) * n;
        const Rational end = Rational(loop->last + 1) * n;
        music = passage_events(score, start, end);
        layout.period = end - start;
        if (sings)
            lead_into_next_turn(music, start, *layout.period, pre_roll);
    } else {
        // The count-in leads into the measure of the first note played.
        start = Rational((score[start_index].musical_time() / n).floor()) * n;
        music.assign(score.begin() + start_index, score.end());
    }
    if (music.empty())
        return arrangement;
    if (count_in)
        arrangement.events = count_in_clicks(start, beats_per_measure);
    layout.repeat_first_event = static_cast<int>(arrangement.events.size()) + pre_roll;
    arrangement.events.insert(arrangement.events.end(), music.begin(), music.end());
    layout.origin = count_in ? start - n : start;
    // Consonants sung before the origin are due after a pause of their length.
    if (const Rational earliest = arrangement.events.front().time; earliest < layout.origin)
        layout.offset_ms = -(-((layout.origin - earliest) * tempo.beat_ms())).floor();
    arrangement.timeline = PerformanceTimeline(arrangement.events, layout, tempo);
    return arrangement;
}
