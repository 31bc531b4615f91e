#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "playback/performance_plan.h"
#include "song/song.h"

// What the MIDI and MusicXML exports and the singers' page take from the song
// besides its texts: the song read exactly as Play reads it from the first
// measure, so the files sound what Play sends, and how its measures are
// written down.
struct ScoreExport {
    PerformancePlan plan;
    bool counts_in_eighths = false; // a beat cell is an eighth note, else a quarter note
    int measures = 1;               // of the song; notes shifted past its end extend the score

    int beats_per_measure() const { return std::max(1, plan.measure_beats); }
    // The end of the last event, or of the song when that is later.
    Rational end() const;
};

// The plan of a playable song (read from the top) made an export's.
ScoreExport score_export(const Song& song, PerformancePlan plan);

// The song read once as Play reads it, or nothing with the problem told in
// `error` as a file's reader is told it.
std::optional<ScoreExport> read_score_export(const Song& song, QString& error);

// The key signature of a major key, in sharps (positive) or flats
// (negative): the five sharp keys are read by their flat names, as the key is
// shown to a reader.
int key_fifths(const QString& key);

// Writes the file in one go (QSaveFile): an old file is replaced only by a
// complete new one. False with the reason in `error`.
bool write_export_file(const QString& path, const QByteArray& bytes, QString& error);
