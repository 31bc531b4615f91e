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

// Reads the sol-fa text of one beat cell. Never fails: any text gives a result,
// irregular writing included (durations may then be 0 or negative).
ParsedCell get_all_note_and_duration(const QString& text);
