#pragma once

#include <vector>

#include <QString>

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
// "d.r.m"...) that the beat cell parser reads back as exactly these pieces and
// that the beat cell check lets through.
WrittenBeat write_beat_cell(std::vector<BeatSlot> pieces);
