#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// A canonical 16-bit PCM WAV file from interleaved samples. False when the
// file cannot be written.
bool write_wav(const QString& path, const std::vector<std::int16_t>& interleaved, int channels = 2,
               int sample_rate = 44100);
