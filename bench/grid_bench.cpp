// Growing a grid measure by measure must cost linear time: a long song (a
// mass, a cantata) is built by appending one measure after another.
#include <sys/resource.h>

#include <chrono>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "grid/solfa_table.h"

namespace {

void grow_grid(benchmark::State& state) {
    const int measures = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SolfaTable table(12, 8);
        for (int m = 1; m < measures; ++m)
            table.create_mesure();
        benchmark::DoNotOptimize(table.columnCount());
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
