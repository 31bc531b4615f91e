// Importing a four-part hymn from MusicXML: target under 50 ms.
#include <benchmark/benchmark.h>

#include <QFile>

#include "documents/musicxml_import.h"
#include "support/score_builder.h"

namespace {
// The hymn of the tests: four parts, a pickup, a repeat with two endings,
// two verses of words.
void BM_ImportHymnFile(benchmark::State& state) {
    const QString path = QString(KANTILO_SOURCE_DIR) + "/tests/data/musicxml/hymn.musicxml";
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml_file(path));
}
BENCHMARK(BM_ImportHymnFile)->Unit(benchmark::kMillisecond);

// A long chorale: four voices of 64 measures in eighths and quarters, a
// word under every soprano note.
void BM_ImportChorale(benchmark::State& state) {
    ScoreSpec spec;
    spec.fifths = -2;
    std::vector<std::vector<ScoreNote>> voices(4);
    const int base[4] = {67, 62, 58, 46};
    for (int m = 0; m < 64; ++m)
        for (int v = 0; v < 4; ++v) {
            const int shift = (m * 5 + v * 3) % 7;
            voices[v].push_back({base[v] + shift, 12, v == 0 ? "la-" : ""});
            voices[v].push_back({base[v] + 2, 6, v == 0 ? "la" : ""});
            voices[v].push_back({base[v] + shift % 3, 6});
            voices[v].push_back({base[v], 24});
        }
    const QByteArray xml = build_score(spec, voices);
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml(xml, "chorale.musicxml"));
    state.counters["bytes"] = double(xml.size());
}
BENCHMARK(BM_ImportChorale)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
