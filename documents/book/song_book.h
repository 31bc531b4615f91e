#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "documents/pdf/pdf_export.h"

// What a book of songs is made with, besides its songs.
struct SongBookOptions {
    QString title;         // "Recueil" when empty
    int first_number = 1;  // of the first song
    bool compact = false;  // a song that fits follows the previous one on its page
    bool large = false;    // everything at 140 %
    bool fit = true;       // a song spilling a line or two is set smaller to save a page
    bool skip_bad = false; // a song that cannot be read is left out instead of stopping the book
    bool booklet = false;  // printed on A4 sheets folded into an A5 booklet
    QDate date;            // on the title page; today when not given
};

struct SongBookProblem {
    QString path;
    QString reason;
};

struct SongBookReport {
    bool written = false;
    bool cancelled = false;
    QString error;                // why nothing was written, other than bad songs
    QVector<SongBookProblem> bad; // songs that could not be read (left out with skip_bad)
    int songs = 0;                // in the book
    int pages = 0;                // of the book, whatever the sheets
};

// Reads one song; false with the reason when it cannot.
using SongBookReader = std::function<bool(const QString& path, Song& song, QString& error)>;
// The work done so far, in steps of `total`; false cancels the book.
using SongBookProgress = std::function<bool(int done, int total)>;

inline constexpr double song_book_large_scale = 1.4;
// The smallest a song is set to save a page, against its book's size.
inline constexpr int song_book_least_fit_percent = 80;

// Writes the songs, in the order given, as one A4 book: a title page, the
// contents, the numbered songs each laid out as its own PDF export, page
// numbers, an index of titles and first lines, and bookmarks. The songs are
// read, laid out and drawn one at a time, so memory does not grow with the
// book. The file at `path` appears whole or not at all.
SongBookReport write_song_book(const QString& path, const QStringList& songs,
                               const SongBookOptions& options, const SongBookReader& read,
                               const SongBookProgress& progress = {});
