// Times `kantilo-cli render` on a three-minute four-voice song with the
// start-up bank, against the song's own length.
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "satb_song.h"

// Saves the generated song as a project file, has the command-line program render it to a WAV in a
// child process and divides the song's length by the time measured. The clock runs from before the
// process starts until it ends, so start-up counts as well.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 3;
    const Song song = satb_song(minutes);
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("KANTILO_BENCH_KEEP"))
        dir.setAutoRemove(false), std::printf("%s\n", qPrintable(dir.path()));
    const QString path = dir.filePath("bench.solfa");
    save_record_file(path, make_project_record(song));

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
    // The generated song has 30 measures of 4/4 per minute at tempo 120: 3 minutes are 90
    // measures, 360 beats, 180 s. Rendered in 2 s, that is 90x.
    const double length = minutes * 60.0;
    std::printf("render of a %d-minute song: %.2f s, %.1fx real time\n", minutes, seconds,
                length / seconds);
    return 0;
}
