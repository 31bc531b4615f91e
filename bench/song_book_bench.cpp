// Times `kantilo-cli book` on a hymnal of 200 four-voice songs of 40
// measures with three verses of words each, and compares its peak memory
// with that of a book of 50 such songs: a book is laid out and drawn one
// song at a time, so its memory must not grow with its length.
//
//   song_book_bench [SONGS]    the timed book's songs (default 200)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "satb_song.h"
#include "timed_cli_run.h"

namespace {

constexpr int measures = 40;

// Words differ from song to song, as in a real book, so that no song's
// shaped texts serve the next.
Song book_song(int n) {
    Song song = satb_song_with_verses(measures, 3, n);
    song.title = QString("Hira %1 ho an'ny Tompo").arg(n + 1);
    song.author = "Rakoto, Rabe";
    return song;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int songs = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    const QStringList paths = save_book_songs(dir.path(), songs, book_song);
    const QString out = dir.filePath("book.pdf");

    std::vector<double> seconds;
    std::vector<double> cpu;
    long peak_kib = 0;
    for (int run = 0; run < 3; ++run) {
        const Run timed = run_cli(QStringList{"book", out} + paths);
        if (timed.status != 0) {
            std::fprintf(stderr, "book failed (%d)\n", timed.status);
            return 1;
        }
        seconds.push_back(timed.seconds);
        cpu.push_back(timed.cpu_seconds);
        peak_kib = std::max(peak_kib, timed.peak_kib);
    }
    std::printf("book of %d songs of %d measures: %.2f s, %.2f s, %.2f s; ", songs, measures,
                seconds[0], seconds[1], seconds[2]);
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("median %.2f s (target < 10 s), median processor time %.2f s, peak %.1f MB "
                "(target < 150 MB), %.1f MB file\n",
                seconds[1], cpu[1], peak_kib / 1024.0, QFileInfo(out).size() / (1024.0 * 1024.0));

    const Run small = run_cli(QStringList{"book", out} + paths.mid(0, songs / 4));
    if (small.status != 0) {
        std::fprintf(stderr, "book failed (%d)\n", small.status);
        return 1;
    }
    std::printf("peak memory: %d songs %.1f MB, %d songs %.1f MB, difference %.1f MB\n", songs / 4,
                small.peak_kib / 1024.0, songs, peak_kib / 1024.0,
                (peak_kib - small.peak_kib) / 1024.0);
    return 0;
}
