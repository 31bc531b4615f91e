// Autosave of a 1000-measure 4/4 song from the page: reading every cell,
// building the recovery record, encoding it and writing the file, all on the
// GUI thread (the time typing waits for).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/project_files.h"
#include "app/qt_user_interaction.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/solfa_window.h"
#include "documents/project/autosaver.h"
#include "grid/solfa_table.h"
#include "playback/recording_synthesizer.h"
#include "song_builder.h"

namespace {

void BM_AutosaveLongSong(benchmark::State& state) {
    QTemporaryDir dir;
    SolfaMainWindow window;
    PageServices services;
    services.make_synthesizer = [] { return std::make_unique<RecordingSynthesizer>(); };
    // Nothing here opens a dialog.
    services.make_interaction = [](QWidget* parent) {
        return std::make_unique<QtUserInteraction>(parent);
    };
    services.recovery_folder = dir.filePath("recovery");
    window.build_page({"Hira lava", "4/4", "96", "D"}, std::move(services));
    SolfaWindow* page = window.page();
    fill_song(*page, int(state.range(0)));
    CellChanges lyrics;
    for (int c = 0; c < page->document().song().column_count(); c += 2)
        lyrics.push_back({6, c, {}, "tia"});
    page->document().set_cells(lyrics);

    Autosaver* saver = page->files().autosaver();
    for (auto _ : state) {
        saver->song_changed();
        saver->write_due();
    }
    if (!saver->file().exists())
        state.SkipWithError("nothing was written");
}
BENCHMARK(BM_AutosaveLongSong)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
