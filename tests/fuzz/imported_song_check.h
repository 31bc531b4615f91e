#pragma once

// What every import must give when it does not refuse: a song whose every
// cell Play accepts, that plays every note the import kept, and that saves
// and opens again as it is. Aborts otherwise.
#include <cstdint>
#include <cstdlib>

#include "documents/exchange/imported_song.h"
#include "notation/time_signature.h"
#include "playback/performance_plan.h"

inline void check_imported_song(const SongImport& imported) {
    const Song& song = imported.song;
    const int nb_col = columns_per_measure(song.time_signature);
    if (nb_col == 0 || song.column_count() == 0 || song.column_count() % nb_col != 0)
        std::abort();
    const SongReading reading = read_performance(song, 0);
    if (!reading.playable())
        std::abort();
    std::int64_t played = 0;
    for (const PlaybackEvent& event : reading.plan().events)
        played += event.is_on() ? 1 : 0;
    if (played != imported.figures.notes)
        std::abort();
    if (opened_song(read_project_record(make_project_record(song))).rows != song.rows)
        std::abort();
}
