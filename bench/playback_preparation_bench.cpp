// From pressing Play to the first note of a 1000-measure 4/4 song, with the
// bank already loaded: a dispatch figure, up to the note-on handed to a
// recording synthesizer (heard_timing_bench measures it in FluidSynth's sound).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "app/play_control.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "playback/plan_player.h"
#include "playback/recording_synthesizer.h"
#include "song_builder.h"

namespace {

class FirstNoteSynthesizer : public RecordingSynthesizer {
public:
    int noteon(int, int, int) override {
        if (first_note_ns < 0)
            first_note_ns = clock.nsecsElapsed();
        return 0;
    }
    int noteoff(int, int) override { return 0; }
    int cc(int, int, int) override { return 0; }
    QElapsedTimer clock;
    qint64 first_note_ns = -1;
};

void BM_PlayToFirstNote(benchmark::State& state) {
    SolfaMainWindow window;
    FirstNoteSynthesizer* made = nullptr;
    PageServices services;
    services.make_synthesizer = [&made] {
        auto synth = std::make_unique<FirstNoteSynthesizer>();
        made = synth.get();
        return synth;
    };
    window.build_page({"", "4/4", "120", "C"}, std::move(services));
    SolfaWindow& page = *window.page();
    FirstNoteSynthesizer& synth = *made;
    fill_song(page, static_cast<int>(state.range(0)));
    page.play(); // the bank is loaded from here on
    for (auto _ : state) {
        synth.first_note_ns = -1;
        synth.clock.start();
        page.play();
        state.SetIterationTime(synth.first_note_ns / 1e9);
    }
    page.stop();
    state.SetLabel("dispatch: Play to the first note-on handed to the synthesizer");
}
BENCHMARK(BM_PlayToFirstNote)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
