/*
 * Sets up a synthesizer's channels before and after a performance. A fixed table gives each voice
 * its channel and pan, and both voice mixes run through one helper that reads it; they differ only
 * in which voice they name as the focus. The click channel and the release of notes do not use the
 * table.
 */
#include "playback/channel_plan.h"

#include "playback/performance_arrangement.h"
#include "playback/synthesizer.h"

namespace {
struct VoiceChannel {
    const char* voice;
    int channel;
    int pan; // 64 is the centre
};
constexpr VoiceChannel voice_channels[] = {
    {"soprano", 1, 44}, {"alto", 2, 84}, {"tenor", 3, 30}, {"bass", 4, 98}};
} // namespace

int voice_pan(int voice) {
    return voice_channels[voice].pan;
}

// Rounds the half up: 100 gives 50, 127 gives 64, and 1 stays 1, so only a voice already at 0 is
// silent.
int focus_background_volume(int volume) {
    // The synthesizer follows the usual 40 log10(v / 127) dB volume curve:
    // half the value is 12 dB down, a quarter of the sound's amplitude.
    return (volume + 1) / 2;
}

namespace {
// Voice i's channel as the mix with `focus_voice` sets it.
void set_voice_channel(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes, int i,
                       int focus_voice) {
    const VoiceChannel& v = voice_channels[i];
    // A voice absent from the map plays at 100. The lookup uses the table's lower-case names.
    int volume = volumes.value(v.voice, 100);
    int pan = v.pan;
    // A focus outside 0 to 3, such as the default -1, leaves volume and pan as they are.
    if (focus_voice >= 0 && focus_voice < 4) {
        if (i == focus_voice)
            pan = pan_centre;
        else
            volume = focus_background_volume(volume);
    }
    synth.program_select(v.channel, sfid, 0, 0);
    synth.cc(v.channel, controller_volume, volume);
    synth.cc(v.channel, controller_pan, pan);
}
} // namespace

void voice_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes, int focus_voice) {
    for (int i = 0; i < 4; ++i)
        set_voice_channel(synth, sfid, volumes, i, focus_voice);
}

void focused_voices_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes) {
    for (int i = 0; i < 4; ++i)
        set_voice_channel(synth, sfid, volumes, i, i);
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
