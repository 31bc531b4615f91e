#pragma once

#include <QStringList>

#include "app/solfa_window.h"
#include "song/song_document.h"

// Gives a page's song `measures` measures of four voices in quarters and
// eighths, each voice with its own pattern so that groups mix offs and ons;
// the song comes in as an opened one does.
inline void fill_song(SolfaWindow& page, int measures) {
    SongDocument& document = page.document();
    Song song = document.song();
    if (song.measure_count() < measures)
        song.append_measures(measures - song.measure_count());
    const QStringList patterns[4] = {{"d", "r.m", "f", "s.l"},
                                     {"m.r", "d", "r.m", "f"},
                                     {"s,", "l,.t,", "d", "t,.d"},
                                     {"d,.s,", "d,", "f,.s,", "d,"}};
    const int width = song.measure_width();
    for (int voice = 0; voice < 4; ++voice) {
        int beat = 0;
        for (int column = 0; column < song.column_count(); ++column)
            if ((column % width) % 2 == 0)
                song.set_text(song_rows::voice_row(voice + 1), column, patterns[voice][beat++ % 4]);
    }
    document.reset(std::move(song), document.path(), document.is_modified());
}
