#pragma once

#include <QString>
#include <QTemporaryDir>

#include "documents/pdf/pdf_export.h"

// A song laid out as the grid lays it out: 12 rows, whole measures, the voice
// rows' separators and the measure numbers in place, every other cell empty.
inline Song grid_song(const QString& time_signature, int measures) {
    const int numerator = time_signature.section('/', 0, 0).toInt();
    const int denominator = time_signature.section('/', 1, 1).toInt();
    Song song;
    song.key = "C";
    song.time_signature = time_signature;
    const int width = 2 * numerator - 1;
    const int columns = measures * width;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int p = c % width;
            QString text;
            if (r == 1 && p == 0)
                text = QString::number(c / width + 1);
            if (r >= 2 && r <= 5 && p % 2 == 1) {
                const bool bar = (denominator == 4 && width > 5 && p % 3 == 0) ||
                                 (denominator == 8 && (p == 5 || p == 11 || p == 17));
                text = bar ? "|" : ":";
            }
            song.rows[r] << text;
        }
    }
    return song;
}

// Fills every beat cell of a row with `text`.
inline void fill_beats(Song& song, int row, const QString& text) {
    for (int c = 0; c < song.rows[row].size(); ++c)
        if ((c % song.measure_width()) % 2 == 0)
            song.rows[row][c] = text;
}
