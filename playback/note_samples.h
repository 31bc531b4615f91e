#pragma once

#include <optional>
#include <vector>

#include <QString>

// Short recordings of single notes of a bank, for a player that has no
// synthesizer of its own (the singers' page): it plays every note from the
// nearest recording, pitched up or down.

struct NoteSampleRequest {
    int pitch = 60;
    int velocity = 100;
    double seconds = 2.0; // how long the key is held
    // The end is made loopable so the note can be held as long as wanted.
    bool loop = true;
    int preset = 0; // of bank 0
};

struct NoteSample {
    int pitch = 60;
    int velocity = 100;
    // Mono at FluidSynthesizer::sample_rate, the channel at full volume and
    // centred, without reverb or chorus: as loud as one side of the stereo
    // sound of a centred channel divided by the centre's pan gain.
    std::vector<float> sound;
    // Frames [loop_start, loop_end) repeat seamlessly; equal when the sample
    // does not loop. loop_end is the end of `sound`.
    int loop_start = 0;
    int loop_end = 0;
    // From fade_start on the recording keeps one level; a decaying
    // instrument (a piano) goes on fading by this much per second.
    int fade_start = 0;
    double decay_db_per_second = 0;
};

// The pitches to record so that every pitch from `lowest` to `highest` lies
// within one semitone of one of them: one every three semitones.
std::vector<int> sample_pitches(int lowest, int highest);
// The recording a note of `pitch` plays from: the nearest of `pitches`.
int nearest_sample_pitch(const std::vector<int>& pitches, int pitch);

// Records each request with its preset of the bank at `bank_path`.
// Nothing, and the reason in `error`, when the bank cannot be read.
std::optional<std::vector<NoteSample>>
record_note_samples(const QString& bank_path, const std::vector<NoteSampleRequest>& requests,
                    QString& error);
