// A book's list file and its songs' lyrics come from outside: a list must
// read without fault into paths, and any lyric cells must give a first line
// and an index order that keep their promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "documents/book/song_book_index.h"
#include "documents/book/song_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    static QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(bytes);
    }
    QString error;
    const std::optional<QStringList> songs = read_song_list(path, error);
    if (!songs)
        std::abort();
    for (const QString& song : *songs)
        if (song.isEmpty())
            std::abort();

    // Tabs part the cells of a lyric row, new lines the rows.
    Song song;
    const QStringList lines = QString::fromUtf8(bytes).split('\n');
    for (int k = 0; k < song_rows::lyric_count && k < lines.size(); ++k)
        song.rows[song_rows::first_lyric + k] = lines[k].split('\t');
    const QString line = first_lyric_line(song);
    if (line.size() > 40 || line != line.trimmed())
        std::abort();

    QVector<SongBookIndexEntry> entries{{line, 1, 3, false},
                                        {QString::fromUtf8(bytes), 1, 3, true},
                                        {QString::fromUtf8(bytes).left(8), 2, 4, true}};
    const QVector<SongBookIndexEntry> sorted = sorted_index(entries);
    const IndexKeyOrder before;
    for (int i = 1; i < sorted.size(); ++i)
        if (before(index_sort_key(sorted[i].text), index_sort_key(sorted[i - 1].text)))
            std::abort();
    return 0;
}
