#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "documents/exchange/imported_song.h"
#include "documents/exchange/musicxml_error.h"
#include "documents/project/project_record.h"
#include "notation/rational.h"
#include "song/voice.h"

// What importing a score gives: the song, the record opening would read,
// and the report.
using MusicXmlImport = SongImport;

// Larger files are refused unread.
inline constexpr qint64 max_musicxml_file_size = 64 * 1024 * 1024;

// The sol-fa song that plays as the score: MusicXML text or a compressed
// .mxl archive (told apart by their content). `file_name` gives the title
// when the score has none. Throws MusicXmlError.
MusicXmlImport import_musicxml(const QByteArray& bytes, const QString& file_name);

// The same from a file. Throws MusicXmlError.
MusicXmlImport import_musicxml_file(const QString& path);
