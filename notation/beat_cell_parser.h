#pragma once

#include <vector>

#include <QStringList>

#include "notation/rational.h"

// One beat cell split into tokens and their durations in beats; the two lists
// always have the same length. A token is a marked syllable, the hold "-",
// the rest "" or any other text (which has no pitch).
struct ParsedCell {
    QStringList tokens;
    std::vector<Rational> durations;
};

// A beat of sol-fa holds a handful of characters. Past this many, a run of
// marks at the end of a cell would make the scan revisit it once per mark
// (time and token text growing with the square of the length), so the parser
// reads only the first MAX_BEAT_CELL_LENGTH characters of the trimmed text and
// the beat cell check refuses any longer cell: such a cell is never played.
inline constexpr int MAX_BEAT_CELL_LENGTH = 1000;

// Reads the sol-fa text of one beat cell. Never fails: any text gives a result,
// irregular writing included (durations may then be 0 or negative).
ParsedCell get_all_note_and_duration(const QString& text);

// The cell as the scan reads it (trimmed, octave marks told from the marks that
// divide the beat): "*" stands for a low octave comma and "!" for a high
// octave apostrophe.
QString rewrite_beat_cell(const QString& text);
