#pragma once

#include <array>
#include <optional>

#include <QString>

#include "playback/singing_layout.h"

class Synthesizer;

// What the player needs to know of the singing bank besides its sound: how
// long each syllable's consonant lasts before its vowel, per voice.
struct SingingBank {
    // [voice][syllable], milliseconds at the sample's own pitch.
    std::array<std::array<int, singing_layout::syllable_count>, singing_layout::voice_count>
        consonant_ms{};

    // The consonant of `syllable` (0 to 11) sung by `channel` (1 to 4) on
    // `key`, in whole milliseconds.
    int consonant_at(int channel, int syllable, int key) const;
};

// The singing bank's place under the resource root: a folder of its own
// beside the banks, so the timbre list does not offer it as an instrument.
inline constexpr const char* singing_bank_relative_path = "sf2/chant/solfege.sf2";

// Loads the singing bank at `path` into `synth` and reads its presets. The
// SoundFont id goes to `sfid`. Nothing, and one clear line in `error`, when
// the file is missing or is no singing bank.
std::optional<SingingBank> load_singing_bank(Synthesizer& synth, const QString& path, int& sfid,
                                             QString& error);
