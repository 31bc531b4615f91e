// Growing a grid measure by measure must cost linear time: a long song (a
// mass, a cantata) is built by appending one measure after another, each an
// append of the document that the grid follows.
#include <sys/resource.h>

#include <chrono>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "grid/solfa_table.h"
#include "song/song_document.h"

namespace {

void grow_grid(benchmark::State& state) {
    const int measures = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SongDocument document;
        document.reset(Song::blank("12/8", 1), QString());
        SolfaTable table(document);
        for (int m = 1; m < measures; ++m)
            document.append_measures(1);
        benchmark::DoNotOptimize(table.model()->columnCount());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_measure"] = seconds * 1e6 / measures / state.iterations();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}

BENCHMARK(grow_grid)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
