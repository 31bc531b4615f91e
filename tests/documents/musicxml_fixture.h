/*
 * Builds MusicXML scores as strings and turns an imported song back into text that a test can
 * compare. The fragment builders return pieces that callers join with + into the content of a
 * measure; partwise then numbers the measures and wraps the parts into a document. That document
 * can be imported as it is or packed into a real zip by archive. Durations are in the unit set by
 * the divisions given to attributes.
 */
#pragma once

#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <zip.h>

#include "documents/project/project_record.h"
#include "notation/time_signature.h"

// Small MusicXML scores written in the tests themselves: notes, attributes
// and measures as text, wrapped in the smallest partwise score.

// A pitch such as "C4", "F#5" or "Bb3"; `extra` goes inside the note.
inline QString note(const QString& pitch, int duration, const QString& extra = {}) {
    // The first character is the step, the last the octave, and what lies between is the
    // accidental: "F#5" gives F, 1 and 5, while "C4" leaves the accidental empty and writes no
    // alter element.
    const QString step = pitch.left(1);
    const QString accidental = pitch.mid(1, pitch.size() - 2);
    const QString alter =
        accidental == "#" ? "<alter>1</alter>" : (accidental == "b" ? "<alter>-1</alter>" : "");
    // MusicXML wants the chord element before the pitch, so it is lifted out of `extra`; what
    // remains, such as ties or lyrics, follows the duration.
    return QString("<note>%1<pitch><step>%2</step>%3<octave>%4</octave></pitch>"
                   "<duration>%5</duration>%6</note>")
        .arg(extra.contains("<chord/>") ? "<chord/>" : "", step, alter, pitch.right(1))
        .arg(duration)
        .arg(QString(extra).remove("<chord/>"));
}

inline QString rest(int duration, const QString& extra = {}) {
    return QString("<note><rest/><duration>%1</duration>%2</note>").arg(duration).arg(extra);
}

// `extra` goes inside the key element after the fifths, which is where a mode belongs.
inline QString attributes(int divisions, int fifths, const QString& time = "4/4",
                          const QString& extra = {}) {
    return QString("<attributes><divisions>%1</divisions><key><fifths>%2</fifths>%3</key>"
                   "<time><beats>%4</beats><beat-type>%5</beat-type></time></attributes>")
        .arg(divisions)
        .arg(fifths)
        .arg(extra, time.section('/', 0, 0), time.section('/', 1, 1));
}

// Moves the writing position back, in divisions, so that the next notes sound together with
// earlier ones, as a second voice does.
inline QString backup(int duration) {
    return QString("<backup><duration>%1</duration></backup>").arg(duration);
}

inline QString lyric(int verse, const QString& syllabic, const QString& text) {
    return QString("<lyric number=\"%1\"><syllabic>%2</syllabic><text>%3</text></lyric>")
        .arg(verse)
        .arg(syllabic, text);
}

struct PartXml {
    QString name;
    QStringList measures; // the content of each measure
};

inline QByteArray partwise(const std::vector<PartXml>& parts, const QString& header = {}) {
    QString list;
    QString body;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // The same id ties the entry in the part list to the part's body.
        const QString id = QString("P%1").arg(p + 1);
        list += QString("<score-part id=\"%1\"><part-name>%2</part-name></score-part>")
                    .arg(id, parts[p].name);
        body += QString("<part id=\"%1\">").arg(id);
        for (int m = 0; m < parts[p].measures.size(); ++m)
            body +=
                QString("<measure number=\"%1\">%2</measure>").arg(m + 1).arg(parts[p].measures[m]);
        body += "</part>";
    }
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<score-partwise version=\"4.0\">%1<part-list>%2</part-list>%3"
                   "</score-partwise>\n")
        .arg(header, list, body)
        .toUtf8();
}

// The beat cells of a row (separators left out), joined by "|".
inline QString beat_cells(const Song& song, int row) {
    // Parity is taken from the place inside the measure, not from the column in the whole row, so
    // it starts anew at each bar line.
    const int nb_col = columns_per_measure(song.time_signature);
    QStringList cells;
    for (int c = 0; c < song.column_count(); ++c)
        if ((c % nb_col) % 2 == 0)
            cells.append(song.rows[row][c]);
    return cells.join('|');
}

// Writes a zip archive of (name, content) entries and returns its bytes.
inline QByteArray archive(const std::vector<std::pair<const char*, QByteArray>>& entries) {
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/score.mxl").toUtf8();
    int error = 0;
    zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The archive reads the contents when it is closed.
    for (const auto& [name, content] : entries)
        zip_file_add(zip, name,
                     zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0),
                     ZIP_FL_OVERWRITE);
    // Closing writes the archive to disk, so the bytes can be read back only afterwards, and
    // before `dir` deletes its folder at the end of the function.
    zip_close(zip);
    QFile file(QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
