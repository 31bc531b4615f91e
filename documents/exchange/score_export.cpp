#include "documents/exchange/score_export.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMap>
#include <QSaveFile>

#include "notation/keys.h"
#include "notation/time_signature.h"
#include "playback/performance_plan.h"

Rational ScoreExport::end() const {
    Rational last = Rational(measures) * Rational(beats_per_measure);
    for (const PlaybackEvent& event : events)
        last = std::max(last, event.time);
    return last;
}

std::optional<ScoreExport> prepare_score_export(const Song& song, QString& error,
                                                std::optional<CellPosition>* refused_cell) {
    const PerformancePlan plan = plan_performance(song, 0);
    if (!plan.playable()) {
        if (refused_cell && plan.refused)
            *refused_cell = plan.refused;
        error = plan_refusal(plan);
        return std::nullopt;
    }
    ScoreExport score;
    score.counts_in_eighths = time_signature_denominator(song.time_signature) == 8;
    score.beats_per_measure = std::max(1, beats_per_measure(song.time_signature));
    score.tempo = plan.tempo;
    score.factor = plan.factor;
    const int width = measure_columns(score.beats_per_measure);
    score.measures = std::max(1, (song.column_count() + width - 1) / width);
    score.key_marks = read_columns(song, song.key).key_marks;
    score.events = plan.events;
    return score;
}

int key_fifths(const QString& key) {
    static const QMap<QString, int> fifths = {{"C", 0},   {"C#", -5}, {"D", 2},   {"D#", -3},
                                              {"E", 4},   {"F", -1},  {"F#", -6}, {"G", 1},
                                              {"G#", -4}, {"A", 3},   {"A#", -2}, {"B", 5}};
    return fifths.value(key, 0);
}

bool write_export_file(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QCoreApplication::translate("ScoreExport", "écriture impossible (%1)")
                    .arg(file.errorString());
        return false;
    }
    return true;
}
