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

// Bank 0 preset 0 of `sfid`, the voice's volume from `volumes` and its pan,
// on channels 1 to 4, one channel completely before the next.
void voice_mix(Synthesizer& synth, int sfid, const QMap<QString, int>& volumes);

// Controller 123 on channels 0 to 15, ascending; channel 0 releases a piano
// key that is still held.
void all_notes_off(Synthesizer& synth);
