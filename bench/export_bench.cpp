// Exporting a 1000-measure four-part song with two lyric lines, from the
// page's texts to the file's bytes: reading it as Play does, then MusicXML
// or MIDI. Target: under 1 s each.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "documents/midi_export.h"
#include "documents/musicxml_export.h"
#include "documents/score_export.h"

namespace {

// Quarters, eighths, sixteenths, a triplet, holds and rests in every voice,
// lyrics under every soprano beat.
SongTexts long_song(int measures) {
    SongTexts song;
    song.title = "Hira lava";
    song.author = "Rakoto";
    song.key = "D";
    song.tempo = "96";
    song.time_signature = "4/4";
    const int width = 7;
    const QStringList patterns[4] = {{"d", "r.m", "f,s.l,t", "d'.t.l"},
                                     {"m.r", "d", "-", "f"},
                                     {"s,", "l,.t,", "d", ""},
                                     {"d,.s,", "d,", "f,.,s,", "d,"}};
    const QStringList words = {"Ha-", "ja", "ny", "fo"};
    for (int row = 0; row < SongTexts::row_count; ++row)
        song.rows[row].reserve(measures * width);
    for (int column = 0; column < measures * width; ++column) {
        const int position = column % width;
        const bool separator = position % 2 == 1;
        const int beat = position / 2;
        song.rows[0] << (column == 7 * width ? "Do dia G" : "");
        song.rows[1] << (position == 0 ? QString::number(column / width + 1) : "");
        for (int voice = 0; voice < 4; ++voice)
            song.rows[2 + voice] << (separator ? ":" : patterns[voice][beat]);
        for (int row = 6; row < SongTexts::row_count; ++row)
            song.rows[row] << (!separator && row < 8 ? words[beat] : "");
    }
    return song;
}

template <std::optional<QByteArray> (*make)(const ScoreExport&, QString&)>
void BM_Export(benchmark::State& state) {
    const SongTexts song = long_song(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        QString error;
        const std::optional<ScoreExport> score = prepare_score_export(song, error);
        const std::optional<QByteArray> file = make(*score, error);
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
