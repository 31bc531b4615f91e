// Times `kantilo-cli book` on a hymnal of 200 four-voice songs of 40
// measures with three verses of words each, as A4 pages and as an A5
// booklet, and compares its peak memory with that of a book of 50 such
// songs: a book is laid out and drawn one song at a time, so its memory must
// not grow with its length.
//
//   song_book_bench [SONGS]    the timed book's songs (default 200)
#include <algorithm>
#include <cstdio>
#include <optional>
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

// Three runs of one book: the median time and the highest peak memory.
struct TimedBook {
    double seconds = 0;
    double cpu_seconds = 0;
    long peak_kib = 0;
    double file_mib = 0;
};

std::optional<TimedBook> time_book(const char* what, const QStringList& args, const QString& out,
                                   int songs) {
    std::vector<double> seconds;
    std::vector<double> cpu;
    long peak_kib = 0;
    for (int run = 0; run < 3; ++run) {
        const Run timed = run_cli(args);
        if (timed.status != 0) {
            std::fprintf(stderr, "%s failed (%d)\n", what, timed.status);
            return std::nullopt;
        }
        seconds.push_back(timed.seconds);
        cpu.push_back(timed.cpu_seconds);
        peak_kib = std::max(peak_kib, timed.peak_kib);
    }
    std::printf("%s of %d songs of %d measures: %.2f s, %.2f s, %.2f s; ", what, songs, measures,
                seconds[0], seconds[1], seconds[2]);
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpu.begin(), cpu.end());
    const TimedBook timed{seconds[1], cpu[1], peak_kib, QFileInfo(out).size() / (1024.0 * 1024.0)};
    std::printf("median %.2f s (target < 10 s), median processor time %.2f s, peak %.1f MB "
                "(target < 150 MB), %.1f MB file\n",
                timed.seconds, timed.cpu_seconds, peak_kib / 1024.0, timed.file_mib);
    return timed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int songs = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    const QStringList paths = save_book_songs(dir.path(), songs, book_song);
    const QString out = dir.filePath("book.pdf");

    const std::optional<TimedBook> book =
        time_book("book", QStringList{"book", out} + paths, out, songs);
    if (!book)
        return 1;
    // Side by side with the book: a loaded machine shows the ratio, not the seconds.
    const std::optional<TimedBook> booklet =
        time_book("booklet", QStringList{"book", out, "--booklet"} + paths, out, songs);
    if (!booklet)
        return 1;
    std::printf("booklet / book: time %.2f, processor time %.2f, peak memory %.2f\n",
                booklet->seconds / book->seconds, booklet->cpu_seconds / book->cpu_seconds,
                double(booklet->peak_kib) / book->peak_kib);

    const Run small = run_cli(QStringList{"book", out} + paths.mid(0, songs / 4));
    if (small.status != 0) {
        std::fprintf(stderr, "book failed (%d)\n", small.status);
        return 1;
    }
    std::printf("peak memory: %d songs %.1f MB, %d songs %.1f MB, difference %.1f MB\n", songs / 4,
                small.peak_kib / 1024.0, songs, book->peak_kib / 1024.0,
                (book->peak_kib - small.peak_kib) / 1024.0);
    return 0;
}
