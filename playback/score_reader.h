#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "notation/rational.h"
#include "song/song.h"

// Beat index -> key in force from that beat on. The entry for beat 0 always
// exists. Beat indices only grow during the pass, so the map's order is also
// the order of first insertion.
using KeyMarkTable = std::map<int, QString>;

struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// What the pass over the columns gives: the key marks, or the first cell the
// beat cell check refuses (then the key marks are to be discarded).
struct ColumnPass {
    KeyMarkTable key_marks;
    std::optional<CellPosition> refused;
};

// One timed note or rest of a voice; an empty sound is a rest.
struct NoteEntry {
    Rational onset;
    QString sound;
    Rational duration;

    bool is_rest() const { return sound.isEmpty(); }
    friend bool operator==(const NoteEntry&, const NoteEntry&) = default;
};
using VoiceNotes = std::vector<NoteEntry>;

// Key marks and the beat cell check, columns left to right.
ColumnPass read_columns(const Song& grid, const QString& form_key);

// The beat cell texts of each voice row, trimmed, separators left out.
QList<QStringList> gather_voice_rows(const Song& grid);

QString key_in_force(const KeyMarkTable& key_marks, int beat_index);

// The pitch name of a token for a voice (1 to 4) at a beat; "" for the rest
// token, nothing for a token that is no marked syllable.
std::optional<QString> pitch_at_beat(const QString& token, const KeyMarkTable& key_marks, int voice,
                                     int index_note);

// Appends one voice's entries, cell by cell, to its note list.
void fill_voice_notes(const QStringList& cells, int voice, const KeyMarkTable& key_marks,
                      VoiceNotes& notes);
