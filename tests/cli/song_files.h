/*
 * Lets a test describe a song as short lists and get a `.solfa` file from it. The lists are laid
 * out as a grid of 12 rows, written as JSON beside the target, and handed to the CLI's `save`
 * command. The result is true only if the JSON file could be opened and `save` returned 0.
 */
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "support/cli_runner.h"

// Writes a song to a .solfa file through `kantilo-cli save`. Voice cells are
// given beat by beat, marks column by column; the grid has `measures`
// measures of the time signature.
inline bool write_song(const QString& path, const QString& time_signature, const QString& tempo,
                       const QString& key, const std::array<QStringList, 4>& voices,
                       const QMap<int, QString>& marks = {}, int measures = 1,
                       const QString& title = "Hira") {
    const int n = time_signature.section('/', 0, 0).toInt();
    // Beats stand in even columns with a separator between two of them, none after the last: 3/4
    // gives 5 columns, so two measures take 10.
    const int width = 2 * n - 1;
    const int columns = width * measures;
    QJsonArray rows;
    for (int row = 0; row < 12; ++row) {
        QJsonArray cells;
        int beat = 0;
        for (int column = 0; column < columns; ++column) {
            QString text;
            const bool separator = (column % width) % 2 == 1;
            if (row == 0)
                text = marks.value(column);
            else if (row >= 2 && row <= 5)
                text = separator ? ":" : voices[row - 2].value(beat);
            // Beats count on across measures; past the end of a voice's list, `value` gives an
            // empty cell.
            if (!separator)
                ++beat;
            cells.append(text);
        }
        rows.append(cells);
    }
    QJsonObject song{{"title", title},
                     {"author", ""},
                     {"key", key},
                     {"tempo", tempo},
                     {"time_signature", time_signature},
                     {"rows", rows}};
    const QString json_path = path + ".json";
    QFile json(json_path);
    if (!json.open(QIODevice::WriteOnly))
        return false;
    json.write(QJsonDocument(song).toJson());
    // Closed first, so that the bytes are on disk when the command reads them.
    json.close();
    return run_cli({"save", json_path, path}).status == 0;
}
