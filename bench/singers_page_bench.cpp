// Times `kantilo-cli share` on a four-minute four-voice song with the
// start-up bank (the piano) and reports the page's size against its budget:
// written in under 2 s, at most 1.5 MB.
//
//   singers_page_bench [MINUTES]    default 4
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "satb_song.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 4;
    const Song song = satb_song(minutes);
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("KANTILO_BENCH_KEEP"))
        dir.setAutoRemove(false), std::printf("%s\n", qPrintable(dir.path()));
    const QString path = dir.filePath("bench.solfa");
    save_record_file(path, make_project_record(song));
    const QString page = dir.filePath("bench.html");

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        QProcess share;
        QElapsedTimer clock;
        clock.start();
        share.start(QCoreApplication::applicationDirPath() + "/../kantilo-cli",
                    {"share", path, page});
        share.waitForFinished(-1);
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (share.exitStatus() != QProcess::NormalExit || share.exitCode() != 0) {
            std::fprintf(stderr, "%s", share.readAllStandardError().constData());
            return 1;
        }
        best = std::min(best, seconds);
        std::printf("share, run %d: %.2f s\n", run + 1, seconds);
    }
    const double megabytes = QFileInfo(page).size() / 1e6;
    std::printf("singers' page of a %d-minute SATB song: best %.2f s (budget 2 s), "
                "%.3f MB (budget 1.5 MB)\n",
                minutes, best, megabytes);
    return best < 2.0 && megabytes <= 1.5 ? 0 : 1;
}
