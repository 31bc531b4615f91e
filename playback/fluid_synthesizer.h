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
    ~FluidSynthesizer() override;

    FluidSynthesizer(const FluidSynthesizer&) = delete;
    FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;

    int setting(const QString& name, const SettingValue& value) override;
    bool start() override;
    int sfload(const QString& path) override;
    int program_select(int channel, int sfid, int bank, int preset) override;
    int noteon(int channel, int key, int velocity) override;
    int noteoff(int channel, int key) override;
    int cc(int channel, int controller, int value) override;
    void delete_synth() override;
    bool is_deleted() const override;

    // Renders `frames` stereo frames at sample_rate and appends them,
    // interleaved left/right, to `out`. False (and nothing appended) once the
    // synthesizer is deleted or while an audio driver pulls the sound itself.
    bool write_s16(int frames, std::vector<std::int16_t>& out);

    // True when start() opened an audio output.
    bool has_audio_output() const;

    static constexpr int sample_rate = 44100;

private:
    struct Handles;
    explicit FluidSynthesizer(bool with_drivers);
    std::unique_ptr<Handles> handles_;
    bool with_drivers_;
};
