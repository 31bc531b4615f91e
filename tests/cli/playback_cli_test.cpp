/*
 * Runs the events, render and share subcommands on small songs and checks exit status, messages
 * and what is written. Each test writes its songs into the fixture's temporary directory, runs the
 * program on them, then reads back the event lines, the sound samples or the page. Status 1 stands
 * for an input or output that is refused and 2 for wrong usage. The last suite reuses the fixture
 * but starts the program through bash, so that the song arrives by a pipe. The share test changes
 * KANTILO_RESOURCE_ROOT for one run and must set it again before other runs follow.
 */
#include <array>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../playback/audio_probe.h"
#include "song_files.h"

namespace {

class PlaybackCli : public ::testing::Test {
protected:
    // Only builds a path and creates nothing, so it also serves to name files that must be
    // missing.
    QString file(const QString& name) const { return dir.filePath(name); }
    // GoogleTest makes a new fixture object for each test, so each starts with an empty directory,
    // deleted with its contents when the object goes.
    QTemporaryDir dir;
};

TEST_F(PlaybackCli, EventsPrintsTheHeaderAndEveryEventWithItsWait) {
    const QString song = file("a.solfa");
    ASSERT_TRUE(write_song(song, "2/4", "80", "C", {QStringList{"d", "r.m", "", "s"}}, {}, 2));
    // At tempo 80 a beat lasts 60000 / 80 = 750 ms. The cell r.m splits its beat, so each half
    // lasts 375 ms, and the empty third beat shows as the 750 ms wait before pitch 67. delay_ms
    // counts from the event before, due_ms is the running sum. Where one note ends as the next
    // begins, the off comes first and the on has a delay of 0.
    const CliResult all = run_cli({"events", song});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(
        all.lines(),
        (QStringList{
            R"({"tempo": 80, "time_signature": "2/4", "beat_ms_factor": 1000, "start_event": 0})",
            R"({"time": "0", "type": "on", "channel": 1, "pitch": 60, "velocity": 100, "delay_ms": 0, "due_ms": 0})",
            R"({"time": "1", "type": "off", "channel": 1, "pitch": 60, "delay_ms": 750, "due_ms": 750})",
            R"({"time": "1", "type": "on", "channel": 1, "pitch": 62, "velocity": 100, "delay_ms": 0, "due_ms": 750})",
            R"({"time": "3/2", "type": "off", "channel": 1, "pitch": 62, "delay_ms": 375, "due_ms": 1125})",
            R"({"time": "3/2", "type": "on", "channel": 1, "pitch": 64, "velocity": 100, "delay_ms": 0, "due_ms": 1125})",
            R"({"time": "2", "type": "off", "channel": 1, "pitch": 64, "delay_ms": 375, "due_ms": 1500})",
            R"({"time": "3", "type": "on", "channel": 1, "pitch": 67, "velocity": 100, "delay_ms": 750, "due_ms": 2250})",
            R"({"time": "4", "type": "off", "channel": 1, "pitch": 67, "delay_ms": 750, "due_ms": 3000})"}));

    // From the second measure: the first event at or after beat 2.
    const CliResult second = run_cli({"events", song, "--from-measure", "2"});
    ASSERT_EQ(second.status, 0);
    const QStringList lines = second.lines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].endsWith(R"("start_event": 5})"));
    EXPECT_TRUE(lines[5].endsWith(R"("delay_ms": null, "due_ms": null})"));
    EXPECT_TRUE(lines[6].endsWith(R"("delay_ms": 0, "due_ms": 0})"));
}

TEST_F(PlaybackCli, RefusalsAndWrongUsage) {
    const QString refused = file("refused.solfa");
    ASSERT_TRUE(write_song(refused, "3/4", "80", "C", {QStringList{"d", "d,r"}}));
    const CliResult cell = run_cli({"events", refused});
    EXPECT_EQ(cell.status, 1);
    EXPECT_TRUE(cell.err.contains("ligne 2, colonne 2")) << cell.err.toStdString();
    // Not even the header may come out before the refusal, so a reader of standard output never
    // gets part of a song.
    EXPECT_TRUE(cell.out.isEmpty());

    const QString no_tempo = file("tempo.solfa");
    // A tempo of 0 can be written to a song file but gives a beat no finite length, so both
    // subcommands must refuse it.
    ASSERT_TRUE(write_song(no_tempo, "3/4", "0", "C", {QStringList{"d"}}));
    EXPECT_EQ(run_cli({"events", no_tempo}).status, 1);
    EXPECT_EQ(run_cli({"render", no_tempo, file("x.wav")}).status, 1);

    const CliResult missing = run_cli({"events", file("none.solfa")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("none.solfa"));

    EXPECT_EQ(run_cli({"events"}).status, 2);
    // This song alone would end with 1, as above. Status 2 shows that a wrong option counts before
    // the bad cell does.
    EXPECT_EQ(run_cli({"events", refused, "--from-measure", "0"}).status, 2);
    EXPECT_EQ(run_cli({"render", refused}).status, 2);
    EXPECT_EQ(run_cli({"events", "--help"}).status, 0);
    EXPECT_EQ(run_cli({"render", "--help"}).status, 0);
}

TEST_F(PlaybackCli, RenderSoundsTheSopranoAtItsPitchAndMoment) {
    // Form key C and a key mark Do dia A above the second beat: the soprano's
    // d after a one-beat rest is A4, which the test bank plays as a 440 Hz sine
    // (C4, had the mark been missed, would be 262 Hz).
    const QString song = file("keymark.solfa");
    // The key mark is placed by grid column: in 3/4 the beats stand at columns 0, 2 and 4, so 2 is
    // the second beat. The "-" holds the note through the third.
    ASSERT_TRUE(write_song(song, "3/4", "60", "C", {QStringList{"", "d", "-"}}, {{2, "Do dia A"}}));
    const QString wav = file("out.wav");
    const CliResult render = run_cli({"render", song, wav, "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(render.status, 0) << render.err.toStdString();
    // The samples hold left and right in turn, so three seconds at 44100 Hz make 2 * 44100 * 3 =
    // 264600 values.
    const std::vector<std::int16_t> sound = audio_probe::read_s16_file(wav);
    // The opening rest lasts one beat (1000 ms), the note two beats; the file
    // ends when the note is released.
    EXPECT_EQ(sound.size(), std::size_t(2 * 44100 * 3));
    // Stops 100 frames short of the note at frame 44100, so its start cannot count as noise in the
    // rest.
    EXPECT_LT(audio_probe::peak(audio_probe::left(sound, 0, 44000)), 50);
    // Leaves out 2205 frames, or 50 ms, at each end of the note, so that its attack and its
    // release do not disturb the measured pitch.
    const auto note = audio_probe::left(sound, 44100 + 2205, 3 * 44100 - 2205);
    EXPECT_GT(audio_probe::peak(note), 1000);
    // The neighbouring semitones lie near 415 and 466 Hz, so a tolerance of 2 Hz cannot take one
    // for the other.
    EXPECT_NEAR(audio_probe::frequency(note), 440.0, 2.0);
}

} // namespace

namespace {

TEST_F(PlaybackCli, ShareWritesOnePageOrNothing) {
    const QString song = file("a.solfa");
    ASSERT_TRUE(write_song(song, "2/4", "80", "C", {QStringList{"d", "r.m"}}));
    const QString page = file("a.html");
    const CliResult written = run_cli({"share", song, page, "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_TRUE(written.out.isEmpty());
    EXPECT_TRUE(written.err.isEmpty()) << written.err.toStdString();
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(text.contains(R"("sung":[0,)"));
    // Hidden files are listed too, and the filter keeps any name that contains .html, so a
    // temporary file left beside the page under such a name would make the count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".html").size(), 1);

    struct Refusal {
        const char* name;
        // What follows "share" on the command line. The output page must stay second, since the
        // loop below looks for it at index 1.
        QStringList args;
        int status;
    };
    const QString refused = file("refused.solfa");
    ASSERT_TRUE(write_song(refused, "3/4", "80", "C", {QStringList{"d", "d,r"}}));
    const QString no_tempo = file("tempo.solfa");
    ASSERT_TRUE(write_song(no_tempo, "3/4", "0", "C", {QStringList{"d"}}));
    const Refusal refusals[] = {
        {"refused cell", {refused, file("r.html"), "--bank", KANTILO_TEST_BANK}, 1},
        {"no tempo", {no_tempo, file("t.html"), "--bank", KANTILO_TEST_BANK}, 1},
        {"missing song", {file("none.solfa"), file("n.html"), "--bank", KANTILO_TEST_BANK}, 1},
        {"missing bank", {song, file("b.html"), "--bank", file("none.sf2")}, 1},
        {"unwritable", {song, file("no/such/dir/u.html"), "--bank", KANTILO_TEST_BANK}, 1},
        {"no output", {song}, 2},
    };
    for (const Refusal& r : refusals) {
        const CliResult result = run_cli(QStringList{"share"} + r.args);
        EXPECT_EQ(result.status, r.status) << r.name;
        EXPECT_FALSE(result.err.isEmpty()) << r.name;
        // The "no output" row has the song alone, and reading index 1 there would go past the end
        // of the list.
        if (r.args.size() > 1) {
            EXPECT_FALSE(QFileInfo::exists(r.args[1])) << r.name;
        }
    }
    // Without the singing bank the page is written all the same, and says
    // on standard error that it does not sing.
    QTemporaryDir root;
    // Points the resources at an empty directory. The instrument bank is still given by --bank, so
    // the singing bank is the only one that cannot be found.
    qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
    const CliResult unsung = run_cli({"share", song, file("u.html"), "--bank", KANTILO_TEST_BANK});
    // Set again right after the run and before any check, because a failed ASSERT leaves the test
    // at once and later tests in this process would keep the empty directory.
    qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    EXPECT_EQ(unsung.status, 0);
    EXPECT_EQ(unsung.err.count('\n'), 1) << unsung.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(unsung.err)
                    .contains("banque de chant introuvable : " + root.filePath("sf2/chant")))
        << unsung.err.toStdString();
    QFile unsung_html(file("u.html"));
    ASSERT_TRUE(unsung_html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(unsung_html.readAll().contains(R"("sung":[])"));

    // The table above only asks for some message; this run checks that it gives the place of the
    // refused cell.
    const CliResult cell = run_cli({"share", refused, file("r.html")});
    EXPECT_TRUE(cell.err.contains("ligne 2, colonne 2")) << cell.err.toStdString();
    EXPECT_EQ(run_cli({"share", "--help"}).status, 0);
}

} // namespace

namespace {

// A subcommand, its arguments after the song, and its output file if any.
struct ReadOnceCase {
    // Serves as the subcommand and as the end of the test's name, where GoogleTest takes only
    // letters, digits and underscores.
    const char* name;
    // May hold "{dir}" and "{bank}", filled in by the test, because the temporary directory does
    // not exist yet when the table is built.
    QStringList after;
};

// PlaybackCli is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class ReadsItsSongOnce : public PlaybackCli, public ::testing::WithParamInterface<ReadOnceCase> {};

// A song given through a pipe can be read once only, as from
// `kantilo-cli share <(curl ...)`; a second opening would find it empty.
TEST_P(ReadsItsSongOnce, FromAPipe) {
    const QString song = file("a.solfa");
    ASSERT_TRUE(write_song(song, "2/4", "80", "C", {QStringList{"d", "r"}}));
    // The word "bash" after the script becomes $0, which makes the program $1, the song $2 and the
    // subcommand $3. After shift 3, "$@" holds the remaining arguments. The form <(cat ...)
    // belongs to bash and not to plain sh, and exec puts the program in the shell's place, so the
    // exit code read below is the program's own.
    QStringList args{"-c",
                     R"(cli=$1; song=$2; command=$3; shift 3
                        exec "$cli" "$command" <(cat "$song") "$@")",
                     "bash",
                     QString(KANTILO_BUILD_DIR) + "/kantilo-cli",
                     song,
                     GetParam().name};
    // Works on a copy, since replace changes the string in place and the parameter is const.
    for (const QString& arg : GetParam().after)
        args << QString(arg).replace("{dir}", dir.path()).replace("{bank}", KANTILO_TEST_BANK);
    QProcess process;
    process.start("bash", args);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// The last argument names each test after its subcommand, so a failure reads FromAPipe/share
// instead of FromAPipe/4.
INSTANTIATE_TEST_SUITE_P(
    Subcommands, ReadsItsSongOnce,
    ::testing::Values(ReadOnceCase{"events", {}}, ReadOnceCase{"show", {}},
                      ReadOnceCase{"render", {"{dir}/a.wav", "--bank", "{bank}"}},
                      ReadOnceCase{"rehearsal", {"{dir}", "--format", "wav", "--bank", "{bank}"}},
                      ReadOnceCase{"share", {"{dir}/a.html", "--bank", "{bank}"}},
                      ReadOnceCase{"midi", {"{dir}/a.mid"}},
                      ReadOnceCase{"musicxml", {"{dir}/a.musicxml"}},
                      ReadOnceCase{"pdf", {"{dir}/a.pdf"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
