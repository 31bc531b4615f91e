#pragma once

#include <memory>

#include "grid/solfa_table.h"
#include "song/song_document.h"

// A shown grid over a long 4/4 song, its texts written as opening would
// (no history), every cell but the numbers and separators full of text
// when asked.
struct LongSongGrid {
    LongSongGrid(int measures, bool full_of_text) {
        Song song = Song::blank("4/4", measures);
        if (full_of_text)
            for (int row = 0; row < Song::row_count; ++row)
                for (int column = 0; column < song.column_count(); ++column) {
                    if (row == song_rows::measure_numbers ||
                        song_rows::is_separator_text(song.text(row, column)))
                        continue;
                    song.set_text(row, column, song_rows::is_voice(row) ? "d.r,m" : "tonony");
                }
        document.reset(std::move(song), QString());
        table = std::make_unique<SolfaTable>(document);
        table->resize(1200, 500);
        table->show();
    }

    int width() const { return document.song().measure_width(); }

    SongDocument document;
    std::unique_ptr<SolfaTable> table;
};
