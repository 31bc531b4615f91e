// Exporting a 1000-measure four-part song with two lyric lines, from the
// page's texts to the file's bytes: reading it as Play does, then MusicXML
// or MIDI. Target: under 1 s each.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"
#include "long_song.h"

namespace {

template <std::optional<QByteArray> (*make)(const Song&, QString&)>
void BM_Export(benchmark::State& state) {
    const Song song = long_song(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        QString error;
        const std::optional<QByteArray> file = make(song, error);
        bytes = file->size();
        benchmark::DoNotOptimize(file->constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK_TEMPLATE(BM_Export, song_musicxml)
    ->Name("BM_ExportMusicXml")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, song_midi)
    ->Name("BM_ExportMidi")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

} // namespace
