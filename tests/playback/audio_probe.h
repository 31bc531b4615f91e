#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QFile>

// Small measurements on interleaved stereo 16-bit sound, for the tests.
namespace audio_probe {

// The left channel of frames [first, last).
inline std::vector<int> left(const std::vector<std::int16_t>& stereo, std::size_t first = 0,
                             std::size_t last = SIZE_MAX) {
    std::vector<int> out;
    for (std::size_t f = first; f < last && 2 * f < stereo.size(); ++f)
        out.push_back(stereo[2 * f]);
    return out;
}

inline int peak(const std::vector<int>& mono) {
    int p = 0;
    for (int v : mono)
        p = std::max(p, std::abs(v));
    return p;
}

// Frequency from the rising zero crossings, in Hz. A crossing counts only
// after the signal went below a quarter of its peak, so that dithered
// silence around the note adds none.
inline double frequency(const std::vector<int>& mono, int sample_rate = 44100) {
    const int threshold = peak(mono) / 4;
    int first = -1, last = -1, count = 0;
    bool armed = false;
    for (std::size_t i = 1; i < mono.size(); ++i) {
        if (mono[i] < -threshold)
            armed = true;
        if (armed && mono[i - 1] < 0 && mono[i] >= 0) {
            armed = false;
            if (first < 0)
                first = int(i);
            last = int(i);
            ++count;
        }
    }
    if (count < 2)
        return 0;
    return double(count - 1) * sample_rate / double(last - first);
}

// A WAV file's 16-bit data, or the whole file when it is raw samples.
inline std::vector<std::int16_t> read_s16_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("RIFF")) {
        const int data = bytes.indexOf("data", 12);
        if (data < 0)
            return {};
        bytes = bytes.mid(data + 8);
    }
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

} // namespace audio_probe
