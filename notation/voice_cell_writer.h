#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "notation/rational.h"

// A note of one voice, in beats from the song's start. The notes of a voice
// come in order of onset, one per onset, none overlapping the next.
struct VoiceNote {
    Rational onset;
    Rational end;
    int midi = 0;
};

// A stretch of beats whose rhythm could not be written as the score has it.
struct RhythmApproximation {
    std::int64_t first_beat = 0;
    std::int64_t last_beat = 0;
    QString written;              // its cells as written, " : " between beats
    std::optional<QString> score; // the score's rhythm spelled in sol-fa, where it can be
};

struct WrittenVoice {
    QStringList cells;                    // one per beat; more than asked when notes needed room
    std::vector<Rational> onsets;         // where each note is written
    std::vector<std::int64_t> held_rests; // beats where a rest had to become a hold
    std::vector<RhythmApproximation> approximations;
};

// The marked syllable of a MIDI pitch written in a given beat (keys change).
using SyllableOf = std::function<QString(int midi, std::int64_t beat)>;

// Every note of the voice written into beat cells, in order and at its pitch.
// A beat that plays as the score is written so; where the notation cannot
// write a beat's rhythm, the notes of the beats around it take the writable
// places nearest to the score's onsets (the smallest sum of distances, then
// the fewest notes moved to another beat). Every cell is checked by reading
// it back with the beat cell parser.
WrittenVoice write_voice_cells(const std::vector<VoiceNote>& notes, std::int64_t beats,
                               const SyllableOf& syllable_of);
