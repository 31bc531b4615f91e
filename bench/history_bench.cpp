// Undo and redo on long songs: a 10 MB paste, a measure deletion, and what a
// long history of small edits costs in memory.
#include <malloc.h>

#include <memory>

#include <QApplication>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include "grid/border_delegate.h"
#include "grid/cell_edit_command.h"
#include "grid/measure_delete_command.h"
#include "grid/measure_operations.h"
#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"

namespace {

constexpr int long_song = 1000;

// A 1000-measure 4/4 grid full of text, whose Delete and paste go into a
// history as on the page.
struct FullGrid {
    FullGrid() : table(std::make_unique<SolfaTable>(4, 4)) {
        delegate = new BorderDelegate(table->nb_col, table.get());
        table->setItemDelegate(delegate);
        table->resize(1200, 500);
        table->show();
        append_measures(*table, long_song - 1);
        table->refresh_item_positions();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                QTableWidgetItem* cell = table->item(row, column);
                if (row == SolfaTable::measure_number_row ||
                    SolfaTable::is_separator_text(cell->text()))
                    continue;
                cell->setText(SolfaTable::is_voice_row(row) ? "d.r,m" : "tonony");
            }
        QObject::connect(table.get(), &SolfaTable::cells_changed, &history,
                         [this](const CellChanges& changes) {
                             history.push(new CellEditCommand(*table, changes));
                         });
    }

    std::unique_ptr<SolfaTable> table;
    BorderDelegate* delegate = nullptr;
    QUndoStack history;
};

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

void paste_ten_megabytes(FullGrid& song) {
    song.table->set_clipboard(std::make_unique<MemoryClipboard>(ten_megabytes()));
    song.table->setCurrentCell(0, 0);
    song.table->pasteSelection();
}

void BM_UndoTenMegabytePaste(benchmark::State& state) {
    FullGrid song;
    paste_ten_megabytes(song);
    for (auto _ : state) {
        song.history.undo();
        state.PauseTiming();
        song.history.redo();
        state.ResumeTiming();
    }
    state.counters["cells"] = song.table->columnCount() * song.table->rowCount();
}
BENCHMARK(BM_UndoTenMegabytePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RedoTenMegabytePaste(benchmark::State& state) {
    FullGrid song;
    paste_ten_megabytes(song);
    for (auto _ : state) {
        state.PauseTiming();
        song.history.undo();
        state.ResumeTiming();
        song.history.redo();
    }
}
BENCHMARK(BM_RedoTenMegabytePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

// Undoing the deletion of a measure in the middle of the song.
void BM_UndoMeasureDeletion(benchmark::State& state) {
    FullGrid song;
    const int middle = (long_song / 2) * song.table->nb_col;
    for (auto _ : state) {
        state.PauseTiming();
        song.history.push(new MeasureDeleteCommand(*song.table, song.delegate, middle));
        state.ResumeTiming();
        song.history.undo();
    }
}
BENCHMARK(BM_UndoMeasureDeletion)->Unit(benchmark::kMillisecond)->Iterations(10);

// The heap a history of 1000 committed single-cell edits holds.
void BM_ThousandCellEditsMemory(benchmark::State& state) {
    SolfaTable table(4, 4);
    append_measures(table, 200);
    for (auto _ : state) {
        auto history = std::make_unique<QUndoStack>();
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i) {
            const int column = (i * 2) % table.columnCount();
            history->push(new CellEditCommand(
                table, {{2 + i % 4, column, QString("d.r,m"), QString("s,.l,t")}}));
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes"] = double(after - before);
        history.reset();
    }
}
BENCHMARK(BM_ThousandCellEditsMemory)->Iterations(3);

} // namespace
