// Project files at the size of the longest songs: the record of a 2000-measure
// 12/8 song encoded and decoded, and a 1000-measure 4/4 song opened in the page.
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/project_files.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/solfa_window.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "documents/value_stream/value_stream.h"
#include "full_song.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"
#include "opening_interaction.h"
#include "playback/recording_synthesizer.h"
#include "song/song_document.h"

// Heap bytes in use and their peak, to compare a decode's memory with the file.
namespace {
// Atomic because allocations may come from several threads at once.
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};
} // namespace

// Replaces the global operator new for the whole program, so it also counts what Qt and the
// benchmark library allocate through it; direct malloc calls are not counted. A request for zero
// bytes must still yield a non-null pointer, hence the 1.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    // Counts the block's usable size, not the requested one, because the delete below can ask for
    // that same figure again from the pointer alone.
    const std::size_t now = heap_in_use += malloc_usable_size(p);
    std::size_t peak = heap_peak.load();
    // Raises the peak without a lock. A failed exchange reloads peak: with now at 120 and peak at
    // 100, another thread storing 150 first makes the exchange fail, and the loop ends with 150
    // kept.
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    // The size must be read before the block is freed.
    if (p)
        heap_in_use -= malloc_usable_size(p);
    std::free(p);
}
// Sized deletes go through the same count; the size passed in is ignored, since it may be smaller
// than the usable size that was added.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Built on the first call and then shared by the record benchmarks.
const Song& song_12_8() {
    static const Song song = full_song("12/8", 2000);
    return song;
}

void BM_EncodeRecord(benchmark::State& state) {
    // Made outside the loop, so that only the encoding is timed; the next benchmark times both
    // steps.
    const ValueTree record = make_project_record(song_12_8());
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = encode_value_stream(record).size();
    state.counters["file_bytes"] = double(bytes);
    state.counters["strings"] = double(record.size());
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMillisecond);

void BM_BuildAndEncodeRecord(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_value_stream(make_project_record(song_12_8())));
}
BENCHMARK(BM_BuildAndEncodeRecord)->Unit(benchmark::kMillisecond);

void BM_DecodeRecord(benchmark::State& state) {
    const std::string bytes = encode_value_stream(make_project_record(song_12_8()));
    double peak_ratio = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use;
        // Restarts the peak from the current level, so each pass measures only its own growth. The
        // encoded bytes already exist and are not part of it.
        heap_peak = before;
        {
            const ValueTree tree = decode_value_stream(bytes);
            benchmark::DoNotOptimize(tree.size());
        }
        // The peak outlasts the tree freed just above. A rise from 50 MB to 80 MB on a 10 MB
        // record gives 3; the counter keeps the last pass's ratio.
        peak_ratio = double(heap_peak - before) / double(bytes.size());
    }
    state.counters["peak_heap_per_file_byte"] = peak_ratio;
}
BENCHMARK(BM_DecodeRecord)->Unit(benchmark::kMillisecond);

void BM_DecodeAndReadRecord(benchmark::State& state) {
    const std::string bytes = encode_value_stream(make_project_record(song_12_8()));
    for (auto _ : state)
        benchmark::DoNotOptimize(read_project_record(decode_value_stream(bytes)).voices.size());
}
BENCHMARK(BM_DecodeAndReadRecord)->Unit(benchmark::kMillisecond);

// The open command of the page, from the dialog's answer to the refilled grid.
void BM_OpenSongInPage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("long.solfa");
    save_record_file(file, make_project_record(full_song("4/4", int(state.range(0)))));

    SolfaMainWindow window;
    // Set when the page asks for its interaction. The page side receives ownership, so this
    // pointer only borrows the object.
    OpeningInteraction* ui = nullptr;
    PageServices services;
    services.make_synthesizer = [] { return std::make_unique<RecordingSynthesizer>(); };
    services.make_interaction = [&ui](QWidget* page) {
        auto opening = std::make_unique<OpeningInteraction>(page);
        ui = opening.get();
        return opening;
    };
    window.build_page({"Hira", "2/4", "80", "C"}, std::move(services));
    window.show();
    SolfaWindow* page = window.page();
    for (auto _ : state) {
        ui->file = file;
        page->files().open_project();
        QApplication::processEvents(); // the repaint the user waits for
    }
    // Seven columns to a 4/4 measure: 1000 measures must give 7000, otherwise the times would be
    // those of a failed opening.
    if (page->document().song().column_count() != 7 * state.range(0))
        state.SkipWithError("the song did not open");
}
BENCHMARK(BM_OpenSongInPage)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
