#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

// A short mono sound as an MP3 stream in memory, at a constant bit rate of
// `kbps`: the one compressed format every browser's audio decoder reads.
// Samples are floats at full scale 1; beyond it they are clipped. The stream
// carries no gapless tag, so a decoder may put its own delay in front of the
// sound. Nothing, and the reason in `error`, when the encoder fails.
std::optional<QByteArray> encode_mono_mp3(const std::vector<float>& samples, int sample_rate,
                                          int kbps, QString& error);
