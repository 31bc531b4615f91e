/*
 * Presses keys of the on-screen piano with simulated mouse events and checks what reaches the
 * synthesizer. The label, layout and shutdown tests hand PianoDialog a RecordingSynthesizer and
 * compare the calls it logged as text, while the last test plays through FluidSynth into a WAV
 * file and measures loudness and pitch there. The synthesizer is declared before the dialog built
 * on it, so it is destroyed after the dialog. Index 0 of the dialog's keys is note 48, so a note's
 * index is its number minus 48.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "playback/fluid_synthesizer.h"
#include "playback/piano_dialog.h"
#include "playback/recording_synthesizer.h"
#include "tests/playback/audio_probe.h"

namespace {

// The file driver renders on its own thread: on a loaded machine it can fall
// behind the clock, and a key pressed and released within one of its late
// blocks would last a few samples in the file. Waits until the file has grown
// by `seconds` of stereo 16-bit sound since it was `from` bytes long.
qint64 wait_for_rendered(const QString& file, qint64 from, double seconds) {
    // A frame is two 16-bit samples, 4 bytes, so 0.1 s adds 4410 frames or 17640 bytes to `from`.
    const qint64 wanted = from + qint64(seconds * 44100) * 4;
    // Gives up after 1000 rounds of 10 ms, about ten seconds, and then returns the size reached,
    // so a stalled driver shows up in the caller's checks on the sound.
    for (int waited = 0; waited < 10000; waited += 10) {
        // A new QFileInfo per round reads the size afresh, where a kept one would answer from its
        // cache.
        const qint64 size = QFileInfo(file).size();
        if (size >= wanted)
            return size;
        QTest::qWait(10);
    }
    return QFileInfo(file).size();
}

const char* const white_style = "background-color: white; border: 1px solid black;font-size:6pt;";
const char* const black_style =
    "background-color: black; color: white; margin-top: 0px;font-size:6pt;";

struct KeyCase {
    int position; // 1-based, left to right
    int number;
    bool black;
    const char* label;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// label.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.label;
}

class PianoKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PianoKeys, KeyHasItsNumberKindLabelSizeAndStyle) {
    RecordingSynthesizer synth;
    PianoDialog piano(synth);
    const KeyCase c = GetParam();
    QPushButton* key = piano.keys.at(std::size_t(c.position - 1));
    EXPECT_EQ(key->text(), c.label);
    EXPECT_EQ(key->size(), c.black ? QSize(30, 80) : QSize(30, 120));
    EXPECT_EQ(key->styleSheet(), c.black ? black_style : white_style);
    QTest::mousePress(key, Qt::LeftButton);
    QTest::mouseRelease(key, Qt::LeftButton);
    // Comparing the whole list also catches a doubled or extra call.
    EXPECT_EQ(synth.calls, QStringList({QString("noteon 0 %1 100").arg(c.number),
                                        QString("noteoff 0 %1").arg(c.number)}));
}

INSTANTIATE_TEST_SUITE_P(Table, PianoKeys,
                         ::testing::Values(KeyCase{1, 48, false, "C3"}, KeyCase{2, 49, true, "Db3"},
                                           KeyCase{7, 54, true, "F#3"},
                                           KeyCase{13, 60, false, "C4"},
                                           KeyCase{22, 69, false, "A4"},
                                           KeyCase{25, 72, false, "C5"},
                                           KeyCase{35, 82, true, "Bb5"}));

TEST(PianoDialog, ThirtyFiveKeysInOneRowTwentyOfThemWhite) {
    RecordingSynthesizer synth;
    PianoDialog piano(synth);
    piano.show();
    // Key positions are read below, and the layout has placed the keys once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&piano));
    EXPECT_EQ(piano.windowTitle(), "Piano");
    ASSERT_EQ(piano.keys.size(), 35u);
    int white = 0;
    QStringList labels;
    for (std::size_t i = 0; i < piano.keys.size(); ++i) {
        QPushButton* key = piano.keys[i];
        labels << key->text();
        white += key->height() == 120;
        // Tops aligned, no overlap, two pixels apart.
        EXPECT_EQ(key->y(), piano.keys[0]->y());
        if (i > 0) {
            EXPECT_EQ(key->x(), piano.keys[i - 1]->x() + 30 + 2);
        }
    }
    // Notes 48 to 82 are two octaves with 7 white keys each, then C5 to A5 with 6 more. B5 would
    // be note 83, one past the end.
    EXPECT_EQ(white, 20);
    EXPECT_FALSE(labels.contains("B5"));
    EXPECT_EQ(labels.mid(0, 12), QStringList({"C3", "Db3", "D3", "Eb3", "E3", "F3", "F#3", "G3",
                                              "Ab3", "A3", "Bb3", "B3"}));
}

TEST(PianoDialog, SendsNothingOnceTheSynthesizerIsDeleted) {
    RecordingSynthesizer synth;
    PianoDialog piano(synth);
    synth.delete_synth();
    QTest::mousePress(piano.keys[12], Qt::LeftButton);
    QTest::mouseRelease(piano.keys[12], Qt::LeftButton);
    EXPECT_TRUE(synth.calls_after_delete.isEmpty())
        << synth.calls_after_delete.join(", ").toStdString();
}

// The real FluidSynth through its "file" audio driver, as the running program
// uses it with KANTILO_AUDIO_DRIVER=file.
TEST(PianoDialog, PressedKeySoundsThroughFluidSynthIntoTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("piano.wav");
    // The constructor has to pick these up, as they are unset again before start() so that other
    // tests in the process don't inherit them.
    qputenv("KANTILO_AUDIO_DRIVER", "file");
    qputenv("KANTILO_AUDIO_FILE", file.toUtf8());
    auto synth = std::make_unique<FluidSynthesizer>();
    qunsetenv("KANTILO_AUDIO_DRIVER");
    qunsetenv("KANTILO_AUDIO_FILE");
    ASSERT_TRUE(synth->start());
    const int sfid = synth->sfload(KANTILO_TEST_BANK);
    ASSERT_GE(sfid, 0);
    synth->program_select(0, sfid, 0, 0);

    PianoDialog piano(*synth);
    piano.show();
    QPushButton* a4 = piano.keys[69 - 48];
    ASSERT_EQ(a4->text(), "A4");
    qint64 size = wait_for_rendered(file, 0, 0.1);
    QTest::mousePress(a4, Qt::LeftButton);
    // Counting from the size at the press makes the key sound for at least 0.6 s of rendered
    // audio, whatever the clock says.
    size = wait_for_rendered(file, size, 0.6);
    QTest::mouseRelease(a4, Qt::LeftButton);
    wait_for_rendered(file, size, 0.3);
    synth->delete_synth(); // closes the file

    const auto rendered = audio_probe::read_s16_file(file);
    ASSERT_GT(rendered.size(), 2u * 44100 / 2);
    // Find the loudest stretch and measure its pitch.
    const auto left = audio_probe::left(rendered);
    std::size_t best = 0;
    int best_level = 0;
    // Windows of 0.1 s overlap by half. In a silent file best_level stays 0 and the check against
    // 300 fails.
    for (std::size_t at = 0; at + 4410 <= left.size(); at += 2205) {
        const int level =
            audio_probe::peak({left.begin() + long(at), left.begin() + long(at + 4410)});
        if (level > best_level) {
            best_level = level;
            best = at;
        }
    }
    EXPECT_GT(best_level, 300);
    // The neighbouring semitones lie near 415 and 466 Hz, so a tolerance of 5 Hz accepts no other
    // key.
    EXPECT_NEAR(
        audio_probe::frequency({left.begin() + long(best), left.begin() + long(best + 4410)}),
        440.0, 5.0);
}

} // namespace
