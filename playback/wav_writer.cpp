/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples in little-endian
 * order, and writes it in one go.
 */
#include "playback/wav_writer.h"

#include <QFile>
#include <QtEndian>

namespace {
void put_u32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}
void put_u16(QByteArray& bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}
} // namespace

bool write_wav(const QString& path, const std::vector<std::int16_t>& interleaved, int channels,
               int sample_rate) {
    if (channels < 1 || sample_rate < 1)
        return false;
    const quint64 data_size = quint64(interleaved.size()) * 2;
    // The RIFF size field has 32 bits and counts 36 header bytes besides the samples, so data that
    // would make it wrap is refused.
    if (data_size > 0xFFFFFFFFull - 36)
        return false;
    QByteArray bytes;
    bytes.reserve(int(44 + data_size));
    bytes.append("RIFF");
    put_u32(bytes, quint32(36 + data_size));
    bytes.append("WAVEfmt ");
    put_u32(bytes, 16);
    put_u16(bytes, 1); // PCM
    put_u16(bytes, quint16(channels));
    put_u32(bytes, quint32(sample_rate));
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    put_u32(bytes, quint32(sample_rate * channels * 2));
    put_u16(bytes, quint16(channels * 2));
    put_u16(bytes, 16);
    bytes.append("data");
    put_u32(bytes, quint32(data_size));
    for (std::int16_t sample : interleaved)
        put_u16(bytes, quint16(sample));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or a failed flush counts as failure too, though the file's earlier content is
    // already gone by then.
    return file.write(bytes) == bytes.size() && file.flush();
}
