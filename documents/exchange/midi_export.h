#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "documents/exchange/score_export.h"

inline constexpr int midi_ticks_per_quarter = 480;

// Microseconds per quarter note that give each beat cell the length Play
// gives it, or nothing when the tempo is too slow for the three bytes of a
// tempo meta-event.
std::optional<int> midi_tempo(const ScoreExport& score);

// A Standard MIDI File of type 1: a tempo track (title, time signature, key
// signature and its changes, tempo), then one track per voice that has
// notes, holding exactly the note-ons and note-offs that Play sends. Nothing,
// with the reason in `error`, when the tempo cannot be written.
std::optional<QByteArray> song_midi(const Song& song, const ScoreExport& score, QString& error);
// The same reading the song first: nothing also when Play refuses it (as
// read_score_export tells it).
std::optional<QByteArray> song_midi(const Song& song, QString& error);
