#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

// The audio file formats the program writes.
enum class AudioFormat { wav, flac, ogg, mp3 };

// "wav", "flac", "ogg", "mp3", in the order of the enum.
QStringList audio_format_names();
std::optional<AudioFormat> audio_format_from_name(const QString& name);
QString audio_format_name(AudioFormat format);
// The format a file name's extension stands for, if any.
std::optional<AudioFormat> audio_format_of_path(const QString& path);
// True when the installed audio library can encode the format.
bool can_write_audio_format(AudioFormat format);

// A stereo file (16-bit where the format stores samples) written block by
// block through libsndfile, so a long song never has to be held in memory.
// The libsndfile header stays in the .cpp.
class AudioFileWriter {
public:
    // Opens `path` for writing; nothing and the reason in `error` when it
    // cannot be opened or the format cannot be written.
    static std::unique_ptr<AudioFileWriter> open(const QString& path, AudioFormat format,
                                                 int sample_rate, QString& error);
    ~AudioFileWriter();

    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // Appends interleaved left/right frames; false when the file refuses them.
    bool write(const std::int16_t* interleaved, std::int64_t frames);
    // The same in floats, full scale at 1; beyond it they are clipped.
    bool write(const float* interleaved, std::int64_t frames);
    // Finishes the file; false (and the reason in `error`) when that fails.
    bool close(QString& error);

private:
    struct Handle;
    explicit AudioFileWriter(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};
