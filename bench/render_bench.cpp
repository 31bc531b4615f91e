// Times `kantilo-cli render` on a three-minute four-voice song with the
// start-up bank, against the song's own length.
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/project_record.h"
#include "documents/record_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 3;
    const int tempo = 120;
    const int measures = minutes * tempo / 4;
    const int width = 7;

    SongTexts song;
    song.title = "Bench";
    song.key = "D";
    song.tempo = QString::number(tempo);
    song.time_signature = "4/4";
    const QStringList patterns[4] = {{"d", "r.m", "f", "s.l"},
                                     {"m.r", "d", "r.m", "f"},
                                     {"s,", "l,.t,", "d", "t,.d"},
                                     {"d,.s,", "d,", "f,.s,", "d,"}};
    for (int row = 0; row < SongTexts::row_count; ++row)
        for (int column = 0, beat = 0; column < measures * width; ++column) {
            const bool separator = (column % width) % 2 == 1;
            QString text;
            if (row >= 2 && row <= 5)
                text = separator ? ":" : patterns[row - 2][beat % 4];
            if (!separator)
                ++beat;
            song.rows[row] << text;
        }
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("KANTILO_BENCH_KEEP"))
        dir.setAutoRemove(false), std::printf("%s\n", qPrintable(dir.path()));
    const QString path = dir.filePath("bench.solfa");
    save_record_file(path, make_project_record(song, width));

    QProcess render;
    QElapsedTimer clock;
    clock.start();
    render.start(QCoreApplication::applicationDirPath() + "/../kantilo-cli",
                 {"render", path, dir.filePath("bench.wav")});
    render.waitForFinished(-1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (render.exitCode() != 0) {
        std::fprintf(stderr, "%s", render.readAllStandardError().constData());
        return 1;
    }
    const double length = minutes * 60.0;
    std::printf("render of a %d-minute song: %.2f s, %.1fx real time\n", minutes, seconds,
                length / seconds);
    return 0;
}
