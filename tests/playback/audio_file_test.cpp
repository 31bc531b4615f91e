#include <cmath>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "audio_file_probe.h"
#include "audio_probe.h"
#include "playback/audio_file_writer.h"

namespace {

std::vector<std::int16_t> sine(int frames, double hz = 440) {
    std::vector<std::int16_t> out;
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * f / 44100));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

TEST(AudioFileWriter, WavIsCanonicalAndHoldsTheSamplesExactly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wav");
    const std::vector<std::int16_t> samples = {1, -1, 32767, -32768};
    QString error;
    auto writer = AudioFileWriter::open(path, AudioFormat::wav, 44100, error);
    ASSERT_TRUE(writer) << error.toStdString();
    ASSERT_TRUE(writer->write(samples.data(), 1));
    ASSERT_TRUE(writer->write(samples.data() + 2, 1));
    ASSERT_TRUE(writer->close(error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 44 + 8);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(audio_probe::read_s16_file(path), samples);
}

TEST(AudioFileWriter, AFolderThatDoesNotExistIsToldClearly) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        AudioFileWriter::open(dir.filePath("missing/out.wav"), AudioFormat::wav, 44100, error));
    EXPECT_TRUE(error.startsWith("écriture impossible")) << error.toStdString();
}

class EveryFormat : public ::testing::TestWithParam<AudioFormat> {};

TEST_P(EveryFormat, BlocksReadBackWithTheirLengthAndPitch) {
    const AudioFormat format = GetParam();
    ASSERT_TRUE(can_write_audio_format(format));
    QTemporaryDir dir;
    const QString path = dir.filePath("tone." + audio_format_name(format));
    QString error;
    auto writer = AudioFileWriter::open(path, format, 44100, error);
    ASSERT_TRUE(writer) << error.toStdString();
    const std::vector<std::int16_t> block = sine(4410);
    for (int i = 0; i < 20; ++i) // two seconds, written a tenth at a time
        ASSERT_TRUE(writer->write(block.data(), 4410));
    ASSERT_TRUE(writer->close(error)) << error.toStdString();

    const audio_file_probe::Sound sound = audio_file_probe::read(path);
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 2);
    // Lossy encoders may pad the end by a frame of theirs; nothing more.
    const bool lossy = format == AudioFormat::ogg || format == AudioFormat::mp3;
    EXPECT_NEAR(double(sound.frames), 88200.0, lossy ? 1152.0 * 2 : 0.0);
    // The tone stands well above any other pitch, and nothing rises above
    // it: an encoder fed the wrong way puts bursts of noise in every frame.
    const double tone = audio_file_probe::level(sound.samples, 440.0, 22050, 66150);
    EXPECT_GT(tone, lossy ? 7000.0 : 7900.0);
    for (double other : {330.0, 523.25, 880.0})
        EXPECT_LT(audio_file_probe::level(sound.samples, other, 22050, 66150), tone / 100) << other;
    EXPECT_LT(audio_probe::peak(audio_probe::left(sound.samples, 0, 88200)), lossy ? 9000 : 8001);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryFormat,
                         ::testing::Values(AudioFormat::wav, AudioFormat::flac, AudioFormat::ogg,
                                           AudioFormat::mp3),
                         [](const auto& info) {
                             return audio_format_name(info.param).toStdString();
                         });

// Players read the exact length from the first frame's tag and the frames
// that follow; each frame codes left and right apart, as the encoder is set
// (joint stereo would weigh every frame twice for the rare mid/side one).
TEST(AudioFileWriter, Mp3FramesAreStereoBehindATagThatCountsThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.mp3");
    QString error;
    auto writer = AudioFileWriter::open(path, AudioFormat::mp3, 44100, error);
    ASSERT_TRUE(writer) << error.toStdString();
    const std::vector<std::int16_t> block = sine(4410);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writer->write(block.data(), 4410));
    ASSERT_TRUE(writer->close(error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray mp3 = file.readAll();
    const auto byte = [&](int i) { return int(quint8(mp3[i])); };

    static constexpr int kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                     112, 128, 160, 192, 224, 256, 320, 0};
    int frames = 0, not_stereo = 0;
    int at = 0;
    for (; at + 4 <= mp3.size(); ++frames) {
        ASSERT_EQ(byte(at), 0xFF) << "frame " << frames;
        ASSERT_EQ(byte(at + 1), 0xFB) << "frame " << frames; // MPEG-1 layer III, no CRC
        not_stereo += byte(at + 3) >> 6 != 0;
        const int bitrate = kbps[byte(at + 2) >> 4];
        ASSERT_GT(bitrate, 0);
        at += 144000 * bitrate / 44100 + ((byte(at + 2) >> 1) & 1);
    }
    EXPECT_EQ(at, mp3.size());
    EXPECT_EQ(not_stereo, 0);
    // The tag stands after the header and the side information of a stereo frame.
    ASSERT_EQ(mp3.mid(36, 4), "Xing");
    ASSERT_TRUE(byte(43) & 1); // the frame count is given
    EXPECT_EQ(byte(44) << 24 | byte(45) << 16 | byte(46) << 8 | byte(47), frames - 1);
}

TEST(AudioFormatNames, FromOptionAndExtension) {
    EXPECT_EQ(audio_format_from_name("MP3"), AudioFormat::mp3);
    EXPECT_EQ(audio_format_from_name("aiff"), std::nullopt);
    EXPECT_EQ(audio_format_of_path("/tmp/a.b/song.flac"), AudioFormat::flac);
    EXPECT_EQ(audio_format_of_path("song.oga"), AudioFormat::ogg);
    EXPECT_EQ(audio_format_of_path("/tmp/a.b/song"), std::nullopt);
    EXPECT_EQ(audio_format_of_path("song.aiff"), std::nullopt);
}

} // namespace
