// The only file of the program that talks to libsndfile.
#include "playback/audio_file_writer.h"

#include <vector>

#include <QFile>

#include <sndfile.h>

namespace {
struct FormatCodes {
    int major;
    int subtype;
};

FormatCodes codes(AudioFormat format) {
    switch (format) {
    case AudioFormat::flac:
        return {SF_FORMAT_FLAC, SF_FORMAT_PCM_16};
    case AudioFormat::ogg:
        return {SF_FORMAT_OGG, SF_FORMAT_VORBIS};
    case AudioFormat::mp3:
        return {SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III};
    case AudioFormat::wav:
        break;
    }
    return {SF_FORMAT_WAV, SF_FORMAT_PCM_16};
}

// Whether the library was built with the encoder: sf_format_check only
// knows which combinations make sense.
bool library_lists(int command_count, int command_item, int code) {
    int count = 0;
    sf_command(nullptr, command_count, &count, sizeof(count));
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        if (sf_command(nullptr, command_item, &info, sizeof(info)) == 0 &&
            (info.format & (command_item == SFC_GET_FORMAT_MAJOR ? SF_FORMAT_TYPEMASK
                                                                 : SF_FORMAT_SUBMASK)) == code)
            return true;
    }
    return false;
}
} // namespace

QStringList audio_format_names() {
    return {"wav", "flac", "ogg", "mp3"};
}

std::optional<AudioFormat> audio_format_from_name(const QString& name) {
    const int index = audio_format_names().indexOf(name.toLower());
    if (index < 0)
        return std::nullopt;
    return static_cast<AudioFormat>(index);
}

QString audio_format_name(AudioFormat format) {
    return audio_format_names().at(static_cast<int>(format));
}

std::optional<AudioFormat> audio_format_of_path(const QString& path) {
    const int dot = path.lastIndexOf('.');
    if (dot < 0 || path.indexOf('/', dot) >= 0)
        return std::nullopt;
    const QString extension = path.mid(dot + 1).toLower();
    if (extension == "oga")
        return AudioFormat::ogg;
    return audio_format_from_name(extension);
}

bool can_write_audio_format(AudioFormat format) {
    const FormatCodes c = codes(format);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = c.major | c.subtype;
    return sf_format_check(&info) &&
           library_lists(SFC_GET_FORMAT_MAJOR_COUNT, SFC_GET_FORMAT_MAJOR, c.major) &&
           library_lists(SFC_GET_FORMAT_SUBTYPE_COUNT, SFC_GET_FORMAT_SUBTYPE, c.subtype);
}

struct AudioFileWriter::Handle {
    SNDFILE* file = nullptr;
    // Lossy encoders are fed floats: libsndfile 1.2.0's MP3 encoder garbles
    // 16-bit input (a burst of noise in every MP3 frame).
    bool lossy = false;
    std::vector<float> floats;
    ~Handle() {
        if (file)
            sf_close(file);
    }
};

AudioFileWriter::AudioFileWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

AudioFileWriter::~AudioFileWriter() = default;

std::unique_ptr<AudioFileWriter> AudioFileWriter::open(const QString& path, AudioFormat format,
                                                       int sample_rate, QString& error) {
    if (!can_write_audio_format(format)) {
        error = QString("la bibliothèque audio installée ne sait pas écrire le format %1")
                    .arg(audio_format_name(format));
        return nullptr;
    }
    const FormatCodes c = codes(format);
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = 2;
    info.format = c.major | c.subtype;
    auto handle = std::make_unique<Handle>();
    handle->file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!handle->file) {
        error = QString("écriture impossible (%1)").arg(QString::fromUtf8(sf_strerror(nullptr)));
        return nullptr;
    }
    // Float input beyond full scale is clipped, not wrapped round.
    sf_command(handle->file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Rehearsal tracks want small files more than the last bit of quality:
    // about 120 kbit/s for a piano in MP3 (LAME's V4), Vorbis quality 0.4.
    if (format == AudioFormat::mp3) {
        int mode = SF_BITRATE_MODE_VARIABLE;
        double compression = 0.4;
        sf_command(handle->file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        sf_command(handle->file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof(compression));
    } else if (format == AudioFormat::ogg) {
        double quality = 0.4;
        sf_command(handle->file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    handle->lossy = format == AudioFormat::mp3 || format == AudioFormat::ogg;
    return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(std::move(handle)));
}

bool AudioFileWriter::write(const std::int16_t* interleaved, std::int64_t frames) {
    if (!handle_->file)
        return false;
    if (!handle_->lossy)
        return sf_writef_short(handle_->file, interleaved, frames) == frames;
    std::vector<float>& floats = handle_->floats;
    floats.resize(std::size_t(frames) * 2);
    for (std::size_t i = 0; i < floats.size(); ++i)
        floats[i] = interleaved[i] / 32768.0f;
    return write(floats.data(), frames);
}

bool AudioFileWriter::write(const float* interleaved, std::int64_t frames) {
    if (!handle_->file)
        return false;
    return sf_writef_float(handle_->file, interleaved, frames) == frames;
}

bool AudioFileWriter::close(QString& error) {
    if (!handle_->file)
        return false;
    const int status = sf_error(handle_->file);
    const int closed = sf_close(handle_->file);
    handle_->file = nullptr;
    if (status != SF_ERR_NO_ERROR || closed != 0) {
        error = QString("écriture impossible (%1)").arg(QString::fromUtf8(sf_error_number(status)));
        return false;
    }
    return true;
}
