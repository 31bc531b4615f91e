// A choir's hymnal of 40 four-part chorales of 17 measures, with two to five
// verses of words, as `kantilo-cli book` sets it: its page count with every
// song at full size (--no-fit) and with the songs that spill by a line or two
// fitted onto fewer pages, and the time of each.
//
//   chorale_book_bench [SONGS [FOLDER]]    the book's chorales (default 40); the
//                                          songs and books are kept in FOLDER
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "satb_song.h"
#include "timed_cli_run.h"

namespace {

constexpr int measures = 17;

Song chorale(int n) {
    Song song = satb_song_with_verses(measures, 2 + n % 4, n);
    song.title = QString("Hira %1").arg(n + 1);
    song.author = "Rakoto";
    return song;
}

int page_count(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    static const QRegularExpression pages("Pages:\\s+(\\d+)");
    return pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int songs = argc > 1 ? std::atoi(argv[1]) : 40;
    QTemporaryDir temporary;
    const QDir dir(argc > 2 ? QString(argv[2]) : temporary.path());
    const QStringList paths = save_book_songs(dir.path(), songs, chorale);
    for (const QStringList& options : {QStringList{"--no-fit"}, QStringList{}}) {
        const QString out = dir.filePath(options.isEmpty() ? "fit.pdf" : "no-fit.pdf");
        const Run run = run_cli(QStringList{"book", out} + paths + options);
        if (run.status != 0) {
            std::printf("book %s failed (%d)\n", qPrintable(options.join(' ')), run.status);
            continue;
        }
        std::printf("%d chorales of %d measures%s: %d pages, %.2f s (processor %.2f s)\n", songs,
                    measures, options.isEmpty() ? "" : qPrintable(" " + options.join(' ')),
                    page_count(out), run.seconds, run.cpu_seconds);
    }
    return 0;
}
