/*
 * Rewrites the notes of the singing voices so that each syllable's vowel falls on the written
 * time. One walk in score order names each note's syllable, moves its note-on earlier and pulls
 * back the voice's pending note-offs that would overlap it. This can upset the order, so the
 * events are sorted afterwards; until then they keep their places, which the indices in offs_since
 * rely on.
 */
#include "playback/sung_events.h"

#include <algorithm>
#include <numeric>

#include "notation/keys.h"

std::array<bool, 4> voices_that_sing(int focus_voice) {
    std::array<bool, 4> sings{};
    for (int voice = 0; voice < 4; ++voice)
        sings[voice] = focus_voice < 0 || focus_voice > 3 || voice == focus_voice;
    return sings;
}

int syllable_of(int pitch, const QString& key) {
    const int tonic = std::max<qsizetype>(0, NOTE_LETTERS.indexOf(key));
    // The second modulo keeps a pitch below the tonic in range: pitch 2 with tonic 5 gives -3,
    // then 9. A key not in NOTE_LETTERS counts as tonic 0.
    return ((pitch - tonic) % 12 + 12) % 12;
}

std::vector<PlaybackEvent> sung_events(const std::vector<PlaybackEvent>& score,
                                       const SungVoices& singing, const Rational& beat_ms,
                                       std::vector<int>* origins) {
    std::vector<PlaybackEvent> out(score);
    // Per voice: the last note-on's place in the music, and the note-offs
    // met since, which the next consonant may cut.
    std::array<std::optional<Rational>, 4> previous_on;
    std::array<std::vector<std::size_t>, 4> offs_since;
    for (std::size_t i = 0; i < out.size(); ++i) {
        PlaybackEvent& event = out[i];
        if (!singing.sings_channel(event.channel))
            continue;
        const int voice = event.channel - 1;
        if (!event.is_on()) {
            offs_since[voice].push_back(i);
            continue;
        }
        // The key in force at the note's beat names its syllable.
        const QString key = key_in_force(singing.key_marks, int(event.time.floor()));
        const int syllable = syllable_of(event.pitch, key);
        Rational lead = Rational(singing.bank.consonant_at(event.channel, syllable, event.pitch)) /
                        beat_ms;
        if (previous_on[voice]) {
            const Rational room = (event.time - *previous_on[voice]) / Rational(2);
            lead = std::min(lead, room);
        }
        // Kept before the lead is taken off, so the next distance is measured between written
        // times.
        previous_on[voice] = event.time;
        event.program = singing_layout::preset_number(singing_layout::voice_of_channel(event.channel),
                                                      syllable);
        event.lead = lead;
        event.time = event.time - lead;
        // With a note-off and the next note-on both at 5 and a lead of 1/4, both move to 4 3/4,
        // and the note-off gets a lead of 1/4 too.
        for (std::size_t off : offs_since[voice])
            if (out[off].time > event.time) {
                out[off].lead = out[off].musical_time() - event.time;
                out[off].time = event.time;
            }
        offs_since[voice].clear();
    }
    std::vector<int> order(out.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (out[a].time != out[b].time)
            return out[a].time < out[b].time;
        return out[a].priority < out[b].priority;
    });
    std::vector<PlaybackEvent> sorted;
    sorted.reserve(out.size());
    for (int i : order)
        sorted.push_back(std::move(out[i]));
    // The events in out kept their indices from score, so order already holds the origins.
    if (origins)
        *origins = std::move(order);
    return sorted;
}
