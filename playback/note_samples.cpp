#include "playback/note_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>

#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"

namespace {
constexpr int rate = FluidSynthesizer::sample_rate;
constexpr int block_frames = 4096;
// The repeated end of a held note, and the crossfade that joins its end to
// its start.
constexpr double loop_seconds = 0.45;
constexpr double crossfade_seconds = 0.1;
constexpr double level_window_seconds = 0.05;
constexpr int all_sound_off = 120;

double rms(const std::vector<float>& sound, int from, int frames) {
    from = std::clamp(from, 0, int(sound.size()));
    const int to = std::min(int(sound.size()), from + frames);
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += double(sound[i]) * sound[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

// Flattens the level from fade_start to the end, so that the jump back to
// loop_start is no step in loudness, measures how fast the note faded before,
// and crossfades the end into the frames before loop_start so the waveform
// joins.
void make_loopable(NoteSample& sample) {
    std::vector<float>& s = sample.sound;
    const int end = int(s.size());
    const int fade = int(crossfade_seconds * rate);
    const int window = int(level_window_seconds * rate);
    sample.loop_end = end;
    sample.loop_start = std::max(fade + window, end - int(loop_seconds * rate));
    sample.fade_start = sample.loop_start - fade;
    if (sample.loop_end - sample.loop_start <= fade)
        return;
    const double first = rms(s, sample.fade_start, window);
    const double last = rms(s, end - window, window);
    if (first > 1e-6 && last > 1e-6) {
        const double target = first / last;
        for (int i = sample.fade_start; i < end; ++i) {
            const double t = double(i - sample.fade_start) / (end - sample.fade_start);
            s[i] = float(s[i] * (1.0 + (target - 1.0) * t));
        }
        const int early = std::min(int(0.4 * rate), sample.fade_start - window);
        const double before = rms(s, early, window);
        const double seconds = double(sample.fade_start - early) / rate;
        if (before > 1e-6 && seconds > 0)
            sample.decay_db_per_second =
                std::clamp(20.0 * std::log10(before / first) / seconds, 0.0, 40.0);
        if (sample.decay_db_per_second < 0.5)
            sample.decay_db_per_second = 0;
    }
    // A linear crossfade of the loop's last frames into those before its
    // start: a held tone is nearly periodic, and an equal-power fade would
    // swell it by up to 3 dB at every turn.
    for (int i = 0; i < fade; ++i) {
        const double w = double(i) / fade;
        const int tail = end - fade + i;
        const int lead = sample.loop_start - fade + i;
        s[tail] = float(s[tail] * (1.0 - w) + s[lead] * w);
    }
}
} // namespace

std::vector<int> sample_pitches(int lowest, int highest) {
    std::vector<int> pitches;
    for (int pitch = lowest + 1; pitch - 1 <= highest; pitch += 3)
        pitches.push_back(std::clamp(pitch, 0, 127));
    return pitches;
}

int nearest_sample_pitch(const std::vector<int>& pitches, int pitch) {
    int best = pitches.empty() ? pitch : pitches.front();
    for (int candidate : pitches)
        if (std::abs(candidate - pitch) < std::abs(best - pitch))
            best = candidate;
    return best;
}

std::optional<std::vector<NoteSample>>
record_note_samples(const QString& bank_path, const std::vector<NoteSampleRequest>& requests,
                    QString& error) {
    auto synth = FluidSynthesizer::offline(1, false);
    const int sfid = synth->sfload(bank_path);
    if (sfid < 0) {
        error = QCoreApplication::translate("AudioFile", "banque de sons illisible : %1")
                    .arg(bank_path);
        return std::nullopt;
    }
    synth->cc(0, controller_volume, 127);
    synth->cc(0, controller_pan, pan_centre);
    // A centred channel sounds on each side at the pan law's centre gain.
    const float centre = float(1.0 / std::sqrt(2.0));
    std::vector<float> left(block_frames), right(block_frames);
    const auto render = [&](int frames, std::vector<float>* out) {
        while (frames > 0) {
            const int chunk = std::min(frames, block_frames);
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            float* dry[2] = {left.data(), right.data()};
            if (!synth->add_outputs(chunk, dry, nullptr))
                return false;
            if (out)
                for (int i = 0; i < chunk; ++i)
                    out->push_back((left[i] + right[i]) / (2 * centre));
            frames -= chunk;
        }
        return true;
    };

    std::vector<NoteSample> samples;
    for (const NoteSampleRequest& request : requests) {
        NoteSample sample;
        sample.pitch = request.pitch;
        sample.velocity = request.velocity;
        const int frames = std::max(1, int(request.seconds * rate));
        sample.sound.reserve(frames);
        if (synth->program_select(0, sfid, 0, request.preset) != 0) {
            error =
                QCoreApplication::translate("AudioFile", "préréglage %1 absent de la banque : %2")
                    .arg(request.preset)
                    .arg(bank_path);
            return std::nullopt;
        }
        synth->noteon(0, request.pitch, request.velocity);
        const bool rendered = render(frames, &sample.sound);
        // Silence before the next note, so that none hears the last one's tail.
        synth->cc(0, all_sound_off, 0);
        if (!rendered || !render(block_frames, nullptr)) {
            error = QCoreApplication::translate("AudioFile", "le rendu a échoué");
            return std::nullopt;
        }
        if (request.loop)
            make_loopable(sample);
        else
            sample.loop_start = sample.loop_end = sample.fade_start = int(sample.sound.size());
        samples.push_back(std::move(sample));
    }
    return samples;
}
