#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "documents/exchange/musicxml_error.h"
#include "documents/project/project_record.h"
#include "notation/rational.h"
#include "song/voice.h"

// A place of the imported song that could not be written exactly as the
// score has it. The measure is the song's (counted from 1, repeats written
// out); a remark about the whole score has no measure, one about no single
// voice has no voice.
struct ImportRemark {
    std::optional<int> measure;
    std::optional<Voice> voice;
    QString what;
    friend bool operator==(const ImportRemark&, const ImportRemark&) = default;
};

// How far the written rhythm strays from the score's, over all voices.
struct RhythmFigures {
    std::int64_t approximated_beats = 0; // in the stretches of beats written otherwise
    Rational largest_onset_error;        // in beats
    std::int64_t notes = 0;              // every note that sings, each written once
};

struct MusicXmlImport {
    ProjectRecord record; // what opening the song would read
    Song song;            // the page it gives
    std::vector<ImportRemark> remarks;
    RhythmFigures figures;
};

// Larger files are refused unread.
inline constexpr qint64 max_musicxml_file_size = 64 * 1024 * 1024;

// The sol-fa song that plays as the score: MusicXML text or a compressed
// .mxl archive (told apart by their content). `file_name` gives the title
// when the score has none. Throws MusicXmlError.
MusicXmlImport import_musicxml(const QByteArray& bytes, const QString& file_name);

// The same from a file. Throws MusicXmlError.
MusicXmlImport import_musicxml_file(const QString& path);

// One line of the report, "Mesure 12, alto : ...".
QString remark_text(const ImportRemark& remark);
