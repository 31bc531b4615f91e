// Play parses and checks every voice cell of the song before the first note
// sounds: a long song must go through in well under the blink of an eye.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"

namespace {
// 1000 measures of 12/8 in four voices: 48,000 beat cells of ordinary writing.
QStringList song_cells() {
    const QStringList writing = {"d.r,m", "s,.d",    "-", "",    "d",    "m.f,f", "d.r.m", "ta,",
                                 "l'",    "d,r.m,f", "s", "-.r", "f,.m", "d'",    "r.m",   "t,"};
    QStringList cells;
    const int measures = 1000;
    const int beats = 12;
    const int voices = 4;
    cells.reserve(measures * beats * voices);
    for (int i = 0; i < measures * beats * voices; ++i)
        cells.append(writing[(i * 7 + i / 13) % writing.size()]);
    return cells;
}

void parse_and_check_a_whole_song(benchmark::State& state) {
    const QStringList cells = song_cells();
    for (auto _ : state) {
        int tokens = 0;
        int refused = 0;
        for (const QString& cell : cells) {
            refused += check_cell_content(cell) ? 1 : 0;
            tokens += get_all_note_and_duration(cell).tokens.size();
        }
        benchmark::DoNotOptimize(tokens);
        benchmark::DoNotOptimize(refused);
    }
    state.counters["cells"] = cells.size();
}
BENCHMARK(parse_and_check_a_whole_song)->Unit(benchmark::kMillisecond);
} // namespace
