#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "song/song_rows.h"

// A song as the user writes it: the header (title, author, key, tempo, time
// signature) and, for each of the twelve rows, the text of every column. The
// columns are grouped into measures laid out by the time signature: a beat
// cell at each even place of a measure, a separator column between two beat
// cells, the measure's number over its first column. What saving, opening,
// Play, the exports and the command line read and write.
struct Song {
    static constexpr int row_count = song_rows::count;

    QString title; // as typed, white space kept
    QString author;
    QString key;
    QString tempo;
    QString time_signature;
    std::array<QStringList, row_count> rows;

    // A song of `measures` empty measures laid out for the time signature.
    static Song blank(const QString& time_signature, int measures);

    // The longest row's.
    int column_count() const;
    // Columns per measure of the time signature, 0 for one that is not offered.
    int measure_width() const;
    int measure_count() const;
    // The first column of the measure holding `column`.
    int measure_start(int column) const;
    bool is_separator_column(int column) const;

    // "" outside the song.
    QString text(int row, int column) const;
    void set_text(int row, int column, const QString& text);

    // New measures at the end, as a new measure looks: numbered, separators
    // in the voices, nothing else.
    void append_measures(int count);
    // The same, at `first_column` (the start of a measure); every measure is
    // numbered again.
    void insert_measures(int first_column, int count);
    // Takes out `count` measures from `first_column` on; every measure is
    // numbered again.
    void remove_measures(int first_column, int count);
    // Every measure's number over its first column.
    void number_measures();

    friend bool operator==(const Song&, const Song&) = default;

private:
    void fill_layout(int first_column, int columns);
};
