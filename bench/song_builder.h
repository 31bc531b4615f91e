#pragma once

#include <QStringList>
#include <QTableWidgetItem>

#include "app/solfa_window.h"
#include "grid/solfa_table.h"

// Fills a page's grid with `measures` measures of four voices in quarters
// and eighths, each voice with its own pattern so that groups mix offs and ons.
inline void fill_song(SolfaWindow& page, int measures) {
    while (page.table->columnCount() / page.table->nb_col < measures)
        page.add_mesure();
    const QStringList patterns[4] = {{"d", "r.m", "f", "s.l"},
                                     {"m.r", "d", "r.m", "f"},
                                     {"s,", "l,.t,", "d", "t,.d"},
                                     {"d,.s,", "d,", "f,.s,", "d,"}};
    const int width = page.table->nb_col;
    for (int voice = 0; voice < 4; ++voice) {
        int beat = 0;
        for (int column = 0; column < page.table->columnCount(); ++column)
            if ((column % width) % 2 == 0)
                page.table->item(2 + voice, column)->setText(patterns[voice][beat++ % 4]);
    }
}
