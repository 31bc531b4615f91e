#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QFile>
#include <QString>

#include <sndfile.h>

// Reading back what the program wrote, through the same library, and
// measuring how loud one frequency is in it.
namespace audio_file_probe {

struct Sound {
    std::vector<std::int16_t> samples; // interleaved stereo
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    int major_format = 0; // SF_FORMAT_WAV, SF_FORMAT_OGG...
};

inline Sound read(const QString& path) {
    Sound sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.major_format = info.format & SF_FORMAT_TYPEMASK;
    std::vector<std::int16_t> block(4096 * std::size_t(info.channels));
    sf_count_t got;
    while ((got = sf_readf_short(file, block.data(), 4096)) > 0) {
        sound.samples.insert(sound.samples.end(), block.begin(),
                             block.begin() + got * info.channels);
        sound.frames += got;
    }
    sf_close(file);
    return sound;
}

// The amplitude of `hz` in frames [first, last) of one side (0 left, 1
// right) of interleaved stereo, by Goertzel: a sine of amplitude A gives A.
inline double side_level(const std::vector<std::int16_t>& stereo, int side, double hz,
                         std::size_t first, std::size_t last, int rate = 44100) {
    const double w = 2 * M_PI * hz / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t f = first; f < last && 2 * f + 1 < stereo.size(); ++f) {
        const double s = stereo[2 * f + side] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(last - first);
}

// The same for both sides together (the root of the mean of their powers).
inline double level(const std::vector<std::int16_t>& stereo, double hz, std::size_t first,
                    std::size_t last, int rate = 44100) {
    const double left = side_level(stereo, 0, hz, first, last, rate);
    const double right = side_level(stereo, 1, hz, first, last, rate);
    return std::sqrt((left * left + right * right) / 2);
}

inline double midi_hz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

} // namespace audio_file_probe
