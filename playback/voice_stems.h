#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "playback/performance_plan.h"
#include "playback/practice_options.h"
#include "song/voice.h"

// One stretch of a performance with each voice apart, so that tracks that
// differ only in how loud and where each voice stands are mixed rather than
// synthesised again. Planar floats, full scale at 1, effects included.
struct VoiceStems {
    int frames = 0;
    // Per voice (0 soprano to 3 bass), left then right: the voice where it
    // stands in the tutti, and the voice centred as it sounds when focused.
    std::array<std::array<std::vector<float>, 2>, 4> aside;
    std::array<std::array<std::vector<float>, 2>, 4> centred;
    // The count-in clicks; empty without a count-in.
    std::array<std::vector<float>, 2> clicks;
    // When the voices sing, `centred` holds each voice singing, and this each
    // voice singing where it stands, for the tutti; empty otherwise.
    std::array<std::array<std::vector<float>, 2>, 4> sung_aside;
    bool sung() const { return !sung_aside[0][0].empty(); }
};

// Renders the plan once, as Play would at the practice tempo with the
// count-in if asked (focus and loop aside), with the voices' `volumes` as
// the volume dialog gives them and the bank at `bank_path`,
// handing each stretch to `take` as it is made. Stops when `take` returns
// false. With `singing_bank_path`, each voice is also sung with that bank.
// False when a bank cannot be read (the reason in `error`), when FluidSynth
// fails or when `take` stopped it.
bool render_voice_stems(const PerformancePlan& plan, const PracticeOptions& practice,
                        const VoiceVolumes& volumes, const QString& bank_path, QString& error,
                        const std::function<bool(std::shared_ptr<const VoiceStems>)>& take,
                        const QString& singing_bank_path = QString());

// The track with `focus_voice` standing out (-1: the tutti) as Play's focus
// mix sounds: the focused voice centred, the others a quarter as loud and
// aside. With sung stems the focused voice sings and the others play, and
// in the tutti all sing. Interleaved left/right, `stems.frames` frames.
void mix_track(const VoiceStems& stems, int focus_voice, std::vector<float>& out);
