#pragma once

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

// The amplitude of `hz` in frames [first, last) of interleaved stereo, both
// channels together (Goertzel on each, the mean of their powers): a sine of
// amplitude A on both channels gives A.
inline double level(const std::vector<std::int16_t>& stereo, double hz, std::size_t first,
                    std::size_t last, int rate = 44100) {
    const double w = 2 * M_PI * hz / rate;
    const double coefficient = 2 * std::cos(w);
    double power = 0;
    for (int channel = 0; channel < 2; ++channel) {
        double s1 = 0, s2 = 0;
        for (std::size_t f = first; f < last && 2 * f + 1 < stereo.size(); ++f) {
            const double s = stereo[2 * f + channel] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        power += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return 2 * std::sqrt(power / 2) / double(last - first);
}

inline double midi_hz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

} // namespace audio_file_probe
