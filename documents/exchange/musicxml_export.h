#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "documents/exchange/score_export.h"

// The song as staff notation, MusicXML 4.0 partwise, uncompressed: four
// parts Soprano, Alto, Ténor, Basse holding exactly the notes of the events
// of their channels, with the key and its changes, the time signature, the
// tempo, title, author and the lyric rows under the soprano. Never refuses;
// the optional keeps the exporters interchangeable.
std::optional<QByteArray> song_musicxml(const ScoreExport& score, QString& error);
