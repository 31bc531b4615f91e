#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "playback/synthesizer.h"

// The synthesizer over FluidSynth. The FluidSynth header stays in the .cpp so
// that nothing else in the program depends on it.
//
// KANTILO_AUDIO_DRIVER names another FluidSynth audio driver than the default
// (for instance "file"); KANTILO_AUDIO_FILE is then the file the "file" driver
// writes. Tests use them to listen to what the running program played.
class FluidSynthesizer : public Synthesizer {
public:
    // The settings and the synthesizer, ready for start(); no driver yet.
    FluidSynthesizer();
    // Settings and synthesizer only, never any driver: rendering is pulled
    // with write_s16. For the command line's render and for tests.
    static std::unique_ptr<FluidSynthesizer> offline();
    // The same with `outputs` stereo outputs instead of one: MIDI channel c
    // sounds on output c % outputs, through reverb and chorus units of that
    // output's own, or through none when `effects` is false. Rendering is
    // pulled with add_outputs.
    static std::unique_ptr<FluidSynthesizer> offline(int outputs, bool effects);
    ~FluidSynthesizer() override;

    FluidSynthesizer(const FluidSynthesizer&) = delete;
    FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;

    int setting(const QString& name, const SettingValue& value) override;
    bool start() override;
    int sfload(const QString& path) override;
    int program_select(int channel, int sfid, int bank, int preset) override;
    QString preset_name(int sfid, int bank, int preset) override;
    int noteon(int channel, int key, int velocity) override;
    int noteoff(int channel, int key) override;
    int cc(int channel, int controller, int value) override;
    void delete_synth() override;
    bool is_deleted() const override;

    // Renders `frames` stereo frames at sample_rate and appends them,
    // interleaved left/right, to `out`. False (and nothing appended) once the
    // synthesizer is deleted or while an audio driver pulls the sound itself.
    bool write_s16(int frames, std::vector<std::int16_t>& out);

    // Renders `frames` frames and adds them, as floats at full scale 1, to
    // the buffers: dry[2k] and dry[2k + 1] take the left and right of output
    // k without effects, effects[2k] and effects[2k + 1] its reverb and
    // chorus (`effects` may be null when the synthesizer has none). False
    // once the synthesizer is deleted or while an audio driver pulls the sound.
    bool add_outputs(int frames, float* const* dry, float* const* effects);

    // What the bank gives each sample a note sounds, before the channel's
    // controllers add theirs: its pan (-500 hard left to 500 hard right) and
    // its chorus send (0 to 1000).
    struct SampleSettings {
        float pan = 0;
        float chorus_send = 0;
    };
    // Those of the samples a note of `key` at `velocity` sounds on
    // `channel`'s program. The note is struck on `spare`, a channel nothing
    // else plays, and silenced before anything is rendered.
    std::vector<SampleSettings> note_samples(int channel, int key, int velocity, int spare);
    // Turns the chorus units off: nothing goes through them.
    void turn_chorus_off();

    // True when start() opened an audio output.
    bool has_audio_output() const;

    static constexpr int sample_rate = 44100;

private:
    struct Handles;
    FluidSynthesizer(bool with_drivers, int outputs, bool effects);
    std::unique_ptr<Handles> handles_;
    bool with_drivers_;
    int outputs_;
};
