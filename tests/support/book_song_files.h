#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"

// A 4/4 song file of `measures` empty measures with a title and a first
// lyric line, one cell a beat.
inline void write_book_song(const QString& path, const QString& title, int measures,
                            const QStringList& lyrics = {}) {
    Song song;
    song.title = title;
    song.key = "C";
    song.tempo = "80";
    song.time_signature = "4/4";
    const int columns = measures * 7;
    for (int r = 0; r < Song::row_count; ++r) {
        for (int c = 0; c < columns; ++c) {
            QString text;
            if (song_rows::is_voice(r) && c % 2 == 1)
                text = ":";
            if (r == song_rows::first_lyric && c % 2 == 0)
                text = lyrics.value(c / 2);
            song.rows[r] << text;
        }
    }
    save_record_file(path, make_project_record(song));
}

// The book's text page by page, without the title page's date, which the
// day decides.
inline QString book_text_without_date(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    static const QRegularExpression date(R"(^\s*\d{1,2} \w+ \d{4}\s*$)",
                                         QRegularExpression::MultilineOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
    if (!pages.isEmpty())
        pages[0].remove(date);
    return pages.join('\f');
}
