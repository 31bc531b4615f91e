#include "playback/voice_stems.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <thread>

#include <QCoreApplication>

#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_arrangement.h"
#include "playback/singing_bank.h"
#include "playback/stretch_queue.h"
#include "playback/sung_events.h"

namespace {
// Frames made at a time: a tenth of a second.
constexpr int block_frames = 4410;

// The sung voices play on channels 6 to 9 beside the played ones on 1 to 4.
constexpr int sung_offset = 5;

// MIDI channel c sounds on output c % outputs: each voice (1 to 4), the
// clicks (5) and each sung voice (6 to 9) on an output of their own. Without
// a count-in or singing they need none, and every output costs its effects.
int output_count(bool count_in, bool sings) {
    return sings ? 10 : count_in ? 5 : 4;
}

bool is_voice_channel(int channel) {
    return channel >= 1 && channel <= 4;
}
bool is_sung_channel(int channel) {
    return channel > sung_offset && channel <= sung_offset + 4;
}

// Passes on the notes of some channels only: the synthesizer of the centred
// voices has no instrument on the clicks' channel, and when the voices sing
// it sings them and plays nothing.
class ChannelsOnly : public Synthesizer {
public:
    ChannelsOnly(Synthesizer& synth, bool (*passes)(int)) : synth_(synth), passes_(passes) {}

    int setting(const QString&, const SettingValue&) override { return -1; }
    bool start() override { return false; }
    int sfload(const QString&) override { return -1; }
    int program_select(int channel, int sfid, int bank, int preset) override {
        return passes_(channel) ? synth_.program_select(channel, sfid, bank, preset) : 0;
    }
    int noteon(int channel, int key, int velocity) override {
        return passes_(channel) ? synth_.noteon(channel, key, velocity) : 0;
    }
    int noteoff(int channel, int key) override {
        return passes_(channel) ? synth_.noteoff(channel, key) : 0;
    }
    int cc(int channel, int controller, int value) override {
        return synth_.cc(channel, controller, value);
    }
    void delete_synth() override {}
    bool is_deleted() const override { return false; }

private:
    Synthesizer& synth_;
    bool (*passes_)(int);
};

// The score played on channels 1 to 4 and sung on 6 to 9, in one list so
// both keep one schedule.
std::vector<PlaybackEvent> played_and_sung(const PerformancePlan& plan,
                                           const PracticeOptions& practice,
                                           const SungVoices& singing) {
    const PlaybackTempo tempo{plan.tempo, plan.factor, practice.tempo_percent};
    std::vector<PlaybackEvent> both = plan.events;
    for (PlaybackEvent event : sung_events(plan.events, singing, tempo.beat_ms())) {
        event.channel += sung_offset;
        both.push_back(std::move(event));
    }
    std::stable_sort(both.begin(), both.end(), [](const PlaybackEvent& a, const PlaybackEvent& b) {
        if (a.time != b.time)
            return a.time < b.time;
        return a.priority < b.priority;
    });
    return both;
}

// Volume and pan of the sung voices' channels, as the played ones have them.
void sung_voices_mix(Synthesizer& synth, const VoiceVolumes& volumes, bool centred) {
    for (Voice voice : all_voices) {
        const VoiceTraits& traits = voice_traits(voice);
        const int channel = traits.channel + sung_offset;
        synth.cc(channel, controller_volume, volumes[voice]);
        synth.cc(channel, controller_pan, centred ? pan_centre : traits.pan);
    }
}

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
bool in_stretches(const PerformanceArrangement& arrangement, Synthesizer& synth, int singing_sfid,
                  const std::function<bool(int frames)>& make) {
    auto render = [&](qint64 frames) {
        while (frames > 0) {
            const int n = static_cast<int>(std::min<qint64>(frames, block_frames));
            if (!make(n))
                return false;
            frames -= n;
        }
        return true;
    };
    return play_arrangement(arrangement, synth, FluidSynthesizer::sample_rate, render,
                            singing_sfid);
}

// FluidSynth's pan law: the gain of one side (0 left, 1 right) of a sample
// at `pan` (-500 hard left to 500 hard right), a quarter sine in 1001 steps.
float side_gain(double pan, int side) {
    const double towards = side == 0 ? -pan : pan;
    if (towards <= -500)
        return 0;
    if (towards >= 500)
        return 1;
    return float(std::sin((int(towards) + 500) * (M_PI / 2 / 1001)));
}

// How far the pan controller moves every sample of its channel: the
// synthesizer's default modulator, none at 64, 500 a full turn.
double controller_pan_offset(int value) {
    return (value / 64.0 - 1) * 500;
}

// A voice where it stands, made from the voice centred: side s aside is
// gain[s][0] times the centred left plus gain[s][1] times its right.
using Repan = std::array<std::array<float, 2>, 2>;

// The re-panning to the pan controller value `controller` of a voice whose
// notes sound the samples at the bank's `pans`. The synthesizer pans each
// sample on its own, so it is exact only when the samples are alike: all at
// one pan short of the sides, or each hard left or hard right (a stereo
// pair, centred left and right apart). Nothing otherwise.
std::optional<Repan> repan(const std::vector<float>& pans, int controller) {
    const double offset = controller_pan_offset(controller);
    const bool pairs =
        std::all_of(pans.begin(), pans.end(), [](float pan) { return pan == -500 || pan == 500; });
    if (pairs)
        return Repan{{{side_gain(offset - 500, 0), side_gain(offset + 500, 0)},
                      {side_gain(offset - 500, 1), side_gain(offset + 500, 1)}}};
    const float pan = pans.front();
    if (pan <= -500 || pan >= 500 ||
        std::any_of(pans.begin(), pans.end(), [&](float other) { return other != pan; }))
        return std::nullopt;
    return Repan{{{side_gain(pan + offset, 0) / side_gain(pan, 0), 0},
                  {0, side_gain(pan + offset, 1) / side_gain(pan, 1)}}};
}

// A channel no note of a performance plays, where the bank is asked which
// samples a note sounds.
constexpr int probe_channel = 15;

// What the bank's samples allow for the notes the arrangement strikes, asked
// of a synthesizer that has the voices' programs: per voice, its re-panning
// (nothing when one voice has none), and whether any sample sends to the
// chorus (the pieces never set the chorus controller).
struct BankCheck {
    std::optional<std::array<Repan, 4>> repans;
    bool chorus = false;
};

BankCheck check_bank(FluidSynthesizer& synth, const PerformanceArrangement& arrangement) {
    BankCheck check;
    std::array<std::vector<float>, 4> pans;
    std::set<std::array<int, 3>> asked;
    for (const PlaybackEvent& event : arrangement.events)
        if (event.is_on() && asked.insert({event.channel, event.pitch, event.velocity}).second)
            for (const FluidSynthesizer::SampleSettings& sample :
                 synth.note_samples(event.channel, event.pitch, event.velocity, probe_channel)) {
                check.chorus = check.chorus || sample.chorus_send > 0;
                if (is_voice_channel(event.channel))
                    pans[event.channel - 1].push_back(sample.pan);
            }
    std::array<Repan, 4> repans{};
    for (Voice voice : all_voices) {
        const int index = voice_index(voice);
        if (pans[index].empty()) // a silent voice
            continue;
        const std::optional<Repan> found = repan(pans[index], voice_traits(voice).pan);
        if (!found)
            return check;
        repans[index] = *found;
    }
    check.repans = repans;
    return check;
}

// The voices synthesised once, centred, each with its effects apart, and
// re-panned to where they stand: one synthesizer plays every note, as Play's
// does (a voice's sound depends a little on what its synthesizer played
// before). Nothing, before anything is taken, when the bank's samples cannot
// be re-panned.
std::optional<bool>
render_once(const PerformancePlan& plan, const PracticeOptions& practice,
            const VoiceVolumes& volumes, const QString& bank_path, QString& error,
            const std::function<bool(std::shared_ptr<const VoiceStems>)>& take) {
    const int outputs = output_count(practice.count_in, false);
    auto synth = FluidSynthesizer::offline(outputs, true);
    const int sfid = synth->sfload(bank_path);
    if (sfid < 0) {
        error = QCoreApplication::translate("AudioFile", "banque de sons illisible : %1")
                    .arg(bank_path);
        return false;
    }
    focused_voices_mix(*synth, sfid, volumes);
    if (practice.count_in)
        click_mix(*synth, sfid);
    const PerformanceArrangement arrangement = practice_arrangement(plan, practice);
    const BankCheck check = check_bank(*synth, arrangement);
    if (!check.repans)
        return std::nullopt;
    const std::array<Repan, 4>& repans = *check.repans;
    // A chorus nothing is sent to adds nothing but its cost.
    if (!check.chorus)
        synth->turn_chorus_off();

    bool failed = false;
    const bool played = in_stretches(arrangement, *synth, -1, [&](int frames) {
        auto stems = std::make_shared<VoiceStems>();
        stems->frames = frames;
        std::array<Stereo, 4> effects;
        for (int voice = 0; voice < 4; ++voice) {
            stems->centred[voice] = silence(frames);
            effects[voice] = silence(frames);
        }
        if (practice.count_in)
            stems->clicks = silence(frames);
        // The clicks' effects go with their sound.
        const auto dry = output_pointers(outputs, [&](int channel) -> Stereo* {
            if (is_voice_channel(channel))
                return &stems->centred[channel - 1];
            return channel == click_channel && practice.count_in ? &stems->clicks : nullptr;
        });
        const auto fx = output_pointers(outputs, [&](int channel) -> Stereo* {
            if (is_voice_channel(channel))
                return &effects[channel - 1];
            return channel == click_channel && practice.count_in ? &stems->clicks : nullptr;
        });
        if (!synth->add_outputs(frames, dry.data(), fx.data())) {
            failed = true;
            return false;
        }
        for (int voice = 0; voice < 4; ++voice) {
            Stereo& centred = stems->centred[voice];
            Stereo& aside = stems->aside[voice];
            aside = silence(frames);
            const Repan& to = repans[voice];
            for (int side = 0; side < 2; ++side) {
                const float* fx_side = effects[voice][side].data();
                float* out = aside[side].data();
                for (int i = 0; i < frames; ++i)
                    out[i] = to[side][0] * centred[0][i] + to[side][1] * centred[1][i] + fx_side[i];
            }
            for (int side = 0; side < 2; ++side) {
                const float* fx_side = effects[voice][side].data();
                float* out = centred[side].data();
                for (int i = 0; i < frames; ++i)
                    out[i] += fx_side[i];
            }
        }
        return take(std::move(stems));
    });
    if (failed)
        error = QCoreApplication::translate("AudioFile", "le rendu a échoué");
    return played && !failed;
}

// The voices aside, with every voice's effects, and the voices centred,
// without, from two synthesizers on two threads: for the singing voices and
// for banks whose samples cannot be re-panned.
bool render_twice(const PerformancePlan& plan, const PracticeOptions& practice,
                  const VoiceVolumes& volumes, const QString& bank_path, QString& error,
                  const std::function<bool(std::shared_ptr<const VoiceStems>)>& take,
                  const QString& singing_bank_path) {
    const bool sings = !singing_bank_path.isEmpty();
    const int outputs = output_count(practice.count_in, sings);
    auto aside = FluidSynthesizer::offline(outputs, true);
    auto centred = FluidSynthesizer::offline(outputs, false);
    const int aside_bank = aside->sfload(bank_path);
    const int centred_bank = centred->sfload(bank_path);
    if (aside_bank < 0 || centred_bank < 0) {
        error = QCoreApplication::translate("AudioFile", "banque de sons illisible : %1")
                    .arg(bank_path);
        return false;
    }
    voice_mix(*aside, aside_bank, volumes, -1);
    if (practice.count_in)
        click_mix(*aside, aside_bank);
    // A voice's volume is the same aside and centred, and so are its effects.
    focused_voices_mix(*centred, centred_bank, volumes);

    int aside_singing = -1, centred_singing = -1;
    PerformanceArrangement arrangement;
    if (sings) {
        const std::optional<SingingBank> bank =
            load_singing_bank(*aside, singing_bank_path, aside_singing, error);
        if (!bank || !load_singing_bank(*centred, singing_bank_path, centred_singing, error))
            return false;
        sung_voices_mix(*aside, volumes, false);
        sung_voices_mix(*centred, volumes, true);
        const SungVoices singing{*bank, {true, true, true, true}, plan.key_marks};
        const std::vector<PlaybackEvent> both = played_and_sung(plan, practice, singing);
        arrangement =
            arrange_performance(both, 0, plan.measure_beats,
                                PlaybackTempo{plan.tempo, plan.factor, practice.tempo_percent},
                                practice.count_in, std::nullopt);
    } else {
        arrangement = practice_arrangement(plan, practice);
    }
    // The centred synthesizer sings the voices when they sing, else plays them.
    const auto centred_channel = sings ? is_sung_channel : is_voice_channel;
    const auto centred_voice = [&](int channel) {
        return sings ? channel - 1 - sung_offset : channel - 1;
    };
    // The centred voices go to the thread of the others, a few stretches ahead at most.
    StretchQueue<CentredVoices> handoff(1, 4);
    bool centred_failed = false;
    std::thread centred_thread([&] {
        ChannelsOnly voices(*centred, centred_channel);
        in_stretches(arrangement, voices, centred_singing, [&](int frames) {
            auto stretch = std::make_shared<CentredVoices>();
            stretch->frames = frames;
            for (Stereo& voice : stretch->voices)
                voice = silence(frames);
            const std::vector<float*> dry = output_pointers(outputs, [&](int channel) {
                return centred_channel(channel) ? &stretch->voices[centred_voice(channel)]
                                                : nullptr;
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
    const bool played = in_stretches(arrangement, *aside, aside_singing, [&](int frames) {
        auto stems = std::make_shared<VoiceStems>();
        stems->frames = frames;
        std::array<Stereo, 4> effects, sung_effects;
        for (int voice = 0; voice < 4; ++voice) {
            stems->aside[voice] = silence(frames);
            effects[voice] = silence(frames);
            if (sings) {
                stems->sung_aside[voice] = silence(frames);
                sung_effects[voice] = silence(frames);
            }
        }
        if (practice.count_in)
            stems->clicks = silence(frames);
        // The clicks' effects go with their sound.
        const auto dry = output_pointers(outputs, [&](int channel) -> Stereo* {
            if (is_voice_channel(channel))
                return &stems->aside[channel - 1];
            if (is_sung_channel(channel))
                return &stems->sung_aside[channel - 1 - sung_offset];
            return channel == click_channel && practice.count_in ? &stems->clicks : nullptr;
        });
        const auto fx = output_pointers(outputs, [&](int channel) -> Stereo* {
            if (is_voice_channel(channel))
                return &effects[channel - 1];
            if (is_sung_channel(channel))
                return &sung_effects[channel - 1 - sung_offset];
            return channel == click_channel && practice.count_in ? &stems->clicks : nullptr;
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
                for (int i = 0; i < frames; ++i)
                    to_aside[i] += voice_effects[i];
                // The centred voice takes the effects of what it sounds: the
                // sung voice's when it sings.
                const std::vector<float>& centred_effects =
                    sings ? sung_effects[voice][side] : voice_effects;
                float* to_centred = stems->centred[voice][side].data();
                for (int i = 0; i < frames; ++i)
                    to_centred[i] += centred_effects[i];
                if (sings) {
                    float* to_sung = stems->sung_aside[voice][side].data();
                    for (int i = 0; i < frames; ++i)
                        to_sung[i] += centred_effects[i];
                }
            }
        }
        return take(std::move(stems));
    });
    handoff.stop();
    centred_thread.join();
    if (failed || centred_failed)
        error = QCoreApplication::translate("AudioFile", "le rendu a échoué");
    return played && !failed && !centred_failed;
}
} // namespace

bool render_voice_stems(const PerformancePlan& plan, const PracticeOptions& practice,
                        const VoiceVolumes& volumes, const QString& bank_path, QString& error,
                        const std::function<bool(std::shared_ptr<const VoiceStems>)>& take,
                        const QString& singing_bank_path) {
    if (singing_bank_path.isEmpty())
        if (const std::optional<bool> done =
                render_once(plan, practice, volumes, bank_path, error, take))
            return *done;
    return render_twice(plan, practice, volumes, bank_path, error, take, singing_bank_path);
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
            else if (focus_voice < 0)
                add((stems.sung() ? stems.sung_aside : stems.aside)[voice][side], 1.0f);
            else
                add(stems.aside[voice][side], focus_background_gain);
        }
        if (!stems.clicks[side].empty())
            add(stems.clicks[side], 1.0f);
    }
}
