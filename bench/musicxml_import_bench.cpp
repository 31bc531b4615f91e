// Importing a four-part hymn from MusicXML: target under 50 ms.
#include <benchmark/benchmark.h>

#include <array>

#include <QFile>

#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/musicxml_import.h"
#include "documents/exchange/score_export.h"
#include "long_song.h"

namespace {
// The hymn of the tests: four parts, a pickup, a repeat with two endings,
// two verses of words.
void BM_ImportHymnFile(benchmark::State& state) {
    const QString path = QString(KANTILO_SOURCE_DIR) + "/tests/data/musicxml/hymn.musicxml";
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml_file(path));
}
BENCHMARK(BM_ImportHymnFile)->Unit(benchmark::kMillisecond);

// A long chorale: the four voices of 64 measures of the export benchmark's
// song (eighths, sixteenths, a triplet, a key change, two verses), as our
// own MusicXML export writes them.
void BM_ImportChorale(benchmark::State& state) {
    QString error;
    const std::optional<QByteArray> xml = song_musicxml(long_song(64), error);
    if (!xml) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml(*xml, "chorale.musicxml"));
    state.counters["bytes"] = double(xml->size());
}
BENCHMARK(BM_ImportChorale)->Unit(benchmark::kMillisecond);

// The hardest rhythm for sol-fa: 64 measures of four voices of sixteenths on
// sharpened notes, none of which a quarter comma may follow, so that every
// beat's notes must be moved to where the notation can write them.
QByteArray chromatic_sixteenths(int measures) {
    static const std::array<const char*, 5> steps = {"C", "D", "F", "G", "A"};
    static const std::array<int, 4> octaves = {4, 4, 3, 3};
    QByteArray xml = "<?xml version=\"1.0\"?><score-partwise version=\"4.0\"><part-list>";
    for (int p = 1; p <= 4; ++p)
        xml += QString("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>")
                   .arg(p)
                   .toUtf8();
    xml += "</part-list>";
    for (int p = 0; p < 4; ++p) {
        xml += QString("<part id=\"P%1\">").arg(p + 1).toUtf8();
        for (int m = 0; m < measures; ++m) {
            xml += QString("<measure number=\"%1\">").arg(m + 1).toUtf8();
            if (m == 0)
                xml += "<attributes><divisions>4</divisions><key><fifths>0</fifths></key>"
                       "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>";
            for (int n = 0; n < 16; ++n)
                xml += QString("<note><pitch><step>%1</step><alter>1</alter><octave>%2</octave>"
                               "</pitch><duration>1</duration></note>")
                           .arg(steps[std::size_t((m * 16 + n * 7 + p) % 5)])
                           .arg(octaves[std::size_t(p)])
                           .toUtf8();
            xml += "</measure>";
        }
        xml += "</part>";
    }
    return xml + "</score-partwise>";
}

void BM_ImportChromaticSixteenths(benchmark::State& state) {
    const QByteArray xml = chromatic_sixteenths(64);
    for (auto _ : state)
        benchmark::DoNotOptimize(import_musicxml(xml, "chromatic.musicxml"));
}
BENCHMARK(BM_ImportChromaticSixteenths)->Unit(benchmark::kMillisecond);
} // namespace
