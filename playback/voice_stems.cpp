#include "playback/voice_stems.h"

#include <algorithm>

#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_arrangement.h"

namespace {
// Frames made at a time: a tenth of a second.
constexpr int block_frames = 4410;
// MIDI channel c sounds on output c % 5: the voices (1 to 4) on outputs of
// their own, the clicks (5) on output 0.
constexpr int outputs = 5;
static_assert(click_channel % outputs == 0);

bool is_voice_channel(int channel) {
    return channel >= 1 && channel <= 4;
}

// Sends the performance to both synthesizers: everything to the one with
// the voices aside, the voices alone to the one with the voices centred.
class BothSynthesizers : public Synthesizer {
public:
    BothSynthesizers(Synthesizer& aside, Synthesizer& centred) : aside_(aside), centred_(centred) {}

    int setting(const QString&, const SettingValue&) override { return -1; }
    bool start() override { return false; }
    int sfload(const QString&) override { return -1; }
    int program_select(int, int, int, int) override { return -1; }
    int noteon(int channel, int key, int velocity) override {
        if (is_voice_channel(channel))
            centred_.noteon(channel, key, velocity);
        return aside_.noteon(channel, key, velocity);
    }
    int noteoff(int channel, int key) override {
        if (is_voice_channel(channel))
            centred_.noteoff(channel, key);
        return aside_.noteoff(channel, key);
    }
    int cc(int channel, int controller, int value) override {
        centred_.cc(channel, controller, value);
        return aside_.cc(channel, controller, value);
    }
    void delete_synth() override {}
    bool is_deleted() const override { return false; }

private:
    Synthesizer& aside_;
    Synthesizer& centred_;
};

// FluidSynth's outputs for one stretch: dry left and right per output,
// then the effects of each output.
struct OutputBuffers {
    std::vector<std::vector<float>> buffers =
        std::vector<std::vector<float>>(4 * outputs, std::vector<float>(block_frames));
    std::vector<float*> dry, effects;

    OutputBuffers() {
        for (int i = 0; i < 2 * outputs; ++i) {
            dry.push_back(buffers[i].data());
            effects.push_back(buffers[2 * outputs + i].data());
        }
    }
    void clear(int frames) {
        for (std::vector<float>& b : buffers)
            std::fill_n(b.begin(), frames, 0.0f);
    }
    // Output k's side (0 left, 1 right) with its effects, or without.
    const float* dry_of(int k, int side) const { return buffers[2 * k + side].data(); }
    const float* effects_of(int k, int side) const {
        return buffers[2 * outputs + 2 * k + side].data();
    }
};

std::vector<float> sum(const float* a, const float* b, int frames) {
    std::vector<float> out(frames);
    for (int i = 0; i < frames; ++i)
        out[i] = a[i] + b[i];
    return out;
}
} // namespace

bool render_voice_stems(const PerformancePlan& plan, const PracticeOptions& practice,
                        const QString& bank_path, QString& error,
                        const std::function<bool(std::shared_ptr<const VoiceStems>)>& take) {
    // A voice's reverb and chorus do not depend on its pan: they are made
    // once, with the voices aside, and serve the centred voices as well.
    auto aside = FluidSynthesizer::offline(outputs, true);
    auto centred = FluidSynthesizer::offline(outputs, false);
    const int aside_bank = aside->sfload(bank_path);
    const int centred_bank = centred->sfload(bank_path);
    if (aside_bank < 0 || centred_bank < 0) {
        error = QString("banque de sons illisible : %1").arg(bank_path);
        return false;
    }
    voice_mix(*aside, aside_bank, {}, -1);
    if (practice.count_in)
        click_mix(*aside, aside_bank);
    focused_voices_mix(*centred, centred_bank, {});

    OutputBuffers from_aside, from_centred;
    BothSynthesizers both(*aside, *centred);
    bool failed = false;
    const bool played =
        play_performance(plan, practice, both, FluidSynthesizer::sample_rate, [&](qint64 frames) {
            while (frames > 0) {
                const int n = static_cast<int>(std::min<qint64>(frames, block_frames));
                from_aside.clear(n);
                from_centred.clear(n);
                if (!aside->add_outputs(n, from_aside.dry.data(), from_aside.effects.data()) ||
                    !centred->add_outputs(n, from_centred.dry.data(), nullptr)) {
                    failed = true;
                    return false;
                }
                auto stems = std::make_shared<VoiceStems>();
                stems->frames = n;
                for (int side = 0; side < 2; ++side) {
                    for (int voice = 0; voice < 4; ++voice) {
                        const int k = voice + 1;
                        const float* effects = from_aside.effects_of(k, side);
                        stems->aside[voice][side] = sum(from_aside.dry_of(k, side), effects, n);
                        stems->centred[voice][side] = sum(from_centred.dry_of(k, side), effects, n);
                    }
                    stems->clicks[side] =
                        sum(from_aside.dry_of(0, side), from_aside.effects_of(0, side), n);
                }
                if (!take(std::move(stems)))
                    return false;
                frames -= n;
            }
            return true;
        });
    if (failed)
        error = QString("le rendu a échoué");
    return played;
}

void mix_track(const VoiceStems& stems, int focus_voice, std::vector<float>& out) {
    const int n = stems.frames;
    out.assign(std::size_t(n) * 2, 0.0f);
    for (int side = 0; side < 2; ++side) {
        const auto add = [&](const std::vector<float>& from, float gain) {
            for (int i = 0; i < n; ++i)
                out[2 * i + side] += gain * from[i];
        };
        for (int voice = 0; voice < 4; ++voice) {
            if (focus_voice < 0)
                add(stems.aside[voice][side], 1.0f);
            else if (voice == focus_voice)
                add(stems.centred[voice][side], 1.0f);
            else
                add(stems.aside[voice][side], focus_background_gain);
        }
        add(stems.clicks[side], 1.0f);
    }
}
