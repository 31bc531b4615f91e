// The only file of the program that talks to FluidSynth directly.
#include "playback/fluid_synthesizer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include <QByteArray>

#include <fluidsynth.h>

namespace {

// The deleting function is a template argument, so a FluidPtr stores no function pointer and
// cannot be paired with the wrong one at run time. Whatever the function returns is dropped.
template <auto deleter> struct FluidDelete {
    template <typename T> void operator()(T* handle) const {
        if (handle)
            deleter(handle);
    }
};

template <typename T, auto deleter> using FluidPtr = std::unique_ptr<T, FluidDelete<deleter>>;

void log_to_stderr(int level, const char* message, void*) {
    static const char* const names[] = {"panic", "error", "warning", "info", "debug"};
    // A level outside the table is printed as "log" instead of being read past the end of the
    // array.
    const char* name = level >= 0 && level <= FLUID_DBG ? names[level] : "log";
    std::fprintf(stderr, "fluidsynth %s: %s\n", name, message ? message : "");
}

// FluidSynth's log is process-wide; route it once.
void route_fluid_log() {
    // Several synthesizers may be built in one process, possibly from different threads; the flag
    // lets only the first set the log functions.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO})
            fluid_set_log_function(level, log_to_stderr, nullptr);
        // A null function makes FluidSynth drop its debug messages.
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

} // namespace

// Declared in creation order, so that the members die in the reverse one: the
// MIDI input driver, the command handler and the router first, then the audio
// driver, the synthesizer and last the settings they all read.
struct FluidSynthesizer::Handles {
    FluidPtr<fluid_settings_t, delete_fluid_settings> settings;
    FluidPtr<fluid_synth_t, delete_fluid_synth> synth;
    FluidPtr<fluid_audio_driver_t, delete_fluid_audio_driver> audio_driver;
    FluidPtr<fluid_midi_router_t, delete_fluid_midi_router> router;
    FluidPtr<fluid_cmd_handler_t, delete_fluid_cmd_handler> cmd_handler;
    FluidPtr<fluid_midi_driver_t, delete_fluid_midi_driver> midi_driver;
    // Set by the first start() that makes drivers, and left set even if no audio device opened, so
    // a later call does not try again.
    bool started = false;
    // Set by tear_down(). From then on the handles are null, so the methods that pass them to
    // FluidSynth test this first.
    bool deleted = false;

    // Frees everything while the FluidSynthesizer itself lives on. The order matters: the MIDI
    // driver calls into the router, the router into the synthesizer, and the audio driver pulls
    // sound from the synthesizer on its own thread, so each user goes before what it uses.
    void tear_down() {
        midi_driver.reset();
        cmd_handler.reset();
        router.reset();
        audio_driver.reset();
        synth.reset();
        settings.reset();
        deleted = true;
    }
};

FluidSynthesizer::FluidSynthesizer() : FluidSynthesizer(true, 1, true) {}

std::unique_ptr<FluidSynthesizer> FluidSynthesizer::offline() {
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<FluidSynthesizer>(new FluidSynthesizer(false, 1, true));
}

std::unique_ptr<FluidSynthesizer> FluidSynthesizer::offline(int outputs, bool effects) {
    return std::unique_ptr<FluidSynthesizer>(
        new FluidSynthesizer(false, std::max(outputs, 1), effects));
}

// Everything that shapes the synthesizer is set before new_fluid_synth, since FluidSynth fixes
// values such as the channel and output counts at creation. Drivers are left to start(). If this
// throws, the destructor does not run, but handles_ is already a complete member and frees what
// was made.
FluidSynthesizer::FluidSynthesizer(bool with_drivers, int outputs, bool effects)
    : handles_(std::make_unique<Handles>()), with_drivers_(with_drivers), outputs_(outputs) {
    route_fluid_log();
    handles_->settings.reset(new_fluid_settings());
    if (!handles_->settings)
        throw std::runtime_error("FluidSynth: the settings could not be created");
    setting("synth.gain", 0.2);
    // The cast chooses the setter: setting() sends an int to fluid_settings_setint, which does not
    // accept a floating-point setting such as this one.
    setting("synth.sample-rate", double(sample_rate));
    setting("synth.midi-channels", 256);
    // With 4 outputs there are 4 stereo pairs, 4 groups for the channels to be spread over, and 4
    // sets of effects units. A single output is FluidSynth's default and needs none of this.
    if (outputs > 1) {
        setting("synth.audio-channels", outputs);
        setting("synth.audio-groups", outputs);
        setting("synth.effects-groups", outputs);
    }
    if (!effects) {
        setting("synth.reverb.active", 0);
        setting("synth.chorus.active", 0);
    }
    // The environment is read only when drivers may be made, so it has no influence on an offline
    // synthesizer.
    if (with_drivers) {
        const QString driver = qEnvironmentVariable("KANTILO_AUDIO_DRIVER");
        if (!driver.isEmpty())
            setting("audio.driver", driver);
        const QString file = qEnvironmentVariable("KANTILO_AUDIO_FILE");
        if (!file.isEmpty())
            setting("audio.file.name", file);
    }
    handles_->synth.reset(new_fluid_synth(handles_->settings.get()));
    if (!handles_->synth)
        throw std::runtime_error("FluidSynth: the synthesizer could not be created");
}

FluidSynthesizer::~FluidSynthesizer() {
    delete_synth();
}

// The type held by the value picks the FluidSynth setter: text, whole number or floating point. It
// has to match the type FluidSynth registered for that name, or the call fails.
int FluidSynthesizer::setting(const QString& name, const SettingValue& value) {
    if (handles_->deleted)
        return FLUID_FAILED;
    fluid_settings_t* settings = handles_->settings.get();
    const QByteArray key = name.toUtf8();
    if (auto text = std::get_if<QString>(&value))
        return fluid_settings_setstr(settings, key.constData(), text->toUtf8().constData());
    if (auto whole = std::get_if<int>(&value))
        return fluid_settings_setint(settings, key.constData(), *whole);
    return fluid_settings_setnum(settings, key.constData(), std::get<double>(value));
}

// Tells whether there is an audio output, not whether this call did anything. A repeated call
// gives the first one's result again, and an offline synthesizer gives false.
bool FluidSynthesizer::start() {
    Handles& h = *handles_;
    // Drivers are made once: a second router would be freed under the MIDI
    // driver that still feeds the first.
    if (h.deleted || !with_drivers_ || h.started)
        return !h.deleted && h.audio_driver != nullptr;
    h.started = true;
    // Without a sound device this fails; the synthesizer still takes every
    // call, it is only not heard.
    h.audio_driver.reset(new_fluid_audio_driver(h.settings.get(), h.synth.get()));
    // MIDI input runs from the driver through the router to the synthesizer. The chain is built
    // from its far end, so each part exists before something feeds it.
    h.router.reset(
        new_fluid_midi_router(h.settings.get(), fluid_synth_handle_midi_event, h.synth.get()));
    if (h.router) {
#if FLUIDSYNTH_VERSION_MAJOR >= 2
        // From version 2 the command handler is given the router when it is made; before that, the
        // synthesizer is told of the router instead.
        h.cmd_handler.reset(new_fluid_cmd_handler(h.synth.get(), h.router.get()));
#else
        fluid_synth_set_midi_router(h.synth.get(), h.router.get());
#endif
        // Without a MIDI input this may stay null; the result of start() does not depend on it.
        h.midi_driver.reset(new_fluid_midi_driver(
            h.settings.get(), fluid_midi_router_handle_midi_event, h.router.get()));
    }
    return h.audio_driver != nullptr;
}

int FluidSynthesizer::sfload(const QString& path) {
    if (handles_->deleted)
        return FLUID_FAILED;
    // The 0 keeps the programs already assigned to the channels, so a new font is heard only once
    // program_select names it. The result is the font's id, or FLUID_FAILED.
    return fluid_synth_sfload(handles_->synth.get(), path.toUtf8().constData(), 0);
}

int FluidSynthesizer::program_select(int channel, int sfid, int bank, int preset) {
    if (handles_->deleted)
        return FLUID_FAILED;
    return fluid_synth_program_select(handles_->synth.get(), channel, sfid, bank, preset);
}

QString FluidSynthesizer::preset_name(int sfid, int bank, int preset) {
    if (is_deleted())
        return {};
    // An unknown font, a preset the font lacks and a preset without a name all end in an empty
    // string.
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(handles_->synth.get(), sfid);
    fluid_preset_t* found = font ? fluid_sfont_get_preset(font, bank, preset) : nullptr;
    const char* name = found ? fluid_preset_get_name(found) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

int FluidSynthesizer::noteon(int channel, int key, int velocity) {
    // Key and velocity are held to MIDI's 0 to 127 here, while the upper limit of the channel is
    // left to FluidSynth. Velocity 0 passes, and FluidSynth takes it as a note-off.
    if (handles_->deleted || key < 0 || key > 127 || channel < 0 || velocity < 0 || velocity > 127)
        return FLUID_FAILED;
    return fluid_synth_noteon(handles_->synth.get(), channel, key, velocity);
}

int FluidSynthesizer::noteoff(int channel, int key) {
    if (handles_->deleted || key < 0 || key > 127 || channel < 0)
        return FLUID_FAILED;
    return fluid_synth_noteoff(handles_->synth.get(), channel, key);
}

int FluidSynthesizer::cc(int channel, int controller, int value) {
    if (handles_->deleted)
        return FLUID_FAILED;
    return fluid_synth_cc(handles_->synth.get(), channel, controller, value);
}

// A second call does nothing, so the destructor may follow an explicit deletion.
void FluidSynthesizer::delete_synth() {
    if (handles_ && !handles_->deleted)
        handles_->tear_down();
}

bool FluidSynthesizer::is_deleted() const {
    return handles_->deleted;
}

bool FluidSynthesizer::write_s16(int frames, std::vector<std::int16_t>& out) {
    // An audio driver renders from the same synthesizer; pulling here as well would take frames
    // away from what is heard.
    if (handles_->deleted || handles_->audio_driver || frames <= 0)
        return false;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(frames) * 2);
    std::int16_t* data = out.data() + start;
    // Both sides write into the same block, left from index 0 and right from index 1, each in
    // steps of 2. For 64 frames that fills the 128 values just added.
    if (fluid_synth_write_s16(handles_->synth.get(), frames, data, 0, 2, data, 1, 2) != FLUID_OK) {
        // Takes back the added room, so a failure leaves `out` as it was.
        out.resize(start);
        return false;
    }
    return true;
}

bool FluidSynthesizer::add_outputs(int frames, float* const* dry, float* const* effects) {
    if (handles_->deleted || handles_->audio_driver || frames <= 0)
        return false;
    fluid_synth_t* synth = handles_->synth.get();
    // Per output, each effect (reverb, then chorus) has a stereo pair of its
    // own; both are added into the output's one effects pair.
    const int units = effects ? fluid_synth_count_effects_channels(synth) : 0;
    std::vector<float*> fx;
    // For two outputs with two units each, the list holds effects 0 1 0 1 2 3 2 3: reverb and
    // chorus of one output share its pair. Without effects it stays empty and its size of 0 tells
    // FluidSynth to leave them out.
    for (int k = 0; k < outputs_ && effects; ++k)
        for (int unit = 0; unit < units; ++unit) {
            fx.push_back(effects[2 * k]);
            fx.push_back(effects[2 * k + 1]);
        }
    // FluidSynth mixes into the buffers instead of overwriting them, so whatever they held remains
    // in the sum. The cast only removes the const from the array of pointers, which the C
    // signature lacks.
    return fluid_synth_process(synth, frames, static_cast<int>(fx.size()), fx.data(), 2 * outputs_,
                               const_cast<float**>(dry)) == FLUID_OK;
}

std::vector<FluidSynthesizer::SampleSettings>
FluidSynthesizer::note_samples(int channel, int key, int velocity, int spare) {
    std::vector<SampleSettings> pans;
    if (handles_->deleted)
        return pans;
    fluid_synth_t* synth = handles_->synth.get();
    int sfid = 0, bank = 0, preset = 0;
    // The spare channel takes on the program of `channel` and keeps it afterwards. If one of the
    // three calls fails, the list comes back empty.
    if (fluid_synth_get_program(synth, channel, &sfid, &bank, &preset) != FLUID_OK ||
        fluid_synth_program_select(synth, spare, sfid, bank, preset) != FLUID_OK ||
        fluid_synth_noteon(synth, spare, key, velocity) != FLUID_OK)
        return pans;
    std::array<fluid_voice_t*, 256> voices{};
    // An id of -1 asks for the voices of every note, so those of other channels are filtered out
    // below.
    fluid_synth_get_voicelist(synth, voices.data(), int(voices.size()), -1);
    for (fluid_voice_t* voice : voices)
        if (voice && fluid_voice_get_channel(voice) == spare)
            pans.push_back(
                {fluid_voice_gen_get(voice, GEN_PAN), fluid_voice_gen_get(voice, GEN_CHORUSSEND)});
    // Stops the voices at once. A note-off would let their release phase run on into the next
    // frames rendered.
    fluid_synth_all_sounds_off(synth, spare);
    return pans;
}

void FluidSynthesizer::turn_chorus_off() {
    // The -1 addresses the effects groups of all outputs together.
    if (!handles_->deleted)
        fluid_synth_chorus_on(handles_->synth.get(), -1, 0);
}

bool FluidSynthesizer::has_audio_output() const {
    // Needs no test for deletion, as tear_down() leaves this pointer null.
    return handles_->audio_driver != nullptr;
}
