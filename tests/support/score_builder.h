#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "notation/rational.h"

// Builds MusicXML scores from plain note lists, as a notation program writes
// them: notes that cross a bar line are split and tied, triplets carry their
// time modification. The same lists tell what the score plays.

struct ScoreNote {
    ScoreNote(int midi, int duration, const QString& lyric = {})
        : midi(midi), duration(duration), lyric(lyric) {}
    int midi;      // -1: a rest
    int duration;  // in divisions
    QString lyric; // verse 1; a syllable that goes on ends with "-"
};

struct ScoreOutline {
    QString title = "Hira";
    QString time = "4/4";
    int divisions = 12; // per quarter note: sixteenths and triplet eighths both fit
    int fifths = 0;
    int pickup = 0;                 // divisions in a first, short measure; 0 for none
    std::map<int, int> key_changes; // measure index -> fifths
    int tempo = 80;                 // quarter notes per minute
    std::vector<QString> part_names = {"Soprano", "Alto", "Ténor", "Basse"};
};

inline int score_measure_length(const ScoreOutline& outline) {
    const int beats = outline.time.section('/', 0, 0).toInt();
    const int beat_type = outline.time.section('/', 1, 1).toInt();
    return beats * outline.divisions * 4 / beat_type;
}

// Spelled with sharps, or with flats as a flat key would have it.
inline QString score_pitch_xml(int midi, bool flats = false) {
    static const char* sharp_steps[12] = {"C", "C", "D", "D", "E", "F",
                                          "F", "G", "G", "A", "A", "B"};
    static const char* flat_steps[12] = {"C", "D", "D", "E", "E", "F",
                                         "G", "G", "A", "A", "B", "B"};
    static const int alters[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    const int pc = midi % 12;
    return QString("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
        .arg(flats ? flat_steps[pc] : sharp_steps[pc])
        .arg(alters[pc] ? (flats ? "<alter>-1</alter>" : "<alter>1</alter>") : "")
        .arg(midi / 12 - 1);
}

// The measures of one voice: each a list of note elements.
inline std::vector<QString> score_voice_measures(const ScoreOutline& outline,
                                                 const std::vector<ScoreNote>& notes) {
    const int full = score_measure_length(outline);
    std::vector<QString> measures(1);
    int room = outline.pickup > 0 ? outline.pickup : full;
    for (const ScoreNote& note : notes) {
        int left = note.duration;
        bool tied_from_before = false;
        bool first_piece = true;
        while (left > 0) {
            if (room == 0) {
                measures.emplace_back();
                room = full;
            }
            const int piece = std::min(left, room);
            left -= piece;
            room -= piece;
            QString xml = "<note>";
            xml += note.midi < 0 ? "<rest/>" : score_pitch_xml(note.midi, outline.fifths < 0);
            xml += QString("<duration>%1</duration>").arg(piece);
            if (note.midi >= 0 && tied_from_before)
                xml += "<tie type=\"stop\"/>";
            if (note.midi >= 0 && left > 0)
                xml += "<tie type=\"start\"/>";
            // A third of a quarter note is a triplet eighth.
            if ((piece * 3) % outline.divisions == 0 && (piece * 2) % outline.divisions != 0 &&
                piece < outline.divisions)
                xml += "<time-modification><actual-notes>3</actual-notes>"
                       "<normal-notes>2</normal-notes></time-modification>";
            if (first_piece && !note.lyric.isEmpty()) {
                const bool goes_on = note.lyric.endsWith('-');
                xml += QString("<lyric number=\"1\"><syllabic>%1</syllabic><text>%2</text></lyric>")
                           .arg(goes_on ? "begin" : "single",
                                goes_on ? note.lyric.chopped(1) : note.lyric);
            }
            xml += "</note>";
            measures.back() += xml;
            tied_from_before = true;
            first_piece = false;
        }
    }
    return measures;
}

inline QByteArray build_score(const ScoreOutline& outline,
                              const std::vector<std::vector<ScoreNote>>& voices) {
    QString list;
    QString body;
    for (std::size_t p = 0; p < voices.size(); ++p) {
        const QString id = QString("P%1").arg(p + 1);
        list += QString("<score-part id=\"%1\"><part-name>%2</part-name></score-part>")
                    .arg(id, outline.part_names[p]);
        const std::vector<QString> measures = score_voice_measures(outline, voices[p]);
        body += QString("<part id=\"%1\">").arg(id);
        for (std::size_t m = 0; m < measures.size(); ++m) {
            body += QString("<measure number=\"%1\"%2>")
                        .arg(outline.pickup > 0 ? int(m) : int(m) + 1)
                        .arg(m == 0 && outline.pickup > 0 ? " implicit=\"yes\"" : "");
            if (m == 0)
                body += QString("<attributes><divisions>%1</divisions><key><fifths>%2</fifths>"
                                "</key><time><beats>%3</beats><beat-type>%4</beat-type></time>"
                                "</attributes><direction><sound tempo=\"%5\"/></direction>")
                            .arg(outline.divisions)
                            .arg(outline.fifths)
                            .arg(outline.time.section('/', 0, 0), outline.time.section('/', 1, 1))
                            .arg(outline.tempo);
            else if (outline.key_changes.count(int(m)))
                body += QString("<attributes><key><fifths>%1</fifths></key></attributes>")
                            .arg(outline.key_changes.at(int(m)));
            body += measures[m] + "</measure>";
        }
        body += "</part>";
    }
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 "
                   "Partwise//EN\" \"http://www.musicxml.org/dtds/partwise.dtd\">\n"
                   "<score-partwise version=\"4.0\"><work><work-title>%1</work-title></work>"
                   "<part-list>%2</part-list>%3</score-partwise>\n")
        .arg(outline.title, list, body)
        .toUtf8();
}

// The notes the score plays, per voice, as (onset, MIDI number, duration) in
// beat cells from the start of the sol-fa song (a pickup ends its first measure).
struct PlayedNote {
    Rational onset;
    int midi;
    Rational duration;
};

inline std::vector<std::vector<PlayedNote>>
score_played_notes(const ScoreOutline& outline, const std::vector<std::vector<ScoreNote>>& voices) {
    const int beat_type = outline.time.section('/', 1, 1).toInt();
    const int per_beat = outline.divisions * 4 / beat_type;
    const int full = score_measure_length(outline);
    const Rational start(outline.pickup > 0 ? full - outline.pickup : 0, per_beat);
    std::vector<std::vector<PlayedNote>> played;
    for (const auto& voice : voices) {
        played.emplace_back();
        Rational at = start;
        for (const ScoreNote& note : voice) {
            const Rational length(note.duration, per_beat);
            if (note.midi >= 0)
                played.back().push_back({at, note.midi, length});
            at += length;
        }
    }
    return played;
}
