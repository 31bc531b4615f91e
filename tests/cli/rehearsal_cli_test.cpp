/*
 * Runs the `rehearsal` and `render` commands on small songs and judges them by what they leave
 * behind: exit status, printed paths, files in the output folder and the sound in those files. A
 * test writes its song with `write_song`, calls `run_cli`, then reads the audio back and measures
 * the level at the frequency of a known note. Because the songs hold plain notes at round tempos,
 * the expected length in frames can be worked out by hand at 44100 frames a second. Status is
 * asserted before any audio is read, so a failed run shows its own message first.
 */
#include <array>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../playback/audio_file_probe.h"
#include "../playback/audio_probe.h"
#include "song_files.h"

namespace {

using audio_file_probe::level;
using audio_file_probe::midi_hz;

// googletest builds a new fixture for each test, so each has its own temporary folder and the file
// names used in one test cannot meet those of another. The folder is removed with the fixture.
class RehearsalCli : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QString make_folder(const QString& name) const {
        QDir(dir.path()).mkpath(name);
        return file(name);
    }
    // Hidden files are listed too, so a temporary file left under a dotted name would also break
    // the comparisons. Sorting by name gives a fixed order to compare with.
    static QStringList files_in(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir;
};

// 3/4 at 120, two measures: each voice holds its own note for the whole song.
// Key C: soprano s (G4), alto m (E4), tenor d (C3), bass s, (G2).
const std::array<QStringList, 4> four_voices = {
    QStringList{"s", "-", "-", "-", "-", "-"}, QStringList{"m", "-", "-", "-", "-", "-"},
    QStringList{"d", "-", "-", "-", "-", "-"}, QStringList{"s,", "-", "-", "-", "-", "-"}};
// MIDI keys in the same order as `four_voices`; the index is the voice number used in the loops
// below. The four differ, so the level at one frequency can be put down to one voice.
const int pitches[4] = {67, 64, 48, 43};

TEST_F(RehearsalCli, EachVoiceTrackBringsItsVoiceForwardAndTheTuttiKeepsThemEqual) {
    const QString song = file("satb.solfa");
    ASSERT_TRUE(write_song(song, "3/4", "120", "C", four_voices, {}, 2, "Ny Fiainana"));
    const QString out = make_folder("tracks");
    const CliResult run =
        run_cli({"rehearsal", song, out, "--format", "wav", "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The order matters: track 0 to 3 brings forward the voice of the same index, and index 4 is
    // the tutti. The loop below relies on it when it compares `voice` with `track`.
    const QStringList names = {"Soprano", "Alto", "Ténor", "Basse", "Tutti"};
    QStringList expected_paths;
    for (const QString& name : names)
        expected_paths << QDir(out).filePath("Ny Fiainana - " + name + ".wav");
    // Compares the order as well as the names: one path per line on standard output, in voice
    // order with the tutti last.
    EXPECT_EQ(run.lines(), expected_paths);
    EXPECT_TRUE(run.err.contains("%")) << "progress on standard error";
    EXPECT_EQ(files_in(out).size(), 5); // and no temporary file left

    // Six beats at 120: 3 s; listened to in the middle of the song.
    const std::size_t from = 44100 / 2, to = 44100 * 5 / 2;
    // The window runs from 0.5 s to 2.5 s (frames 22050 to 110250), which keeps the start and the
    // end of the notes out of the measure.
    for (int track = 0; track < 5; ++track) {
        const audio_file_probe::Sound sound = audio_file_probe::read(expected_paths[track]);
        ASSERT_EQ(sound.frames, 3 * 44100) << names[track].toStdString();
        double levels[4];
        for (int voice = 0; voice < 4; ++voice) {
            levels[voice] = level(sound.samples, midi_hz(pitches[voice]), from, to);
            // Even a voice in the background must be heard. This floor also keeps the divisions
            // below away from a level near zero.
            EXPECT_GT(levels[voice], 50.0) << names[track].toStdString() << " " << voice;
        }
        // A second loop, because the ratios need all four levels first. The tutti must be skipped
        // before `levels[track]` is read: `levels` has four entries and its index would be 4.
        for (int voice = 0; voice < 4; ++voice) {
            if (track == 4 || voice == track)
                continue;
            // About 12 dB: the focused voice at least three times as loud.
            EXPECT_GT(levels[track] / levels[voice], 3.0)
                << names[track].toStdString() << " against voice " << voice;
            // The upper bound keeps the other voices audible behind the focused one: a ratio of 3
            // is about 9.5 dB, and 6 about 15.6 dB.
            EXPECT_LT(levels[track] / levels[voice], 6.0)
                << names[track].toStdString() << " against voice " << voice;
        }
        // Soprano is the reference; the other three may lie between 0.65 and 1.35 times its level.
        if (track == 4) {
            for (int voice = 1; voice < 4; ++voice)
                EXPECT_NEAR(levels[voice] / levels[0], 1.0, 0.35) << "tutti, voice " << voice;
        }
    }
}

TEST_F(RehearsalCli, SubsetsEmptyVoicesAndTitlesMadeOfForbiddenCharacters) {
    const QString song = file("duo.solfa");
    // Only soprano and bass have a note. The four characters of the title each become an
    // underscore in the file names expected below.
    ASSERT_TRUE(write_song(song, "2/4", "120", "C", {QStringList{"d"}, {}, {}, QStringList{"d,"}},
                           {}, 1, "/:*?"));
    const QString out = make_folder("duo");
    const CliResult run = run_cli({"rehearsal", song, out, "--format", "flac", "--voices",
                                   "alto,bass,tutti", "--bank", KANTILO_TEST_BANK});
    // Asking for a voice without notes is no error: the run succeeds and writes the other tracks.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The alto has no note: no file for it.
    EXPECT_EQ(files_in(out), (QStringList{"____ - Basse.flac", "____ - Tutti.flac"}));
    EXPECT_EQ(run.lines().size(), 2);
}

TEST_F(RehearsalCli, CountInAndPracticeTempoSetWhereTheFirstNoteFalls) {
    const QString song = file("count.solfa");
    // 3/4 at 120, the soprano's A4 from the first beat.
    ASSERT_TRUE(write_song(song, "3/4", "120", "A", {QStringList{"d", "-", "-"}, {}, {}, {}}));
    const QString out = make_folder("count");
    const CliResult run =
        run_cli({"rehearsal", song, out, "--format", "wav", "--count-in", "--tempo-percent", "50",
                 "--voices", "soprano", "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // `write_song` was given no title, so its default "Hira" begins the file name.
    const audio_file_probe::Sound sound =
        audio_file_probe::read(QDir(out).filePath("Hira - Soprano.wav"));
    // At 50 % a beat lasts 1 s: three clicks, then the note for three beats.
    ASSERT_EQ(sound.frames, 6 * 44100);
    const double accent = midi_hz(101), click = midi_hz(96), note = 440.0;
    for (int beat = 0; beat < 3; ++beat) {
        // Each beat is 44100 frames long here, and the level is taken over its first tenth of a
        // second, 4410 frames.
        const std::size_t at = std::size_t(beat) * 44100;
        const double heard = level(sound.samples, beat == 0 ? accent : click, at, at + 4410);
        EXPECT_GT(heard, 50.0) << "click " << beat;
        // The note must be at least ten times weaker than the click, so a note starting under the
        // count-in is caught.
        EXPECT_LT(level(sound.samples, note, at, at + 4410), heard / 10) << "no note yet " << beat;
    }
    // Listens to the last fifth of a second of the count-in, from frame 123480 to 132200, and
    // stops 100 frames short of the note. The clicks must have died away by then and the note not
    // begun.
    EXPECT_LT(
        audio_probe::peak(audio_probe::left(sound.samples, 3 * 44100 - 8820, 3 * 44100 - 100)),
        200);
    // Starts 50 ms after the note's onset at 3 s, to measure the held sound and not its attack.
    EXPECT_GT(level(sound.samples, note, 3 * 44100 + 2205, 4 * 44100), 50.0);
}

TEST_F(RehearsalCli, CompressedTracksReadBackWithTheSongsLength) {
    const QString song = file("short.solfa");
    ASSERT_TRUE(write_song(song, "2/4", "60", "C", {QStringList{"d", "r"}, {}, {}, {}}));
    for (const char* format : {"mp3", "ogg"}) {
        const QString out = make_folder(format);
        const CliResult run = run_cli({"rehearsal", song, out, "--voices", "tutti", "--format",
                                       format, "--bank", KANTILO_TEST_BANK});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const audio_file_probe::Sound sound =
            audio_file_probe::read(QDir(out).filePath(QString("Hira - Tutti.") + format));
        EXPECT_EQ(sound.major_format, QString(format) == "mp3" ? SF_FORMAT_MPEG : SF_FORMAT_OGG);
        // Two beats at 60 make 2 s, 88200 frames. Unlike the wav test, this one allows a
        // difference, 2304 frames or about 52 ms, since compressed formats work in blocks.
        EXPECT_NEAR(double(sound.frames), 2.0 * 44100, 2304.0) << format;
    }
    // mp3 is the default format.
    const QString out = make_folder("default");
    ASSERT_EQ(run_cli({"rehearsal", song, out, "--voices", "soprano", "--bank", KANTILO_TEST_BANK})
                  .status,
              0);
    EXPECT_EQ(files_in(out), QStringList{"Hira - Soprano.mp3"});
}

TEST_F(RehearsalCli, BadInputIsRefusedAndNothingIsWritten) {
    const QString good = file("good.solfa");
    ASSERT_TRUE(write_song(good, "2/4", "60", "C", {QStringList{"d"}, {}, {}, {}}));
    const QString refused = file("refused.solfa");
    // Saving accepts this song; it is `rehearsal` that must refuse it. The faulty second beat
    // lands in row 2, column 2 of the saved grid, both counted from zero.
    ASSERT_TRUE(write_song(refused, "3/4", "80", "C", {QStringList{"d", "d,r"}}));
    const QString no_tempo = file("tempo.solfa");
    ASSERT_TRUE(write_song(no_tempo, "3/4", "0", "C", {QStringList{"d"}}));
    const QString out = make_folder("out");
    const QString bank = KANTILO_TEST_BANK;

    struct Case {
        QStringList args;
        int status;
        const char* told; // in the message on standard error
    };
    // Status 1 goes with a song, folder or bank that cannot be used, status 2 with a wrong command
    // line. `good` serves once as its own destination, to give a path that exists but is a file.
    const Case cases[] = {
        {{"rehearsal", refused, out, "--bank", bank}, 1, "ligne 2, colonne 2"},
        {{"rehearsal", no_tempo, out, "--bank", bank}, 1, "tempo"},
        {{"rehearsal", good, file("missing"), "--bank", bank}, 1, "n'existe pas"},
        {{"rehearsal", good, good, "--bank", bank}, 1, "pas un dossier"},
        {{"rehearsal", good, out, "--bank", file("none.sf2")}, 1, "none.sf2"},
        {{"rehearsal", good, out, "--voices", "soprano,baritone"}, 2, "--voices"},
        {{"rehearsal", good, out, "--tempo-percent", "300"}, 2, "--tempo-percent"},
        {{"rehearsal", good, out, "--format", "aiff"}, 2, "--format"},
        {{"rehearsal", good}, 2, ""},
        {{"render", good, file("x.wav"), "--tempo-percent", "10"}, 2, "--tempo-percent"},
    };
    for (const Case& c : cases) {
        const CliResult run = run_cli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.told)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    // The cases share one output folder, looked at after the last of them, so a track left there
    // by any case shows up here.
    EXPECT_TRUE(files_in(out).isEmpty());
    EXPECT_EQ(run_cli({"rehearsal", "--help"}).status, 0);
}

TEST_F(RehearsalCli, RenderWritesTheChosenFormatAtThePracticeTempo) {
    const QString song = file("render.solfa");
    ASSERT_TRUE(write_song(song, "2/4", "120", "A", {QStringList{"d", "-"}, {}, {}, {}}));
    const QString flac = file("out.flac");
    const CliResult run =
        run_cli({"render", song, flac, "--tempo-percent", "50", "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const audio_file_probe::Sound sound = audio_file_probe::read(flac);
    EXPECT_EQ(sound.major_format, SF_FORMAT_FLAC); // from the extension
    EXPECT_EQ(sound.frames, 2 * 44100);            // two beats of 1 s
    // --format wins over the extension; with the count-in a measure more.
    const QString named = file("out.bin");
    ASSERT_EQ(run_cli({"render", song, named, "--format", "ogg", "--count-in", "--bank",
                       KANTILO_TEST_BANK})
                  .status,
              0);
    const audio_file_probe::Sound ogg = audio_file_probe::read(named);
    EXPECT_EQ(ogg.major_format, SF_FORMAT_OGG);
    // No tempo percentage this time: the count-in measure lasts 1 s and the song's measure another
    // 1 s.
    EXPECT_NEAR(double(ogg.frames), 2 * 44100, 2304.0);
}

} // namespace
