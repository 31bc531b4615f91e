// Undo and redo on long songs: a 10 MB paste, a measure deletion, and what a
// long history of small edits costs in memory.
#include <malloc.h>

#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "grid/memory_clipboard.h"
#include "long_song_grid.h"
#include "song/undo_stack.h"

namespace {

constexpr int long_song = 1000;

// 10 MB of clipboard text in 12 lines, pasted at the first cell: every cell
// of the grid changes.
QString ten_megabytes() {
    const qsizetype size = 10 * 1024 * 1024;
    QString line;
    while (line.size() < size / 12)
        line += "s,\tta\t";
    QString text;
    for (int i = 0; i < 12; ++i)
        text += line + "\n";
    return text;
}

void paste_ten_megabytes(LongSongGrid& song) {
    song.table->set_clipboard(std::make_unique<MemoryClipboard>(ten_megabytes()));
    song.table->set_current_cell(0, 0);
    song.table->paste_at_cursor();
}

void BM_UndoTenMegabytePaste(benchmark::State& state) {
    LongSongGrid song(long_song, true);
    paste_ten_megabytes(song);
    for (auto _ : state) {
        song.document.undo();
        state.PauseTiming();
        song.document.redo();
        state.ResumeTiming();
    }
    state.counters["cells"] = song.document.song().column_count() * Song::row_count;
}
BENCHMARK(BM_UndoTenMegabytePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RedoTenMegabytePaste(benchmark::State& state) {
    LongSongGrid song(long_song, true);
    paste_ten_megabytes(song);
    for (auto _ : state) {
        state.PauseTiming();
        song.document.undo();
        state.ResumeTiming();
        song.document.redo();
    }
}
BENCHMARK(BM_RedoTenMegabytePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

// Undoing the deletion of a measure in the middle of the song.
void BM_UndoMeasureDeletion(benchmark::State& state) {
    LongSongGrid song(long_song, true);
    const int middle = (long_song / 2) * song.width();
    for (auto _ : state) {
        state.PauseTiming();
        song.document.delete_measure(middle);
        state.ResumeTiming();
        song.document.undo();
    }
}
BENCHMARK(BM_UndoMeasureDeletion)->Unit(benchmark::kMillisecond)->Iterations(10);

// The heap a history of 1000 committed single-cell edits holds.
void BM_ThousandCellEditsMemory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SongDocument document;
        document.reset(Song::blank("4/4", 201), QString());
        state.ResumeTiming();
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i) {
            const int column = (i * 2) % document.song().column_count();
            document.set_cells(
                {{2 + i % 4, column, QString(), i % 2 ? QString("d.r,m") : QString("s,.l,t")}});
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes"] = double(after - before);
    }
}
BENCHMARK(BM_ThousandCellEditsMemory)->Iterations(3);

} // namespace
