// With mono_mp3.cpp, the only files of the program that talk to LAME; the
// only one that talks to libsndfile.
#include "playback/audio_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include <lame.h>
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
    if (format == AudioFormat::mp3)
        return true; // LAME is part of the program
    const FormatCodes c = codes(format);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = c.major | c.subtype;
    return sf_format_check(&info) &&
           library_lists(SFC_GET_FORMAT_MAJOR_COUNT, SFC_GET_FORMAT_MAJOR, c.major) &&
           library_lists(SFC_GET_FORMAT_SUBTYPE_COUNT, SFC_GET_FORMAT_SUBTYPE, c.subtype);
}

// MP3 goes to LAME itself rather than through libsndfile: libsndfile 1.2.0
// garbles 16-bit input (a burst of noise in every MP3 frame) and runs LAME
// at its slowest setting, which rehearsal tracks cannot afford.
struct AudioFileWriter::Handle {
    SNDFILE* file = nullptr;
    std::FILE* mp3 = nullptr;
    lame_t lame = nullptr;
    std::vector<unsigned char> encoded;
    std::vector<float> floats;
    bool failed = false;

    ~Handle() {
        if (file)
            sf_close(file);
        if (lame)
            lame_close(lame);
        if (mp3)
            std::fclose(mp3);
    }
    bool open_mp3(const QString& path, int sample_rate, QString& error);
    bool put(const unsigned char* bytes, int count) {
        if (count < 0 || std::fwrite(bytes, 1, std::size_t(count), mp3) != std::size_t(count))
            failed = true;
        return !failed;
    }
};

namespace {
QString system_error() {
    return QCoreApplication::translate("AudioFile", "écriture impossible (%1)")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

AudioFileWriter::AudioFileWriter(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

AudioFileWriter::~AudioFileWriter() = default;

std::unique_ptr<AudioFileWriter> AudioFileWriter::open(const QString& path, AudioFormat format,
                                                       int sample_rate, QString& error) {
    if (!can_write_audio_format(format)) {
        error = QCoreApplication::translate(
                    "AudioFile", "la bibliothèque audio installée ne sait pas écrire le format %1")
                    .arg(audio_format_name(format));
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    if (format == AudioFormat::mp3) {
        if (!handle->open_mp3(path, sample_rate, error))
            return nullptr;
        return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(std::move(handle)));
    }
    const FormatCodes c = codes(format);
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = 2;
    info.format = c.major | c.subtype;
    handle->file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!handle->file) {
        error = QCoreApplication::translate("AudioFile", "écriture impossible (%1)")
                    .arg(QString::fromUtf8(sf_strerror(nullptr)));
        return nullptr;
    }
    // Float input beyond full scale is clipped, not wrapped round.
    sf_command(handle->file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (format == AudioFormat::ogg) {
        // Rehearsal tracks want small files more than the last bit of quality.
        double quality = 0.4;
        sf_command(handle->file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(std::move(handle)));
}

bool AudioFileWriter::Handle::open_mp3(const QString& path, int sample_rate, QString& error) {
    lame = lame_init();
    if (!lame) {
        error = QCoreApplication::translate("AudioFile", "l'encodeur MP3 ne démarre pas");
        return false;
    }
    lame_set_in_samplerate(lame, sample_rate);
    lame_set_num_channels(lame, 2);
    // Variable bit rate, about 125 kbit/s for a piano: LAME's fast setting
    // (7, no noise shaping) at V2 makes files the size of V4 at its usual
    // setting (5) and encodes them a quarter faster, which five tracks at a
    // time need.
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_quality(lame, 2.0f);
    lame_set_quality(lame, 7);
    // Joint stereo weighs every frame twice, as left/right and as mid/side;
    // our mixes, voices panned apart and the reverb wide, take mid/side in
    // fewer than one frame in a hundred, so that second analysis costs a
    // fifth of the encoding for nothing. Plain stereo keeps the left/right
    // frames as they were, and the rare others at the same quality.
    lame_set_mode(lame, STEREO);
    // The first frame is kept for the tag that tells players the exact
    // length; it is written at close.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        error = QCoreApplication::translate("AudioFile", "l'encodeur MP3 refuse ces réglages");
        return false;
    }
    mp3 = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!mp3) {
        error = system_error();
        return false;
    }
    return true;
}

bool AudioFileWriter::write(const std::int16_t* interleaved, std::int64_t frames) {
    Handle& h = *handle_;
    if (h.file)
        return sf_writef_short(h.file, interleaved, frames) == frames;
    std::vector<float>& floats = h.floats;
    floats.resize(std::size_t(frames) * 2);
    for (std::size_t i = 0; i < floats.size(); ++i)
        floats[i] = interleaved[i] / 32768.0f;
    return write(floats.data(), frames);
}

bool AudioFileWriter::write(const float* interleaved, std::int64_t frames) {
    Handle& h = *handle_;
    if (h.file)
        return sf_writef_float(h.file, interleaved, frames) == frames;
    if (!h.lame || h.failed)
        return false;
    // Beyond full scale LAME's output wraps round: clip as the other formats do.
    if (h.floats.data() != interleaved)
        h.floats.assign(interleaved, interleaved + std::size_t(frames) * 2);
    for (float& v : h.floats)
        v = std::clamp(v, -1.0f, 1.0f);
    // LAME's rule for the worst case: 1.25 bytes a sample and 7200 more.
    h.encoded.resize(std::size_t(frames) * 5 / 4 + 7200);
    const int bytes = lame_encode_buffer_interleaved_ieee_float(
        h.lame, h.floats.data(), int(frames), h.encoded.data(), int(h.encoded.size()));
    return h.put(h.encoded.data(), bytes);
}

bool AudioFileWriter::close(QString& error) {
    Handle& h = *handle_;
    if (h.file) {
        const int status = sf_error(h.file);
        const int closed = sf_close(h.file);
        h.file = nullptr;
        if (status != SF_ERR_NO_ERROR || closed != 0) {
            error = QCoreApplication::translate("AudioFile", "écriture impossible (%1)")
                        .arg(QString::fromUtf8(sf_error_number(status)));
            return false;
        }
        return true;
    }
    if (!h.lame)
        return false;
    h.encoded.resize(7200);
    h.put(h.encoded.data(), lame_encode_flush(h.lame, h.encoded.data(), int(h.encoded.size())));
    h.encoded.resize(2880); // the largest MP3 frame
    const std::size_t tag = lame_get_lametag_frame(h.lame, h.encoded.data(), h.encoded.size());
    if (tag > 0 && tag <= h.encoded.size() && std::fseek(h.mp3, 0, SEEK_SET) == 0)
        h.put(h.encoded.data(), int(tag));
    lame_close(h.lame);
    h.lame = nullptr;
    bool written = std::fflush(h.mp3) == 0 && !std::ferror(h.mp3) && !h.failed;
    if (!written)
        error = system_error();
    if (std::fclose(h.mp3) != 0 && written) {
        written = false;
        error = system_error();
    }
    h.mp3 = nullptr;
    return written;
}
