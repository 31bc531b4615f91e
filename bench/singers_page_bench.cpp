// Times `kantilo-cli share` on a four-minute four-voice song with the
// start-up bank (the piano) and the singing bank, and reports the page's size
// against its budget: written in under 2 s, at most 1.5 MB. With
// --chromatic, the song is a hard case for the singing: every voice sings
// chromatic syllables and the key moves every eight measures through six
// keys, so the voices sing many more (syllable, pitch) pairs.
//
//   singers_page_bench [MINUTES] [--chromatic]    default 4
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

namespace {
Song chromatic_song(int minutes) {
    const int measures = minutes * 120 / 4;
    const int width = measure_columns(4);
    Song song;
    song.title = "Bench";
    song.key = "C";
    song.tempo = "120";
    song.time_signature = "4/4";
    const QStringList patterns[4] = {
        {"d.di", "r.ri", "m.f", "fi.s", "si.l", "ta.t", "d'", "s"},
        {"s,.l,", "ta,.t,", "d.di", "r.m", "f.fi", "s", "m", "d"},
        {"m.f", "fi.s", "si.l", "ta.t", "d'", "t.ta", "l.s", "m"},
        {"d,.t,,", "ta,,.l,,", "s,,.fi,,", "f,,.m,,", "r,.d,", "s,,", "d,", "d,"}};
    const QStringList keys = {"C", "G", "D", "F", "A#", "D#"};
    for (int row = 0; row < Song::row_count; ++row)
        for (int column = 0, beat = 0; column < measures * width; ++column) {
            const bool separator = (column % width) % 2 == 1;
            const int measure = column / width;
            QString text;
            if (song_rows::is_voice(row))
                text = separator ? ":" : patterns[row - song_rows::soprano][beat % 8];
            if (row == song_rows::marks && column % width == 0 && measure % 8 == 0 && measure > 0)
                text = "Do dia " + keys[(measure / 8) % keys.size()];
            if (!separator)
                ++beat;
            song.rows[row] << text;
        }
    return song;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool chromatic = args.contains("--chromatic");
    int minutes = 4;
    for (const QString& arg : args)
        if (arg.toInt() > 0)
            minutes = arg.toInt();
    const Song song = chromatic ? chromatic_song(minutes) : satb_song(minutes);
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
    std::printf("singers' page of a %d-minute SATB song%s: best %.2f s (budget 2 s), "
                "%.3f MB (budget 1.5 MB)\n",
                minutes, chromatic ? " (chromatic, six keys)" : "", best, megabytes);
    return best < 2.0 && megabytes <= 1.5 ? 0 : 1;
}
