#include "playback/channel_plan.h"

#include "playback/performance_arrangement.h"
#include "playback/synthesizer.h"

int focus_background_volume(int volume) {
    // The synthesizer follows the usual 40 log10(v / 127) dB volume curve:
    // half the value is 12 dB down, a quarter of the sound's amplitude.
    return (volume + 1) / 2;
}

namespace {
// The voice's channel as the mix with `focus_voice` sets it.
void set_voice_channel(Synthesizer& synth, int sfid, const VoiceVolumes& volumes, Voice voice,
                       int focus_voice) {
    const VoiceTraits& v = voice_traits(voice);
    int volume = volumes[voice];
    int pan = v.pan;
    if (voice_at(focus_voice)) {
        if (voice_index(voice) == focus_voice)
            pan = pan_centre;
        else
            volume = focus_background_volume(volume);
    }
    synth.program_select(v.channel, sfid, 0, 0);
    synth.cc(v.channel, controller_volume, volume);
    synth.cc(v.channel, controller_pan, pan);
}
} // namespace

void voice_mix(Synthesizer& synth, int sfid, const VoiceVolumes& volumes, int focus_voice) {
    for (Voice voice : all_voices)
        set_voice_channel(synth, sfid, volumes, voice, focus_voice);
}

void focused_voices_mix(Synthesizer& synth, int sfid, const VoiceVolumes& volumes) {
    for (Voice voice : all_voices)
        set_voice_channel(synth, sfid, volumes, voice, voice_index(voice));
}

void click_mix(Synthesizer& synth, int sfid) {
    synth.program_select(click_channel, sfid, 0, 0);
    synth.cc(click_channel, controller_volume, 127);
    synth.cc(click_channel, controller_pan, pan_centre);
}

void release_all_notes(Synthesizer& synth) {
    for (int channel = 0; channel < 16; ++channel)
        synth.cc(channel, controller_all_notes_off, 0);
}
