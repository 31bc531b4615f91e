#pragma once

#include <functional>

#include <QDir>
#include <QStringList>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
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

// The song of `measures` with `verses` rows of words. The words differ with
// `seed`, as from song to song in a real book, so that no song's shaped
// texts serve the next.
inline Song satb_song_with_verses(int measures, int verses, int seed) {
    Song song = satb_song_of_measures(measures);
    for (int verse = 0; verse < verses; ++verse) {
        QStringList& row = song.rows[song_rows::first_lyric + verse];
        for (int column = 0; column < row.size(); column += 2)
            row[column] = QString("te%1-%2").arg(seed).arg((column + verse) % 97);
    }
    return song;
}

// Saves the songs of a book into `folder` as song000.solfa, song001.solfa…,
// song N made by `song_of(N)`; returns their paths in order.
inline QStringList save_book_songs(const QString& folder, int count,
                                   const std::function<Song(int)>& song_of) {
    QStringList paths;
    for (int n = 0; n < count; ++n) {
        const QString path =
            QDir(folder).filePath(QString("song%1.solfa").arg(n, 3, 10, QChar('0')));
        save_record_file(path, make_project_record(song_of(n)));
        paths << path;
    }
    return paths;
}

// The same song, of the given length.
inline Song satb_song(int minutes) {
    return satb_song_of_measures(minutes * 120 / 4);
}
