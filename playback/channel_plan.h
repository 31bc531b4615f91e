#pragma once

#include <QMap>
#include <QString>

class Synthesizer;

// MIDI channels: the on-screen piano on 0, the four voices on 1 to 4 in
// soprano, alto, tenor, bass order.
inline constexpr int piano_channel = 0;
inline constexpr int controller_volume = 7;
inline constexpr int controller_pan = 10;
inline constexpr int controller_all_notes_off = 123;
inline constexpr int pan_centre = 64;

// Where voice `voice` (0 soprano to 3 bass) stands, as a MIDI pan.
int voice_pan(int voice);

// The channel volume of a voice that is not the focused one: about 12 dB
// below its own, as the synthesizer's volume curve is squared.
int focus_background_volume(int volume);
// The same 12 dB as a gain, for tracks mixed from separate voices.
inline constexpr float focus_background_gain = 0.25f;

// Bank 0 preset 0 of `sfid`, the voice's volume from `volumes` and its pan,
// on channels 1 to 4, one channel completely before the next. With a focus
// voice (0 soprano to 3 bass) that voice keeps its volume and moves to the
// centre; the others are turned down and stay where they stand, aside.
void voice_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes,
               int focus_voice = -1);

// Every voice as it sounds when it is the focused one: its volume from
// `volumes`, centred. For the voices' stems of rehearsal tracks.
void focused_voices_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes);

// The count-in clicks' channel: bank 0 preset 0 of `sfid`, full volume, centred.
void click_mix(Synthesizer& synth, int sfid);

// Controller 123 on channels 0 to 15, ascending; channel 0 releases a piano
// key that is still held.
void release_all_notes(Synthesizer& synth);
