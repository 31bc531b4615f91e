#pragma once

#include <array>
#include <vector>

#include "notation/rational.h"
#include "playback/event_list.h"
#include "playback/score_reader.h"
#include "playback/singing_bank.h"

// The voices that sing their syllables instead of playing, and what they
// sing with.
struct SungVoices {
    SingingBank bank;
    std::array<bool, 4> sings{}; // soprano to bass
    KeyMarkTable key_marks;

    bool any() const { return sings[0] || sings[1] || sings[2] || sings[3]; }
    bool sings_channel(int channel) const {
        return channel >= 1 && channel <= 4 && sings[channel - 1];
    }
};

// The voices that sing with `focus_voice` (-1: all four; 0 to 3 that one).
std::array<bool, 4> voices_that_sing(int focus_voice);

// The chromatic syllable (0 "d" to 11 "t") that names `pitch` in `key`.
int syllable_of(int pitch, const QString& key);

// The score's events with the singing voices' notes made sung: each
// note-on selects its syllable's preset and comes early by the syllable's
// consonant, so that the vowel starts on the note's time, and a note still
// sounding when the next syllable's consonant begins stops there. The lead
// is at most half the distance from the voice's previous note, so a quick
// run keeps its order. `beat_ms` is the length of a beat cell in
// milliseconds. Sorted by (time, priority); `origins`, when given, gets the
// index in `score` of each event.
std::vector<PlaybackEvent> sung_events(const std::vector<PlaybackEvent>& score,
                                       const SungVoices& singing, const Rational& beat_ms,
                                       std::vector<int>* origins = nullptr);
