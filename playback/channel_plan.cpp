#include "playback/channel_plan.h"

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

void voice_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes) {
    for (const VoiceChannel& v : voice_channels) {
        synth.program_select(v.channel, sfid, 0, 0);
        synth.cc(v.channel, controller_volume, volumes.value(v.voice, 100));
        synth.cc(v.channel, controller_pan, v.pan);
    }
}

void all_notes_off(Synthesizer& synth) {
    for (int channel = 0; channel < 16; ++channel)
        synth.cc(channel, controller_all_notes_off, 0);
}
