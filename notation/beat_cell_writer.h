#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "notation/rational.h"

// What one subdivision of a beat holds, from its start on: a note that starts
// there, the previous note or rest going on, or a rest that starts there.
struct BeatSlot {
    enum class Kind { note, hold, rest };
    Kind kind = Kind::rest;
    QString syllable; // a marked syllable, for a note

    static BeatSlot note(const QString& syllable) { return {Kind::note, syllable}; }
    static BeatSlot hold() { return {Kind::hold, {}}; }
    static BeatSlot rest() { return {Kind::rest, {}}; }
};

struct WrittenBeat {
    QString text;
    // False when some rest had to become a hold of the note before it: the
    // notation has no way to start a rest there (after a quarter-beat note,
    // or in the middle of a triplet).
    bool exact = true;
};

// The beat cell text that plays the pieces: four quarters of the beat, or the
// three notes of a triplet (one slot is the whole beat). The text is the
// shortest of the usual forms ("d", "d.r", "d.,r", "d.r,m", "d,r.m,f",
// "d.r.m"...) that the beat cell parser reads back as exactly these notes, at
// their places and pitches, and that the beat cell check lets through. Nothing
// when no text does: a comma after a syllable ending in "i" or "a" is always
// its low octave mark, so such a note cannot last a quarter beat before
// another one ("-.si,fi" reads as a low si).
std::optional<WrittenBeat> write_beat_cell(std::vector<BeatSlot> pieces);

// The usual form of the pieces, whether or not it reads back as them: how a
// reader would spell the rhythm, for a report.
QString spelled_beat_cell(const std::vector<BeatSlot>& pieces);

// A note to write in a beat, times from the beat's start.
struct BeatNote {
    Rational onset; // may lie outside the beat for a note moved into it
    QString syllable;
    std::optional<Rational> silent_from; // where it ends when a rest follows it
};

// One beat of a voice as the score has it.
struct BeatContent {
    bool held = false;                        // the note before it still sounds at its start
    std::optional<Rational> held_silent_from; // ...until there, when a rest follows it
    std::vector<BeatNote> notes;
};

struct NearestBeat {
    WrittenBeat written;
    std::vector<Rational> onsets; // where each note is written, from the beat's start
    Rational error;               // the sum of the distances of the onsets to the score's
    int grid = 4;                 // quarters, or 3 for a triplet
};

// The cell that plays every note of the content, in order and at its pitch,
// with the onsets nearest to the score's (the smallest sum of distances; on a
// tie, one that keeps the rests). Nothing when the notes cannot share one
// beat: more than four, or four whose first or third note is a syllable that
// a quarter comma cannot follow.
std::optional<NearestBeat> nearest_beat_cell(const BeatContent& content);

// The score's own rhythm spelled on quarters or thirds, whether or not it
// reads back: nothing when its onsets lie on neither.
std::optional<QString> spelled_beat_content(const BeatContent& content);
