#pragma once

#include <cmath>

// How the singing bank is laid out, shared by the tool that builds it and
// the player that sings with it. Plain C++: the build-time tool has no Qt.
//
// Two voices, a high one for soprano and alto and a low one for tenor and
// bass; each has one preset per chromatic syllable (d di r ri m f fi s si l
// ta t), the high voice's at presets 0 to 11, the low voice's at 12 to 23.
// A preset's name is its sung syllable and the length of its consonant in
// milliseconds at its sample's own pitch, such as "do 87".
namespace singing_layout {

inline constexpr int syllable_count = 12;
inline constexpr int voice_count = 2; // 0 high, 1 low
// The sung names of the chromatic syllables, in scale order.
inline constexpr const char* sung_names[syllable_count] = {"do", "di", "re", "ri", "mi", "fa",
                                                           "fi", "so", "si", "la", "ta", "ti"};
// The lowest key each voice sings: the scale's "d," in key C. Both cover 47
// keys, up to "t'" in key B.
inline constexpr int lowest_key[voice_count] = {48, 36};
inline constexpr int key_span = 47;
// One sample every `sample_step` keys, each sounding one key below to one
// above its root: the synthesizer shifts no sample by more than a semitone.
inline constexpr int sample_step = 3;
inline constexpr int samples_per_voice = (key_span + sample_step - 1) / sample_step;

inline constexpr int preset_number(int voice, int syllable) {
    return voice * syllable_count + syllable;
}
// The voice of a channel: soprano and alto (1, 2) high, tenor and bass low.
inline constexpr int voice_of_channel(int channel) {
    return channel >= 3 ? 1 : 0;
}
inline constexpr int root_key(int voice, int sample) {
    return lowest_key[voice] + 1 + sample_step * sample;
}
// The sample that sings `key`: the nearest root, the outer ones stretching
// to the keyboard's ends.
inline constexpr int sample_of_key(int voice, int key) {
    const int from_first = key - root_key(voice, 0);
    int sample = from_first < 0 ? 0 : (from_first + sample_step / 2) / sample_step;
    return sample >= samples_per_voice ? samples_per_voice - 1 : sample;
}
// A sample played `semitones` above its root runs that much faster, and its
// consonant shorter.
inline double consonant_ms(double at_root_ms, int voice, int key) {
    const int semitones = key - root_key(voice, sample_of_key(voice, key));
    return at_root_ms * std::pow(2.0, -semitones / 12.0);
}

} // namespace singing_layout
