#pragma once

#include <QCollator>
#include <QString>
#include <QVector>

#include "song/song.h"

// One line of a book's index: a song's title or its first line.
struct SongBookIndexEntry {
    QString text;
    int number = 0; // the song's number in the book
    int page = 0;   // where the song starts
    bool is_title = false;
};

// The words a song starts with, as an index lists them: the first lyric row
// that holds text, its cells in order with the syllables of a word joined
// across their hyphens, a leading verse number such as "1." left out, up to
// the first punctuation mark or 40 characters. Empty without lyrics.
QString first_lyric_line(const Song& song);

// The text a title shows in one line (its "\n" breaks read as spaces).
QString one_line_title(const QString& title);

// What the index sorts by: accents and case folded, so that "Ô" stands with
// "O", and marks around the words (quotes, dashes) ignored.
QString index_sort_key(const QString& text);

// The order of two sort keys in the language of the default locale (which
// the interface's language sets): in French "oeuvre" and "œuvre" stand
// together, where code points would put "œ" after "z".
class IndexKeyOrder {
public:
    IndexKeyOrder();
    bool operator()(const QString& a, const QString& b) const;

private:
    QCollator collator_;
};

// Sorts the entries in the index's order; the title and first line of one
// song that read alike give one entry, and empty texts none.
QVector<SongBookIndexEntry> sorted_index(QVector<SongBookIndexEntry> entries);
