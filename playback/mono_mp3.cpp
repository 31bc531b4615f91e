// Beside audio_file_writer.cpp, the only file that talks to LAME: it encodes
// into memory, where the writer streams into a file.
#include <QCoreApplication>

#include "playback/mono_mp3.h"

#include <algorithm>
#include <memory>

#include <lame.h>

namespace {
// Lets a unique_ptr close the encoder on each way out, the failures included.
struct LameCloser {
    void operator()(lame_global_flags* lame) const { lame_close(lame); }
};
} // namespace

// Encodes the whole signal in one call and then flushes, at a constant bit rate. On failure the
// result is empty and `error` holds a translated message; on success `error` is not touched.
std::optional<QByteArray> encode_mono_mp3(const std::vector<float>& samples, int sample_rate,
                                          int kbps, QString& error) {
    const std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        error = QCoreApplication::translate("AudioFile", "l'encodeur MP3 ne démarre pas");
        return std::nullopt;
    }
    lame_set_in_samplerate(lame.get(), sample_rate);
    // Set equal to the input rate so that LAME does not choose a lower one to suit the bit rate
    // and resample.
    lame_set_out_samplerate(lame.get(), sample_rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 5);
    // Leaves out the information frame at the head, which would have to be filled in after
    // encoding.
    lame_set_bWriteVbrTag(lame.get(), 0);
    // Checks and applies the settings above, so it has to come after them and before any encoding.
    if (lame_init_params(lame.get()) < 0) {
        error = QCoreApplication::translate("AudioFile", "l'encodeur MP3 refuse ces réglages");
        return std::nullopt;
    }
    std::vector<float> clipped(samples.size());
    // The encoder's full scale is 1, so a peak of 1.3 is held at 1.0.
    std::transform(samples.begin(), samples.end(), clipped.begin(),
                   [](float v) { return std::clamp(v, -1.0f, 1.0f); });
    // LAME's rule for the worst case: 1.25 bytes a sample and 7200 more.
    std::vector<unsigned char> out(clipped.size() * 5 / 4 + 7200);
    const int frames = static_cast<int>(clipped.size());
    const int written =
        lame_encode_buffer_ieee_float(lame.get(), clipped.data(), clipped.data(), frames,
                                      out.data(), static_cast<int>(out.size()));
    if (written < 0) {
        error = QCoreApplication::translate("AudioFile", "l'encodage MP3 a échoué");
        return std::nullopt;
    }
    // LAME holds back samples until a frame is full. The flush writes these last frames right
    // behind the others, and without it the end of the sound would be missing.
    const int flushed =
        lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) {
        error = QCoreApplication::translate("AudioFile", "l'encodage MP3 a échoué");
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()), written + flushed);
}
