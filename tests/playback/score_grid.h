#pragma once

#include <array>
#include <map>
#include <ostream>

#include "playback/score_reader.h"

// A grid of texts laid out as the editor lays it out: measures of n beat
// cells with a separator column between two beats, twelve rows. Voice cells
// are given per beat; marks per column.
inline Song score_grid(int beats_per_measure, int measures,
                       const std::array<QStringList, 4>& voice_beats,
                       const std::map<int, QString>& marks = {}) {
    const int width = 2 * beats_per_measure - 1;
    const int columns = width * measures;
    Song grid;
    for (QStringList& row : grid.rows)
        row = QStringList(QVector<QString>(columns).toList());
    for (const auto& [column, text] : marks)
        grid.rows[0][column] = text;
    for (int voice = 0; voice < 4; ++voice) {
        int beat = 0;
        for (int column = 0; column < columns; ++column) {
            if ((column % width) % 2 == 1)
                grid.rows[2 + voice][column] = ":";
            else
                grid.rows[2 + voice][column] = voice_beats[voice].value(beat++);
        }
    }
    return grid;
}

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
