// Importing a four-part hymn from MusicXML: target under 50 ms.
#include <benchmark/benchmark.h>

#include <QFile>

#include "documents/musicxml_export.h"
#include "documents/musicxml_import.h"
#include "documents/score_export.h"
#include "long_song.h"

namespace {
// The hymn of the tests: four parts, a pickup, a repeat with two endings,
// two verses of words.
void BM_ImportHymnFile(benchmark::State& state) {
    const QString path = QString(KANTILO_SOURCE_DIR) + "/tests/data/musicxml/hymn.musicxml";
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml_file(path));
}
BENCHMARK(BM_ImportHymnFile)->Unit(benchmark::kMillisecond);

// A long chorale: the four voices of 64 measures of the export benchmark's
// song (eighths, sixteenths, a triplet, a key change, two verses), as our
// own MusicXML export writes them.
void BM_ImportChorale(benchmark::State& state) {
    QString error;
    const std::optional<QByteArray> xml =
        song_musicxml(*prepare_score_export(long_song(64), error), error);
    if (!xml) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml(*xml, "chorale.musicxml"));
    state.counters["bytes"] = double(xml->size());
}
BENCHMARK(BM_ImportChorale)->Unit(benchmark::kMillisecond);
} // namespace
