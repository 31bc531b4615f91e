#pragma once

#include <QString>
#include <QStringList>

// The time signatures and keys a song may have, and every rule that follows
// from a time signature: how many beat cells and columns a measure has, where
// "|" stands, and how long a beat cell lasts.

// The leading empty entry is never offered: every list of choices shows the
// six after it, in this order.
inline const QStringList ALL_TIME_SIGNATURE = {"", "2/4", "3/4", "4/4", "6/8", "9/8", "12/8"};
// The keys a song may have, in the order the lists show them.
inline const QStringList ALL_KEYS_LIST = {"C",  "C#", "D",  "D#", "E",  "F",
                                          "F#", "G",  "G#", "A",  "A#", "B"};

// One of the six offered time signatures.
bool is_offered_time_signature(const QString& time_signature);

// The numerator, the beat cells of one measure (0 when the text has none).
int beats_per_measure(const QString& time_signature);
// The denominator, which only decides where "|" stands (0 when the text has none).
int time_signature_denominator(const QString& time_signature);

// Columns of a measure of `beats` beat cells: a separator between two beats.
constexpr int measure_columns(int beats) {
    return 2 * beats - 1;
}
// Columns per measure (nb_col) of an offered time signature, or 0.
int columns_per_measure(const QString& time_signature);

// The separator text of a voice row at the odd measure position `position`:
// "|" where the time signature groups its beats, ":" elsewhere.
QString separator_text(int nb_col, int time_denom_signature, int position);

// 330 when the time signature counts in eighths, else 1000: the milliseconds
// of one beat cell at tempo 60.
int beat_ms_factor(const QString& time_signature);
