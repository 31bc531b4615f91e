#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "playback/score_reader.h"
#include "song/song.h"

// The singers' page: one HTML file that shows the song's sol-fa and lyrics
// and plays what Play plays, with recordings of the bank at `bank_path`
// inside it, so that it needs nothing else, not even a connection. The song
// travels as JSON in which '<', '>' and '&' are escaped, and the page shows
// every text of it as text, never as markup.
//
// Nothing, with the reason in `error`, when the song is read as Play refuses
// it (the refused cell then also in `refused_cell`) or the bank cannot be
// read.
std::optional<QByteArray> singers_page(const Song& song, const QString& bank_path, QString& error,
                                       std::optional<CellPosition>* refused_cell = nullptr);

// JSON made safe inside an HTML script element: '<', '>' and '&' as \u003c,
// \u003e and \u0026, which only strings can hold.
QByteArray script_safe_json(const QByteArray& json);
