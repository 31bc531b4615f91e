/*
 * Builds a Song in memory column by column, adding one cell to each of rows 0 to 11 per column,
 * blank where there is nothing to write, so these rows grow equally long.
 */
#pragma once

#include "notation/time_signature.h"
#include "song/song.h"

// A full song: sol-fa in every voice beat, two lines of lyrics, a few marks.
inline Song full_song(const QString& signature, int measures) {
    static const QStringList notes = {"d", "r.m", "s,", "f", "m.,r", "l", "-", "t,.d"};
    static const QStringList words = {"Ny", "fi", "tia", "va", "na", "an'", "A", "ndri", "a", "na"};
    const int nb_col = columns_per_measure(signature);
    const int denominator = time_signature_denominator(signature);
    const int columns = nb_col * measures;
    Song song;
    song.title = "Hira lava";
    song.author = "Rado";
    song.key = "D";
    song.tempo = "96";
    song.time_signature = signature;
    for (int c = 0; c < columns; ++c) {
        const int p = c % nb_col;
        const bool beat = p % 2 == 0;
        song.rows[0] << (c % 200 == 0 ? "Do dia D" : "");
        song.rows[1] << (p == 0 ? QString::number(c / nb_col + 1) : "");
        // Adding the row staggers the voices: at column 0, row 2 takes "s," and row 3 takes "f".
        // With an even nb_col, beats fall on even columns, so a voice meets four of the eight
        // notes.
        for (int row = 2; row <= 5; ++row)
            song.rows[row] << (beat ? notes[(c + row) % notes.size()]
                                    : separator_text(nb_col, denominator, p));
        song.rows[6] << (beat ? words[c % words.size()] : "");
        // The shift by 3 keeps the two lyric lines apart: column 0 has "Ny" above "va".
        song.rows[7] << (beat ? words[(c + 3) % words.size()] : "");
        for (int row = 8; row < 12; ++row)
            song.rows[row] << "";
    }
    return song;
}
