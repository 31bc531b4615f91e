// Importing a four-voice hymn from a MIDI file: target under 50 ms.
#include <benchmark/benchmark.h>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/midi_import.h"
#include "long_song.h"

namespace {
// 64 measures of the export benchmark's song (eighths, sixteenths, a
// triplet, a key change) in four voices, as our own MIDI export writes them.
void BM_ImportFourVoiceMidi(benchmark::State& state) {
    QString error;
    const std::optional<QByteArray> midi = song_midi(long_song(64), error);
    if (!midi) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(import_midi(*midi, "chorale.mid"));
    state.counters["bytes"] = double(midi->size());
}
BENCHMARK(BM_ImportFourVoiceMidi)->Unit(benchmark::kMillisecond);
} // namespace
