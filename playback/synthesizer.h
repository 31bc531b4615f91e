#pragma once

#include <variant>

#include <QString>

// The software synthesizer as the page, the playback engine and the piano see
// it. The real one stands over FluidSynth; tests use a recording one.
class Synthesizer {
public:
    using SettingValue = std::variant<QString, int, double>;

    virtual ~Synthesizer() = default;

    // Writes one setting, choosing the setter by the value's type.
    virtual int setting(const QString& name, const SettingValue& value) = 0;
    // Creates the drivers. False when the audio output could not be opened;
    // the synthesizer still takes every call then.
    virtual bool start() = 0;
    // The SoundFont id, negative on failure.
    virtual int sfload(const QString& path) = 0;
    virtual int program_select(int channel, int sfid, int bank, int preset) = 0;
    // The name of preset bank:preset of a loaded bank; empty when there is none.
    virtual QString preset_name(int /*sfid*/, int /*bank*/, int /*preset*/) { return {}; }
    // Out-of-range arguments send nothing and report failure (-1).
    virtual int noteon(int channel, int key, int velocity) = 0;
    virtual int noteoff(int channel, int key) = 0;
    virtual int cc(int channel, int controller, int value) = 0;
    // Teardown; no call reaches the synthesizer afterwards.
    virtual void delete_synth() = 0;
    virtual bool is_deleted() const = 0;
};
