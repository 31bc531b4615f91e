// Times `kantilo-cli rehearsal` on a four-minute four-voice song with the
// start-up bank (five MP3 tracks), played and with the voices singing
// (--sing), and compares the peak memory of `rehearsal` (all five tracks, as
// the program writes them) and `render` on a 2-minute and a 20-minute song.
//
//   rehearsal_bench [MINUTES]    the timed run (default 4)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "satb_song.h"
#include "timed_cli_run.h"

namespace {

// A SATB song in 4/4 at tempo 120 of the given length.
QString write_song(const QString& path, int minutes) {
    const Song song = satb_song(minutes);
    save_record_file(path, make_project_record(song));
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 4;
    QTemporaryDir dir;
    const QString song = write_song(dir.filePath("bench.solfa"), minutes);
    const QString tracks = dir.filePath("tracks");
    QDir().mkpath(tracks);

    // Three runs each: the machine's other work makes single runs scatter.
    double medians[2] = {0, 0};
    for (int sing = 0; sing < 2; ++sing) {
        std::vector<double> seconds;
        double peak_mb = 0;
        for (int run = 0; run < 3; ++run) {
            QStringList args{"rehearsal", song, tracks};
            if (sing)
                args << "--sing";
            const Run timed = run_cli(args);
            if (timed.status != 0) {
                std::fprintf(stderr, "rehearsal failed (%d)\n", timed.status);
                return 1;
            }
            seconds.push_back(timed.seconds);
            peak_mb = std::max(peak_mb, timed.peak_kib / 1024.0);
        }
        std::printf("rehearsal%s, five MP3 tracks of a %d-minute SATB song: %.2f s, %.2f s, "
                    "%.2f s; ",
                    sing ? " --sing" : "", minutes, seconds[0], seconds[1], seconds[2]);
        std::sort(seconds.begin(), seconds.end());
        medians[sing] = seconds[1];
        std::printf("median %.2f s (target < 10 s), peak %.1f MB\n", seconds[1], peak_mb);
    }
    std::printf("rehearsal --sing takes %.2f times as long (target at most 1.5)\n",
                medians[1] / medians[0]);

    for (const char* command : {"rehearsal", "render"}) {
        long peaks[2] = {0, 0};
        const int lengths[2] = {2, 20};
        for (int i = 0; i < 2; ++i) {
            const QString path =
                write_song(dir.filePath(QString("song%1.solfa").arg(lengths[i])), lengths[i]);
            const QStringList args = QString(command) == "rehearsal"
                                         ? QStringList{"rehearsal", path, tracks}
                                         : QStringList{"render", path, dir.filePath("out.mp3")};
            const Run run = run_cli(args);
            if (run.status != 0) {
                std::fprintf(stderr, "%s failed (%d)\n", command, run.status);
                return 1;
            }
            peaks[i] = run.peak_kib;
        }
        std::printf(
            "%-9s peak memory (%s): 2 minutes %.1f MB, 20 minutes %.1f MB, difference %.1f MB "
            "(target < 10 MB)\n",
            command, QString(command) == "rehearsal" ? "five MP3 tracks" : "one MP3 file",
            peaks[0] / 1024.0, peaks[1] / 1024.0, (peaks[1] - peaks[0]) / 1024.0);
    }
    return 0;
}
