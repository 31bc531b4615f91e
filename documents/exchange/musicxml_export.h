#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "documents/exchange/score_export.h"

// The song as staff notation, MusicXML 4.0 partwise, uncompressed: four
// parts Soprano, Alto, Ténor, Basse holding exactly the notes that Play sends
// on their channels, with the key and its changes, the time signature, the
// tempo, title, author and the lyric rows under the soprano. It always
// succeeds; `error` is there for the exports' common shape.
std::optional<QByteArray> song_musicxml(const Song& song, const ScoreExport& score, QString& error);
// The same reading the song first: nothing, with the reason in `error`, only
// when Play refuses it (as read_score_export tells it).
std::optional<QByteArray> song_musicxml(const Song& song, QString& error);
