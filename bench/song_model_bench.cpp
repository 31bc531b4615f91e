// A long song in the program's own code path: opening a 1000-measure 12/8 song
// against a 17-measure one (time and heap), adding 100 measures with their
// undo and redo, typing one cell, and repainting the visible part of the grid.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include "app/measure_commands.h"
#include "app/project_files.h"
#include "app/qt_user_interaction.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/solfa_window.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"
#include "playback/recording_synthesizer.h"

#include "full_song.h"

namespace {

// Qt's dialogs, except the two the benchmarks answer themselves.
class ScriptedInteraction : public QtUserInteraction {
public:
    using QtUserInteraction::QtUserInteraction;

    QString file;
    int count = 1;

    QString get_open_file_name(const QString&, const QString&, const QString&) override {
        return file;
    }
    std::optional<int> get_int(const QString&, const QString&, int, int, int, int) override {
        return count;
    }
};

// A shown main window with its page, and the song files it opens.
struct Program {
    Program() {
        PageServices services;
        services.make_synthesizer = [] { return std::make_unique<RecordingSynthesizer>(); };
        services.make_interaction = [this](QWidget* page) {
            auto scripted = std::make_unique<ScriptedInteraction>(page);
            ui = scripted.get();
            return scripted;
        };
        window.build_page({"Hira", "2/4", "80", "C"}, std::move(services));
        window.resize(1280, 800);
        window.show();
        QApplication::processEvents();
    }

    QString write(const QString& name, int measures) {
        const QString path = dir.filePath(name);
        const Song song = full_song("12/8", measures);
        save_record_file(path, make_project_record(song));
        return path;
    }

    // The open command, from the dialog's answer to the painted window.
    double open(const QString& path) {
        ui->file = path;
        const auto start = std::chrono::steady_clock::now();
        window.page()->files().open_project();
        QApplication::processEvents();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    SolfaTable& table() { return window.page()->table(); }

    QTemporaryDir dir;
    SolfaMainWindow window;
    ScriptedInteraction* ui = nullptr;
};

double heap_mb() {
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}

// The extra time and heap of a 1000-measure song over a 17-measure one; the
// short song is opened first, so the difference is the long song's own.
void BM_OpenLongSongOverShortOne(benchmark::State& state) {
    double extra_seconds = 0;
    double extra_mb = 0;
    for (auto _ : state) {
        Program program;
        const QString short_song = program.write("short.solfa", 17);
        const QString long_song = program.write("long.solfa", 1000);
        program.open(short_song);
        const double short_heap = heap_mb();
        const double short_time = program.open(short_song);
        const double long_time = program.open(long_song);
        extra_mb = heap_mb() - short_heap;
        extra_seconds = long_time - short_time;
        if (program.table().model()->columnCount() != 23 * 1000)
            state.SkipWithError("the song did not open");
    }
    state.counters["extra_ms"] = extra_seconds * 1000;
    state.counters["extra_heap_MB"] = extra_mb;
}
BENCHMARK(BM_OpenLongSongOverShortOne)->Unit(benchmark::kMillisecond)->Iterations(3);

// One long song for the benchmarks below, opened once.
Program& long_program() {
    static Program* program = [] {
        auto* p = new Program;
        p->open(p->write("long.solfa", 1000));
        return p;
    }();
    return *program;
}

template <typename Step> double timed(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The toolbar's "add measures" with 100, then its undo and its redo; the song
// is back at 1000 measures at the end of each turn.
void BM_AddHundredMeasuresUndoRedo(benchmark::State& state) {
    Program& program = long_program();
    SolfaWindow& page = *program.window.page();
    program.ui->count = 100;
    double add = 0, undo = 0, redo = 0;
    for (auto _ : state) {
        add = std::max(add, timed([&] { page.measures().add(); }));
        undo = std::max(undo, timed([&] { page.undo(); }));
        redo = std::max(redo, timed([&] { page.redo(); }));
        state.PauseTiming();
        page.undo();
        state.ResumeTiming();
    }
    if (program.table().model()->columnCount() != 23 * 1000)
        state.SkipWithError("the undo did not give the song back");
    state.counters["add_ms"] = add;
    state.counters["undo_ms"] = undo;
    state.counters["redo_ms"] = redo;
}
BENCHMARK(BM_AddHundredMeasuresUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(5);

// A syllable typed into a soprano cell in the middle of the song and
// committed with Return: the keys up to the repainted view (an upper bound),
// and apart, up to the model telling the view the cell changed, which is
// where the view asks for its repaint.
void BM_TypeCell(benchmark::State& state) {
    Program& program = long_program();
    SolfaTable& table = program.table();
    table.setFocus();
    const int column = 500 * 23 + 2;
    int turn = 0;
    QElapsedTimer clock;
    qint64 to_request_ns = -1;
    double request_ns_total = 0;
    const QMetaObject::Connection watch =
        QObject::connect(table.model(), &QAbstractItemModel::dataChanged, [&] {
            if (to_request_ns < 0)
                to_request_ns = clock.nsecsElapsed();
        });
    for (auto _ : state) {
        state.PauseTiming();
        table.set_current_cell(2, column);
        table.scrollTo(table.currentIndex());
        QApplication::processEvents();
        const QString syllable = turn++ % 2 ? "d" : "r";
        to_request_ns = -1;
        state.ResumeTiming();
        clock.start();
        QTest::keyClick(&table, syllable.at(0).toLatin1());
        if (QWidget* editor = table.indexWidget(table.currentIndex()))
            QTest::keyClick(editor, Qt::Key_Return);
        // The view commits on its next turn; this also paints the change.
        QApplication::processEvents();
        state.PauseTiming();
        if (table.cell_text(2, column) != syllable || to_request_ns < 0) {
            state.SkipWithError("the cell did not take the syllable");
            break;
        }
        request_ns_total += double(to_request_ns);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    QObject::disconnect(watch);
    state.counters["to_repaint_request_ms"] =
        request_ns_total / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_TypeCell)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The grid's cell painter, counting the cells it paints.
class CountingDelegate : public BorderDelegate {
public:
    using BorderDelegate::BorderDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        ++painted;
        BorderDelegate::paint(painter, option, index);
    }
    mutable long painted = 0;
};

// One repaint of the grid's viewport, at the start of a song of
// state.range(0) measures: the same time for any length means only the
// visible cells are painted.
void BM_PaintGrid(benchmark::State& state) {
    Program program;
    program.open(program.write("song.solfa", int(state.range(0))));
    SolfaTable& table = program.table();
    table.scrollToTop();
    auto* counting = new CountingDelegate(&table);
    table.setItemDelegate(counting);
    for (auto _ : state)
        table.viewport()->repaint();
    state.counters["cells_painted"] = double(counting->painted) / double(state.iterations());
}
BENCHMARK(BM_PaintGrid)->Arg(17)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
