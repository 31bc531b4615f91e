/*
 * Builds a song of the given number of 4/4 measures, column by column. Each step appends one cell
 * to every row, blank or not, so all rows end equally long.
 */
#pragma once

#include "documents/project/project_record.h"

// Quarters, eighths, sixteenths, a triplet, holds and rests in every voice,
// lyrics under every soprano beat.
inline Song long_song(int measures) {
    Song song;
    song.title = "Hira lava";
    song.author = "Rakoto";
    song.key = "D";
    song.tempo = "96";
    song.time_signature = "4/4";
    const int width = 7;
    const QStringList patterns[4] = {{"d", "r.m", "f,s.l,t", "d'.t.l"},
                                     {"m.r", "d", "-", "f"},
                                     {"s,", "l,.t,", "d", ""},
                                     {"d,.s,", "d,", "f,.,s,", "d,"}};
    const QStringList words = {"Ha-", "ja", "ny", "fo"};
    for (int row = 0; row < Song::row_count; ++row)
        song.rows[row].reserve(measures * width);
    for (int column = 0; column < measures * width; ++column) {
        const int position = column % width;
        // Even positions hold beats and odd ones separators: position 4 is beat 2, position 5 the
        // separator after it.
        const bool separator = position % 2 == 1;
        const int beat = position / 2;
        // The key change falls in column 49, the start of measure 8; a song of seven measures or
        // fewer has none.
        song.rows[0] << (column == 7 * width ? "Do dia G" : "");
        song.rows[1] << (position == 0 ? QString::number(column / width + 1) : "");
        for (int voice = 0; voice < 4; ++voice)
            song.rows[2 + voice] << (separator ? ":" : patterns[voice][beat]);
        for (int row = 6; row < Song::row_count; ++row)
            song.rows[row] << (!separator && row < 8 ? words[beat] : "");
    }
    return song;
}
