// Describes a rendered file as "time_ms peak frequency_hz" for each 50 ms
// stretch, for the end-to-end scripts.
#include <cstdio>

#include <QCoreApplication>

#include "playback/audio_probe.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_probe FILE\n");
        return 2;
    }
    const std::vector<std::int16_t> stereo = audio_probe::read_s16_file(argv[1]);
    const std::vector<int> mono = audio_probe::left(stereo);
    constexpr int rate = 44100;
    constexpr std::size_t window = rate / 20;
    for (std::size_t i = 0; i + window <= mono.size(); i += window) {
        const std::vector<int> part(mono.begin() + i, mono.begin() + i + window);
        std::printf("%.1f %d %.1f\n", 1000.0 * i / rate, audio_probe::peak(part),
                    audio_probe::frequency(part, rate));
    }
    return 0;
}
