/*
 * Turns a song's performance plan into what an exporter needs and writes finished bytes to disk.
 * read_score_export reads the song and hands a playable plan to score_export, which derives the
 * measure count from it; a failed reading or writing is told through an error string.
 */
#include "documents/exchange/score_export.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMap>
#include <QSaveFile>

#include "notation/keys.h"
#include "notation/time_signature.h"
#include "playback/performance_plan.h"

Rational ScoreExport::end() const {
    Rational last = Rational(measures) * Rational(beats_per_measure());
    for (const PlaybackEvent& event : plan.events)
        last = std::max(last, event.time);
    return last;
}

ScoreExport score_export(const Song& song, PerformancePlan plan) {
    ScoreExport score;
    // The plan goes in first because beats_per_measure() below reads it from the score.
    score.plan = std::move(plan);
    score.counts_in_eighths = time_signature_denominator(song.time_signature) == 8;
    const int width = measure_columns(score.beats_per_measure());
    // Rounds up to whole measures: 33 columns at a width of 16 give (33 + 15) / 16 = 3. A song
    // without columns still gets one.
    score.measures = std::max(1, (song.column_count() + width - 1) / width);
    return score;
}

std::optional<ScoreExport> read_score_export(const Song& song, QString& error) {
    SongReading reading = read_performance(song);
    if (!reading.playable()) {
        error = song_problem_message(*reading.problem(), RefusedCellShown::named);
        return std::nullopt;
    }
    return score_export(song, std::move(reading).plan());
}

int key_fifths(const QString& key) {
    static const QMap<QString, int> fifths = {{"C", 0},   {"C#", -5}, {"D", 2},   {"D#", -3},
                                              {"E", 4},   {"F", -1},  {"F#", -6}, {"G", 1},
                                              {"G#", -4}, {"A", 3},   {"A#", -2}, {"B", 5}};
    // An unknown key gets no sharps or flats, as C does.
    return fifths.value(key, 0);
}

bool write_export_file(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    // A short write also fails, and without commit() the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QCoreApplication::translate("ScoreExport", "écriture impossible (%1)")
                    .arg(file.errorString());
        return false;
    }
    return true;
}
