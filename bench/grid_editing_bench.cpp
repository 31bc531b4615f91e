// Measure commands and paste on long songs (a mass, a cantata).
#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "grid/border_delegate.h"
#include "grid/measure_operations.h"
#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"

namespace {

constexpr int long_song = 1000;

std::unique_ptr<SolfaTable> make_grid(int measures, bool full_of_text) {
    auto table = std::make_unique<SolfaTable>(4, 4);
    new BorderDelegate(table->nb_col, table.get());
    table->resize(1200, 500);
    table->show();
    append_measures(*table, measures - 1);
    if (full_of_text) {
        table->refresh_item_positions();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                QTableWidgetItem* cell = table->item(row, column);
                if (row == SolfaTable::measure_number_row ||
                    SolfaTable::is_separator_text(cell->text()))
                    continue;
                cell->setText(SolfaTable::is_voice_row(row) ? "d.r,m" : "tonony");
            }
    }
    return table;
}

// Deletes a measure in the middle of a 1000-measure 4/4 song full of text.
void BM_DeleteMeasure(benchmark::State& state) {
    auto table = make_grid(long_song, true);
    const int width = table->nb_col;
    for (auto _ : state) {
        table->setCurrentCell(3, (long_song / 2) * width + 2);
        delete_measure_at_cursor(*table, nullptr, width);
        state.PauseTiming();
        table->create_mesure();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteMeasure)->Unit(benchmark::kMillisecond)->Iterations(10);

// Adds 100 measures to a 1000-measure grid.
void BM_AddHundredMeasures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto table = make_grid(long_song, false);
        state.ResumeTiming();
        append_measures(*table, 100);
        state.PauseTiming();
        table.reset();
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
    auto table = make_grid(long_song, false);
    auto clipboard = std::make_unique<MemoryClipboard>();
    MemoryClipboard* memory = clipboard.get();
    table->set_clipboard(std::move(clipboard));
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        memory->content = texts[turn++ % 2];
        state.ResumeTiming();
        table->setCurrentCell(0, 0);
        table->pasteSelection();
        state.PauseTiming();
        // As after the user added measures: the items' places are stale.
        table->create_mesure();
        table->delete_measure(table->columnCount() - table->nb_col);
        state.ResumeTiming();
    }
    state.counters["columns"] = table->columnCount();
}
BENCHMARK(BM_PasteTenMegabytes)->Arg(12)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
