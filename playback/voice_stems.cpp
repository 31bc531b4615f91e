#include "playback/voice_stems.h"

#include <algorithm>
#include <thread>

#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_arrangement.h"
#include "playback/stretch_queue.h"

namespace {
// Frames made at a time: a tenth of a second.
constexpr int block_frames = 4410;

// MIDI channel c sounds on output c % outputs: each voice (1 to 4) and the
// clicks (5) on an output of their own. Without a count-in the clicks need
// none, and every output costs its effects.
int output_count(bool count_in) {
    return count_in ? 5 : 4;
}

bool is_voice_channel(int channel) {
    return channel >= 1 && channel <= 4;
}

// Passes the voices' notes on and nothing else: the synthesizer of the
// centred voices has no instrument on the clicks' channel.
class VoicesOnly : public Synthesizer {
public:
    explicit VoicesOnly(Synthesizer& synth) : synth_(synth) {}

    int setting(const QString&, const SettingValue&) override { return -1; }
    bool start() override { return false; }
    int sfload(const QString&) override { return -1; }
    int program_select(int, int, int, int) override { return -1; }
    int noteon(int channel, int key, int velocity) override {
        return is_voice_channel(channel) ? synth_.noteon(channel, key, velocity) : 0;
    }
    int noteoff(int channel, int key) override {
        return is_voice_channel(channel) ? synth_.noteoff(channel, key) : 0;
    }
    int cc(int channel, int controller, int value) override {
        return synth_.cc(channel, controller, value);
    }
    void delete_synth() override {}
    bool is_deleted() const override { return false; }

private:
    Synthesizer& synth_;
};

using Stereo = std::array<std::vector<float>, 2>;

// Where FluidSynth puts each output of one stretch: the output of MIDI
// channel c is c % outputs; `sound(c)` is where channel c's sound goes.
std::vector<float*> output_pointers(int outputs, const std::function<Stereo*(int)>& sound) {
    std::vector<float*> pointers(2 * outputs, nullptr);
    for (int channel = 1; channel <= outputs; ++channel)
        if (Stereo* stereo = sound(channel))
            for (int side = 0; side < 2; ++side)
                pointers[2 * (channel % outputs) + side] = (*stereo)[side].data();
    return pointers;
}

Stereo silence(int frames) {
    return {std::vector<float>(frames), std::vector<float>(frames)};
}

// The centred voices of one stretch, made on their own thread.
struct CentredVoices {
    int frames = 0;
    std::array<Stereo, 4> voices;
};

// Calls `make` for each stretch of the performance, at most block_frames long.
bool in_stretches(const PerformanceArrangement& arrangement, Synthesizer& synth,
                  const std::function<bool(int frames)>& make) {
    return play_arrangement(arrangement, synth, FluidSynthesizer::sample_rate, [&](qint64 frames) {
        while (frames > 0) {
            const int n = static_cast<int>(std::min<qint64>(frames, block_frames));
            if (!make(n))
                return false;
            frames -= n;
        }
        return true;
    });
}
} // namespace

bool render_voice_stems(const PerformancePlan& plan, const PracticeOptions& practice,
                        const QMap<QString, int>& volumes, const QString& bank_path, QString& error,
                        const std::function<bool(std::shared_ptr<const VoiceStems>)>& take) {
    // The voices aside, with every voice's effects, and the voices centred,
    // without: the two synthesizers play on two threads.
    const int outputs = output_count(practice.count_in);
    auto aside = FluidSynthesizer::offline(outputs, true);
    auto centred = FluidSynthesizer::offline(outputs, false);
    const int aside_bank = aside->sfload(bank_path);
    const int centred_bank = centred->sfload(bank_path);
    if (aside_bank < 0 || centred_bank < 0) {
        error = QString("banque de sons illisible : %1").arg(bank_path);
        return false;
    }
    voice_mix(*aside, aside_bank, volumes, -1);
    if (practice.count_in)
        click_mix(*aside, aside_bank);
    // A voice's volume is the same aside and centred, and so are its effects.
    focused_voices_mix(*centred, centred_bank, volumes);

    const PerformanceArrangement arrangement = practice_arrangement(plan, practice);
    // The centred voices go to the thread of the others, a few stretches ahead at most.
    StretchQueue<CentredVoices> handoff(1, 4);
    bool centred_failed = false;
    std::thread centred_thread([&] {
        VoicesOnly voices(*centred);
        in_stretches(arrangement, voices, [&](int frames) {
            auto stretch = std::make_shared<CentredVoices>();
            stretch->frames = frames;
            for (Stereo& voice : stretch->voices)
                voice = silence(frames);
            const std::vector<float*> dry = output_pointers(outputs, [&](int channel) {
                return is_voice_channel(channel) ? &stretch->voices[channel - 1] : nullptr;
            });
            if (!centred->add_outputs(frames, dry.data(), nullptr)) {
                centred_failed = true;
                return false;
            }
            return handoff.push(std::move(stretch));
        });
        handoff.close();
    });

    bool failed = false;
    const bool played = in_stretches(arrangement, *aside, [&](int frames) {
        auto stems = std::make_shared<VoiceStems>();
        stems->frames = frames;
        std::array<Stereo, 4> effects;
        for (int voice = 0; voice < 4; ++voice) {
            stems->aside[voice] = silence(frames);
            effects[voice] = silence(frames);
        }
        if (practice.count_in)
            stems->clicks = silence(frames);
        // The clicks' effects go with their sound.
        const auto dry = output_pointers(outputs, [&](int channel) {
            return is_voice_channel(channel) ? &stems->aside[channel - 1] : &stems->clicks;
        });
        const auto fx = output_pointers(outputs, [&](int channel) {
            return is_voice_channel(channel) ? &effects[channel - 1] : &stems->clicks;
        });
        if (!aside->add_outputs(frames, dry.data(), fx.data())) {
            failed = true;
            return false;
        }
        const std::shared_ptr<CentredVoices> centred_voices = handoff.next(0);
        if (!centred_voices || centred_voices->frames != frames) {
            failed = true;
            return false;
        }
        for (int voice = 0; voice < 4; ++voice) {
            stems->centred[voice] = std::move(centred_voices->voices[voice]);
            for (int side = 0; side < 2; ++side) {
                const std::vector<float>& voice_effects = effects[voice][side];
                float* to_aside = stems->aside[voice][side].data();
                float* to_centred = stems->centred[voice][side].data();
                for (int i = 0; i < frames; ++i) {
                    to_aside[i] += voice_effects[i];
                    to_centred[i] += voice_effects[i];
                }
            }
        }
        return take(std::move(stems));
    });
    handoff.stop();
    centred_thread.join();
    if (failed || centred_failed)
        error = QString("le rendu a échoué");
    return played && !failed && !centred_failed;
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
            if (voice == focus_voice)
                add(stems.centred[voice][side], 1.0f);
            else
                add(stems.aside[voice][side], focus_voice < 0 ? 1.0f : focus_background_gain);
        }
        if (!stems.clicks[side].empty())
            add(stems.clicks[side], 1.0f);
    }
}
