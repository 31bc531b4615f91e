// Times `kantilo-cli rehearsal` on a four-minute four-voice song with the
// start-up bank (five MP3 tracks), played and with the voices singing
// (--sing), and compares the peak memory of `rehearsal` (all five tracks, as
// the program writes them) and `render` on a 2-minute and a 20-minute song.
// Where FluidSynth's and LAME's command lines are installed, it also times
// `rehearsal` side by side with what a director would script instead: the
// MIDI export, one copy per track with that track's volumes and pans,
// rendered by `fluidsynth` and encoded by `lame -V2`, two tracks at a time.
//
//   rehearsal_bench [MINUTES]    the timed run (default 4)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "playback/rehearsal_tracks.h"
#include "satb_song.h"
#include "song/voice.h"
#include "timed_cli_run.h"

namespace {

// A SATB song in 4/4 at tempo 120 of the given length.
QString write_song(const QString& path, int minutes) {
    const Song song = satb_song(minutes);
    save_record_file(path, make_project_record(song));
    return path;
}

// The voices' tracks of a type 1 MIDI file (the export's: full status bytes,
// a voice's channel given by its first note) each begin with their volume
// and pan: the voice on `focus` centred and loud, the others quieter and
// aside; with no focus (-1) all loud and aside, as the tutti.
QByteArray focus_mix(const QByteArray& midi, int focus) {
    QByteArray out = midi.left(14);
    for (int at = 14; at + 8 <= midi.size();) {
        const auto u8 = [&](int i) { return quint8(midi[i]); };
        const int length = u8(at + 4) << 24 | u8(at + 5) << 16 | u8(at + 6) << 8 | u8(at + 7);
        QByteArray track = midi.mid(at + 8, length);
        at += 8 + length;
        int channel = -1;
        for (int i = 0; i < track.size() && channel < 0;) {
            while (quint8(track[i++]) & 0x80) {
            } // the delta time
            const int status = quint8(track[i]);
            if (status != 0xFF) {
                channel = status & 0x0F;
                break;
            }
            int size = 0;
            for (i += 2; quint8(track[i]) & 0x80; ++i)
                size = size << 7 | (quint8(track[i]) & 0x7F);
            size = size << 7 | quint8(track[i++]);
            i += size;
        }
        const int voice = channel - 1; // the export plays voice v on channel v + 1
        if (voice >= 0 && voice < 4) {
            const bool loud = focus < 0 || voice == focus;
            const char start[8] = {
                0,  char(0xB0 | channel),
                7,  char(loud ? 100 : 50),
                0,  char(0xB0 | channel),
                10, char(voice == focus ? 64 : voice_traits(*voice_at(voice)).pan)};
            track.prepend(start, 8);
        }
        out += "MTrk";
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((track.size() >> shift) & 0xFF);
        out += track;
    }
    return out;
}

// The director's script, timed against `rehearsal`, pair after pair; nothing
// when FluidSynth's or LAME's command line is missing.
void against_script(const QString& song, const QString& tracks, QTemporaryDir& dir) {
    const QString fluidsynth = QStandardPaths::findExecutable("fluidsynth");
    const QString lame = QStandardPaths::findExecutable("lame");
    if (fluidsynth.isEmpty() || lame.isEmpty()) {
        std::printf("against a script: skipped, no fluidsynth or lame command\n");
        return;
    }
    const QString midi = dir.filePath("song.mid");
    if (run_cli({"midi", song, midi}).status != 0) {
        std::fprintf(stderr, "midi failed\n");
        return;
    }
    QFile file(midi);
    file.open(QIODevice::ReadOnly);
    const QByteArray exported = file.readAll();
    const QString script_dir = dir.filePath("script");
    QDir().mkpath(script_dir);
    const QStringList names = rehearsal_track_keys(); // four voices, then the tutti
    for (int i = 0; i < names.size(); ++i) {
        QFile mix(QDir(script_dir).filePath(names[i] + ".mid"));
        mix.open(QIODevice::WriteOnly);
        mix.write(focus_mix(exported, i < 4 ? i : -1));
    }
    // The bank `rehearsal` takes by default: the first of the build's banks.
    const QString bank = QCoreApplication::applicationDirPath() + "/../sf2/01 Piano.sf2";
    const QString script = QString("cd '%1' && printf '%s\\n' %2 | xargs -P2 -I{} sh -c "
                                   "'fluidsynth -ni -q -r 44100 -F {}.wav \"$0\" {}.mid && "
                                   "lame --quiet -V2 {}.wav {}.mp3' '%3'")
                               .arg(script_dir, names.join(' '), bank);
    std::vector<double> ours, theirs, ours_cpu, theirs_cpu;
    for (int run = 0; run < 5; ++run) {
        const Run a = run_cli({"rehearsal", song, tracks});
        const Run b = run_program("/bin/sh", {"-c", script});
        if (a.status != 0 || b.status != 0) {
            std::fprintf(stderr, "against a script: a run failed (%d, %d)\n", a.status, b.status);
            return;
        }
        ours.push_back(a.seconds);
        theirs.push_back(b.seconds);
        ours_cpu.push_back(a.cpu_seconds);
        theirs_cpu.push_back(b.cpu_seconds);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (std::size_t i = 0; i < ours.size(); ++i)
        std::printf("  pair %zu: rehearsal %.2f s (cpu %.2f s), script %.2f s (cpu %.2f s)\n",
                    i + 1, ours[i], ours_cpu[i], theirs[i], theirs_cpu[i]);
    std::printf("rehearsal against the script (fluidsynth, lame -V2, two at a time), medians of "
                "5: %.2f s against %.2f s, %.2f of its time (target at most 0.3); "
                "cpu %.2f s against %.2f s, %.2f\n",
                median(ours), median(theirs), median(ours) / median(theirs), median(ours_cpu),
                median(theirs_cpu), median(ours_cpu) / median(theirs_cpu));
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
    against_script(song, tracks, dir);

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
