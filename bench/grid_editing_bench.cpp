// Measure commands and paste on long songs (a mass, a cantata), through the
// grid's document as the page runs them.
#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "grid/memory_clipboard.h"
#include "long_song_grid.h"

namespace {

constexpr int long_song = 1000;

// Deletes a measure in the middle of a 1000-measure 4/4 song full of text.
void BM_DeleteMeasure(benchmark::State& state) {
    LongSongGrid song(long_song, true);
    const int width = song.width();
    for (auto _ : state) {
        song.table->set_current_cell(3, (long_song / 2) * width + 2);
        song.document.delete_measure((long_song / 2) * width);
        state.PauseTiming();
        song.document.append_measures(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteMeasure)->Unit(benchmark::kMillisecond)->Iterations(10);

// Adds 100 measures to a 1000-measure grid.
void BM_AddHundredMeasures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto song = std::make_unique<LongSongGrid>(long_song, false);
        state.ResumeTiming();
        song->document.append_measures(100);
        state.PauseTiming();
        song.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddHundredMeasures)->Unit(benchmark::kMillisecond)->Iterations(5);

// Pastes a 10 MB clipboard text at the first cell of a 1000-measure grid:
// state.range(0) lines, each as long as needed to make up the size.
void BM_PasteTenMegabytes(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const qsizetype size = 10 * 1024 * 1024;
    // Two texts in turn, so that every paste really changes every cell.
    QString texts[2];
    for (QString& text : texts) {
        const QString fields = &text == &texts[0] ? "d.r\tfi'\t" : "s,\tta\t";
        QString line;
        while (line.size() < size / lines)
            line += fields;
        text.reserve(size + lines);
        for (int i = 0; i < lines; ++i)
            text += line + "\r\n";
    }
    LongSongGrid song(long_song, false);
    auto clipboard = std::make_unique<MemoryClipboard>();
    MemoryClipboard* memory = clipboard.get();
    song.table->set_clipboard(std::move(clipboard));
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        memory->content = texts[turn++ % 2];
        state.ResumeTiming();
        song.table->set_current_cell(0, 0);
        song.table->paste_at_cursor();
    }
    state.counters["columns"] = song.document.song().column_count();
}
BENCHMARK(BM_PasteTenMegabytes)->Arg(12)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
