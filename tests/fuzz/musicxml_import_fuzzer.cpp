// Any bytes, MusicXML text or .mxl archive: the import either refuses them
// with its own error or gives a song whose every cell Play accepts, that
// plays every note the import kept, and that saves and opens again as it is.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "documents/exchange/musicxml_import.h"
#include "notation/time_signature.h"
#include "playback/performance_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MusicXmlImport imported;
    try {
        imported = import_musicxml(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)), "fuzz.xml");
    } catch (const MusicXmlError&) {
        return 0;
    }
    const Song& song = imported.song;
    const int nb_col = columns_per_measure(song.time_signature);
    if (nb_col == 0 || song.column_count() == 0 || song.column_count() % nb_col != 0)
        std::abort();
    const SongReading reading = read_performance(song, 0);
    if (!reading.playable())
        std::abort();
    const PerformancePlan& plan = reading.plan();
    std::int64_t played = 0;
    for (const PlaybackEvent& event : plan.events)
        played += event.is_on() ? 1 : 0;
    if (played != imported.figures.notes)
        std::abort();
    if (opened_song(read_project_record(make_project_record(song))).rows != song.rows)
        std::abort();
    return 0;
}
