// A long song must export fast and stay small: a mass of 500 measures in 4/4
// with all six lyric lines, every cell written.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_export.h"

namespace {

// Twelve rows are filled cell by cell, seven columns to a measure. A cell that gets no text is
// still appended, so column c means the same place in every row.
Song full_song(int measures) {
    Song song;
    song.title = "Lamesa\\nho an'ny Hira";
    song.author = "Rakoto, Rabe";
    song.key = "F#";
    song.time_signature = "4/4";
    const QStringList voices = {"d.r,m", "s", "l,t", "d'"};
    const QStringList words = {"ha", "ja", "ina", "ny", "ana", "ra", "na"};
    for (int c = 0; c < measures * 7; ++c) {
        const int p = c % 7;
        for (int r = 0; r < 12; ++r) {
            QString text;
            // 56 columns are eight measures, so the marking returns at measures 1, 9, 17 and so
            // on. In the voice rows position 3 takes a bar, 1 and 5 a colon. Adding r shifts the
            // texts between rows: in column 0, row 2 takes voices[2] and row 3 voices[3].
            if (r == 0 && p == 0 && c % 56 == 0)
                text = "Do dia G";
            else if (r == 1 && p == 0)
                text = QString::number(c / 7 + 1);
            else if (r >= 2 && r <= 5)
                text = p % 2 == 1 ? (p == 3 ? "|" : ":") : voices[(c + r) % voices.size()];
            else if (r >= 6 && p % 2 == 0)
                text = words[(c + r) % words.size()];
            song.rows[r] << text;
        }
    }
    return song;
}

// The song is built before the loop, so the timing covers the export alone.
void export_long_song(benchmark::State& state) {
    const Song song = full_song(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("lamesa.pdf");
    for (auto _ : state) {
        if (!export_song_pdf(song, {}, path))
            state.SkipWithError("export failed");
    }
    // Read after the loop, when the path holds the last pass's export.
    state.counters["file_MB"] = QFileInfo(path).size() / (1024.0 * 1024.0);
}

// The layout and drawing alone, without the file.
void render_long_song(benchmark::State& state) {
    const Song song = full_song(int(state.range(0)));
    for (auto _ : state) {
        // Each pass renders into a new document, and the song's elements are made again inside the
        // timed loop.
        PdfDocument document("unused.pdf", {PdfDocument::a4_width, PdfDocument::a4_height},
                             QMarginsF(30, 20, 30, 20));
        benchmark::DoNotOptimize(document.render(
            song_pdf_elements(song), [](PdfCanvas& canvas) { draw_page_footer(canvas); }));
    }
}

BENCHMARK(render_long_song)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(export_long_song)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
