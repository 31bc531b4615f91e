#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "playback/event_list.h"
#include "playback/score_reader.h"
#include "song/song.h"

// What the MIDI and MusicXML exports take from the song besides its texts:
// the song read exactly as Play reads it from the first measure, so the
// files sound what Play sends.
struct ScoreExport {
    int beats_per_measure = 4;
    bool counts_in_eighths = false; // a beat cell is an eighth note, else a quarter note
    int tempo = 0;
    int factor = 1000; // milliseconds of a beat cell at tempo 60
    int measures = 1;  // of the song; notes shifted past its end extend the score
    KeyMarkTable key_marks;
    std::vector<PlaybackEvent> events;

    // The end of the last event, or of the song when that is later.
    Rational end() const;
};

// The song as Play reads it, or nothing with the reason in `error`: a refused
// cell (then also given in `refused_cell`) or a tempo that gives no
// performance.
std::optional<ScoreExport>
prepare_score_export(const Song& song, QString& error,
                     std::optional<CellPosition>* refused_cell = nullptr);

// The key signature of a major key, in sharps (positive) or flats
// (negative): the five sharp keys are read by their flat names, as the key is
// shown to a reader.
int key_fifths(const QString& key);

// Writes the file in one go (QSaveFile): an old file is replaced only by a
// complete new one. False with the reason in `error`.
bool write_export_file(const QString& path, const QByteArray& bytes, QString& error);
