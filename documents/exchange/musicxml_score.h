#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "notation/rational.h"

// A MusicXML score as far as the import reads it. Times and durations are in
// quarter notes, onsets from the start of their measure; pitches are MIDI
// numbers as they sound (a part's transposition already applied).

struct MusicXmlLyric {
    int verse = 1;
    QString text; // a syllable that continues its word ends with "-"
};

struct MusicXmlNote {
    Rational onset;
    Rational duration;
    int midi = -1; // -1: a rest, or a note without pitch
    bool grace = false;
    bool cue = false;
    bool tie_start = false;
    bool tie_stop = false;
    bool chord = false; // sounds with the note before it
    QString voice = "1";
    std::vector<MusicXmlLyric> lyrics;
};

struct MusicXmlKeyChange {
    Rational onset;
    int key = 0; // the major key's position among the note letters, C = 0
};

struct MusicXmlMeasure {
    QString number;
    Rational length; // the furthest point its notes and moves reach
    std::vector<MusicXmlNote> notes;
    std::vector<MusicXmlKeyChange> keys;
    QStringList time_signatures; // as written: "3/4", "3+2/8", "senza-misura"
    bool repeat_forward = false;
    bool repeat_backward = false;
    int repeat_times = 2;
    QString ending_numbers; // the number attribute of an ending that starts here
    bool ending_start = false;
    bool ending_stop = false;
};

struct MusicXmlPart {
    QString id;
    QString name;
    QString abbreviation;
    std::vector<MusicXmlMeasure> measures;
};

struct MusicXmlScore {
    QString work_title;
    QString movement_title;
    QStringList authors;         // composers and lyricists, in the order written
    std::optional<double> tempo; // quarter notes per minute
    bool has_jumps = false;      // da capo, dal segno, coda or fine
    bool has_unusual_key = false;
    std::vector<MusicXmlPart> parts;
};
