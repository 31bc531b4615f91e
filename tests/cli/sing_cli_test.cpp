// --sing on the command line: which voices sing in each track, with the
// practice tempo and the count-in, and a singing bank that cannot be read.
#include <array>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../playback/audio_file_probe.h"
#include "song_files.h"

namespace {

using audio_file_probe::level;
using audio_file_probe::midi_hz;

constexpr int rate = 44100;
// 2/4 at 120, four measures: each voice holds one note. Key C: soprano s
// (G4), alto l (A4), tenor d (C3), bass s, (G2): open vowels, with a strong
// second harmonic, and none of them another voice's note.
const std::array<QStringList, 4> four_voices = {
    QStringList{"s", "-", "-", "-", "-", "-", "-", "-"},
    QStringList{"l", "-", "-", "-", "-", "-", "-", "-"},
    QStringList{"d", "-", "-", "-", "-", "-", "-", "-"},
    QStringList{"s,", "-", "-", "-", "-", "-", "-", "-"}};
const int pitches[4] = {67, 69, 48, 43};

// The test bank plays sines: a voice with a second harmonic sings.
double harmonic(const audio_file_probe::Sound& sound, int voice, double from_s) {
    const auto from = std::size_t(from_s * rate);
    return level(sound.samples, 2 * midi_hz(pitches[voice]), from, from + rate / 10);
}
double fundamental(const audio_file_probe::Sound& sound, int voice, double from_s) {
    const auto from = std::size_t(from_s * rate);
    return level(sound.samples, midi_hz(pitches[voice]), from, from + rate / 10);
}

class SingCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_song(song, "2/4", "120", "C", four_voices, {}, 4, "Hira"));
        QDir(dir.path()).mkpath("out");
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    const QString song = file("hira.solfa");
    const QString out = file("out");
};

// A voice's track has that voice singing and the others playing, the tutti
// all four singing; the practice tempo and the count-in hold, and the first
// consonant waits for the count-in to end.
TEST_F(SingCli, RehearsalTracksSingTheirVoiceAtThePracticeTempoAfterTheCountIn) {
    const CliResult run =
        run_cli({"rehearsal", song, out, "--sing", "--voices", "alto,tutti", "--format", "wav",
                 "--tempo-percent", "50", "--count-in", "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines().size(), 2);
    const audio_file_probe::Sound alto = audio_file_probe::read(run.lines()[0]);
    const audio_file_probe::Sound tutti = audio_file_probe::read(run.lines()[1]);
    // At half tempo a beat lasts 1 s: a count-in measure of 2 s, then 8 s.
    for (const auto* sound : {&alto, &tutti})
        EXPECT_NEAR(double(sound->frames) / rate, 10.0, 0.5);
    // During the count-in nobody sings yet, not even a consonant.
    for (int voice = 0; voice < 4; ++voice)
        EXPECT_LT(harmonic(tutti, voice, 1.8), 20.0) << voice;
    EXPECT_GT(harmonic(alto, 1, 4.0), 100.0);
    for (int voice : {0, 2, 3}) {
        EXPECT_GT(fundamental(alto, voice, 4.0), 50.0) << voice;
        EXPECT_GT(harmonic(tutti, voice, 4.0), 2 * harmonic(alto, voice, 4.0) + 5.0) << voice;
    }
}

// render --sing has the four voices singing.
TEST_F(SingCli, RenderSingsAllFourVoices) {
    const QString wav = file("hira.wav");
    const CliResult run = run_cli({"render", song, wav, "--sing", "--bank", KANTILO_TEST_BANK});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const audio_file_probe::Sound sound = audio_file_probe::read(wav);
    for (int voice = 0; voice < 4; ++voice)
        EXPECT_GT(harmonic(sound, voice, 2.0), 30.0) << voice;
}

struct BadBank {
    const char* name;
    qint64 kept; // bytes of the real bank kept; -1: no file at all
};

class SingCliBadBank : public SingCli, public ::testing::WithParamInterface<BadBank> {
protected:
    void TearDown() override { qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR); }
};

// Without a readable singing bank, --sing is refused with one line naming
// the bank and nothing is written; the same tracks without --sing are.
TEST_P(SingCliBadBank, IsRefusedInOneLineAndNothingIsWritten) {
    QTemporaryDir root;
    const QString bank = root.filePath("sf2/chant/solfege.sf2");
    QDir(root.path()).mkpath("sf2/chant");
    if (GetParam().kept >= 0) {
        QFile real(QString(KANTILO_BUILD_DIR) + "/sf2/chant/solfege.sf2");
        ASSERT_TRUE(real.open(QIODevice::ReadOnly));
        QFile damaged(bank);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(real.read(GetParam().kept));
    }
    qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
    const QStringList common = {"--voices", "soprano", "--format",
                                "wav",      "--bank",  KANTILO_TEST_BANK};
    const CliResult sung = run_cli(QStringList{"rehearsal", song, out, "--sing"} + common);
    EXPECT_EQ(sung.status, 1);
    EXPECT_TRUE(sung.err.contains("banque de chant")) << sung.err.toStdString();
    EXPECT_TRUE(sung.err.contains(bank.toUtf8())) << sung.err.toStdString();
    // One line of ours, after whatever FluidSynth's own log says.
    EXPECT_EQ(sung.err.count("kantilo-cli"), 1) << sung.err.toStdString();
    EXPECT_TRUE(QDir(out).isEmpty());
    const CliResult rendered =
        run_cli({"render", song, file("x.wav"), "--sing", "--bank", KANTILO_TEST_BANK});
    EXPECT_EQ(rendered.status, 1);
    EXPECT_FALSE(QFile::exists(file("x.wav")));
    const CliResult played = run_cli(QStringList{"rehearsal", song, out} + common);
    EXPECT_EQ(played.status, 0) << played.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Banks, SingCliBadBank,
                         ::testing::Values(BadBank{"missing", -1}, BadBank{"empty", 0},
                                           BadBank{"truncated", 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
