/*
 * Turns the four voices' note entries into one time-ordered list of note-ons and note-offs, and
 * finds where in such a list a performance begins. Times stay exact fractions of beats, so events
 * of different voices that fall together compare equal and the priority alone decides between
 * them.
 */
#include "playback/event_list.h"

#include <algorithm>

#include "notation/keys.h"
#include "song/voice.h"

std::vector<PlaybackEvent> make_playback_events(const std::array<const VoiceNotes*, 4>& voices) {
    // Shared texts: a long song makes tens of thousands of events.
    static const QString on = "on", off = "off";
    std::vector<PlaybackEvent> events;
    std::size_t entries = 0;
    for (const VoiceNotes* voice : voices)
        entries += voice ? voice->size() : 0;
    // An upper bound: rests and entries without length leave some of the room unused.
    events.reserve(2 * entries);
    for (Voice voice : all_voices) {
        const VoiceNotes* notes = voices[std::size_t(voice_index(voice))];
        if (!notes)
            continue;
        const int channel = voice_traits(voice).channel;
        for (const NoteEntry& entry : *notes) {
            if (entry.is_rest() || entry.duration <= Rational(0, 1))
                continue;
            const int pitch = midi_number(entry.sound);
            // A note at beat 2 lasting 1 gives an on at 2 and an off at 3. If the same pitch
            // starts again at 3, the off's lower priority puts it first, so it cannot cut the new
            // note.
            events.push_back({entry.onset, 1, on, channel, pitch, 100, -1, {}});
            events.push_back({entry.onset + entry.duration, 0, off, channel, pitch, 0, -1, {}});
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const PlaybackEvent& a, const PlaybackEvent& b) {
                         if (a.time != b.time)
                             return a.time < b.time;
                         return a.priority < b.priority;
                     });
    return events;
}

int start_event_index(const std::vector<PlaybackEvent>& events, int start_column, int measure_width,
                      int beats_per_measure) {
    if (measure_width <= 0)
        return 0;
    // The integer division drops the place within the measure: column 9 at width 4 lies in measure
    // 2, which with 4 beats starts at beat 8.
    const Rational target =
        Rational(static_cast<std::int64_t>(start_column / measure_width) * beats_per_measure, 1);
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].time >= target)
            return static_cast<int>(i);
    return 0;
}

std::vector<PlaybackEvent> make_playback_events(const std::array<VoiceNotes, 4>& voices) {
    return make_playback_events({&voices[0], &voices[1], &voices[2], &voices[3]});
}
