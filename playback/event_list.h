#pragma once

#include <array>
#include <vector>

#include <QString>

#include "notation/rational.h"
#include "playback/score_reader.h"

// One note-on or note-off of a performance, at an exact time in beats.
struct PlaybackEvent {
    Rational time;
    int priority = 0; // 0 note-off, 1 note-on: offs go first at a shared time
    QString type;     // "on" or "off"
    int channel = 0;  // 1 to 4, soprano to bass
    int pitch = 0;
    int velocity = 0; // note-ons only
    // A sung note-on: the singing bank's preset of its syllable, selected on
    // the channel just before the note; -1 for a played note.
    int program = -1;
    // How much earlier than its place in the music a sung event comes: a
    // note-on by its consonant, so the vowel falls on the beat, and a note-off
    // cut where the next syllable's consonant begins.
    Rational lead;

    bool is_on() const { return type == "on"; }
    // Where the event stands in the music.
    Rational musical_time() const { return time + lead; }
    friend bool operator==(const PlaybackEvent&, const PlaybackEvent&) = default;
};

// The four voice note lists, soprano, alto, tenor, bass, into one list sorted
// stably by (time, priority). An entry whose final duration is zero or
// negative gives no event: its note-off would come first and leave it
// sounding until some later release.
std::vector<PlaybackEvent> make_playback_events(const std::array<VoiceNotes, 4>& voices);
// The same over lists held elsewhere; a null list has no entries.
std::vector<PlaybackEvent> make_playback_events(const std::array<const VoiceNotes*, 4>& voices);

// The first event at or after the start measure's first beat, or 0 when no
// event is that late (the performance then starts from the top).
int start_event_index(const std::vector<PlaybackEvent>& events, int start_column, int measure_width,
                      int beats_per_measure);
