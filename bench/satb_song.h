#pragma once

#include <QStringList>

#include "documents/project/project_record.h"
#include "notation/time_signature.h"

// A SATB song in 4/4 at tempo 120 of `measures` measures: each voice in
// quarters and eighths with its own pattern, as the sound benchmarks play it.
inline Song satb_song_of_measures(int measures) {
    const int tempo = 120;
    const int width = measure_columns(4);
    Song song;
    song.title = "Bench";
    song.key = "D";
    song.tempo = QString::number(tempo);
    song.time_signature = "4/4";
    const QStringList patterns[4] = {{"d", "r.m", "f", "s.l"},
                                     {"m.r", "d", "r.m", "f"},
                                     {"s,", "l,.t,", "d", "t,.d"},
                                     {"d,.s,", "d,", "f,.s,", "d,"}};
    for (int row = 0; row < Song::row_count; ++row)
        for (int column = 0, beat = 0; column < measures * width; ++column) {
            const bool separator = (column % width) % 2 == 1;
            QString text;
            if (song_rows::is_voice(row))
                text = separator ? ":" : patterns[row - song_rows::soprano][beat % 4];
            if (!separator)
                ++beat;
            song.rows[row] << text;
        }
    return song;
}

// The same song, of the given length.
inline Song satb_song(int minutes) {
    return satb_song_of_measures(minutes * 120 / 4);
}
