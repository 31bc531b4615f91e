#include "documents/exchange/musicxml_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include "notation/keys.h"
#include "notation/time_signature.h"
#include "song/voice.h"

namespace {

// Time is counted in twelfths of a beat cell: the parser's quarters and
// triplet thirds are all whole numbers of them. One division of the file is
// one such unit (12 a quarter in x/4, 24 in x/8, where a cell is an eighth).
constexpr std::int64_t units_per_cell = 12;

std::int64_t units_at(const Rational& time) {
    const std::int64_t units = ((time * Rational(units_per_cell)) + Rational(1, 2)).floor();
    return std::max<std::int64_t>(units, 0);
}

struct Lyric {
    int verse = 1;
    QString text;
    QString syllabic;
};

// One note or rest of a lane, before it is cut into written values.
struct Segment {
    std::int64_t start = 0;
    std::int64_t end = 0;
    int pitch = -1; // -1 for a rest
    std::vector<Lyric> lyrics;
    bool is_rest() const { return pitch < 0; }
};

// A part's notes in lanes that never overlap within themselves: the first
// lane holds the voice's line, a note that starts before the previous one
// has ended (irregular writing) goes to the next free lane. Every lane covers
// the whole score, its gaps filled with rests.
using Lane = std::vector<Segment>;

std::vector<Lane> lanes_of(const std::vector<PlaybackEvent>& events, int channel,
                           std::int64_t total) {
    std::vector<Segment> notes;
    std::map<int, std::deque<std::size_t>> open; // pitch -> notes still sounding, oldest first
    for (const PlaybackEvent& event : events) {
        if (event.channel != channel)
            continue;
        if (event.is_on()) {
            open[event.pitch].push_back(notes.size());
            notes.push_back({units_at(event.time), units_at(event.time), event.pitch, {}});
        } else if (auto found = open.find(event.pitch);
                   found != open.end() && !found->second.empty()) {
            notes[found->second.front()].end = units_at(event.time);
            found->second.pop_front();
        }
    }
    std::vector<Lane> lanes;
    std::vector<std::int64_t> lane_end;
    for (const Segment& note : notes) {
        if (note.end <= note.start)
            continue;
        std::size_t lane = 0;
        while (lane < lanes.size() && lane_end[lane] > note.start)
            ++lane;
        if (lane == lanes.size()) {
            lanes.emplace_back();
            lane_end.push_back(0);
        }
        if (lane_end[lane] < note.start)
            lanes[lane].push_back({lane_end[lane], note.start, -1, {}});
        lanes[lane].push_back(note);
        lane_end[lane] = note.end;
    }
    if (lanes.empty()) {
        lanes.emplace_back();
        lane_end.push_back(0);
    }
    for (std::size_t lane = 0; lane < lanes.size(); ++lane)
        if (lane_end[lane] < total)
            lanes[lane].push_back({lane_end[lane], total, -1, {}});
    return lanes;
}

// The beat a grid column belongs to: its own for a beat cell, the next one
// for a separator column.
int beat_of_column(int column, int width, int beats) {
    const int position = column % width;
    return column / width * beats + (position + 1) / 2;
}

// Each lyric cell goes to the first soprano note that starts in its beat and
// has no syllable of that verse yet. A trailing "-" continues the word.
void attach_lyrics(const Song& song, const ScoreExport& score, std::vector<Lane>& lanes) {
    const int width = measure_columns(score.beats_per_measure());
    std::vector<Segment*> notes;
    for (Lane& lane : lanes)
        for (Segment& segment : lane)
            if (!segment.is_rest())
                notes.push_back(&segment);
    std::sort(notes.begin(), notes.end(),
              [](const Segment* a, const Segment* b) { return a->start < b->start; });
    for (int verse = 1; verse <= song_rows::lyric_count; ++verse) {
        const QStringList& row = song.rows[song_rows::first_lyric + verse - 1];
        bool word_goes_on = false;
        auto next = notes.begin();
        for (int column = 0; column < row.size(); ++column) {
            QString text = row[column].trimmed();
            if (text.isEmpty())
                continue;
            const std::int64_t beat_start =
                beat_of_column(column, width, score.beats_per_measure()) * units_per_cell;
            while (next != notes.end() &&
                   ((*next)->start < beat_start ||
                    (!(*next)->lyrics.empty() && (*next)->lyrics.back().verse == verse)))
                ++next;
            if (next == notes.end() || (*next)->start >= beat_start + units_per_cell)
                continue;
            const bool continues = text.endsWith('-') && text.size() > 1;
            if (continues)
                text.chop(1);
            const char* syllabic =
                word_goes_on ? (continues ? "middle" : "end") : (continues ? "begin" : "single");
            (*next)->lyrics.push_back({verse, text, syllabic});
            word_goes_on = continues;
        }
    }
}

// Written note values in 64th notes, longest first; dotted ones are 3/2 of
// their plain value.
struct NoteValue {
    int length;
    const char* type;
    bool dotted;
};
constexpr std::array<NoteValue, 13> note_values = {{{96, "whole", true},
                                                    {64, "whole", false},
                                                    {48, "half", true},
                                                    {32, "half", false},
                                                    {24, "quarter", true},
                                                    {16, "quarter", false},
                                                    {12, "eighth", true},
                                                    {8, "eighth", false},
                                                    {6, "16th", true},
                                                    {4, "16th", false},
                                                    {3, "32nd", true},
                                                    {2, "32nd", false},
                                                    {1, "64th", false}}};

bool is_single_value(std::int64_t length) {
    return std::any_of(note_values.begin(), note_values.end(),
                       [&](const NoteValue& v) { return v.length == length; });
}

// One written note or rest: a value, and whether it is part of a triplet.
struct Written {
    std::int64_t start = 0;
    std::int64_t end = 0;
    const NoteValue* value = nullptr;
    bool triplet = false;
};

class ScoreWriter {
public:
    ScoreWriter(const ScoreExport& score, QXmlStreamWriter& xml)
        : score_(score), xml_(xml), eighths_(score.counts_in_eighths),
          measure_units_(std::int64_t(score.beats_per_measure()) * units_per_cell),
          group_cells_(score.beats_per_measure() == 4 && !eighths_ ? 2
                       : eighths_                                  ? 3
                                                                   : score.beats_per_measure()) {
        QString in_force = key_at(0);
        for (const auto& [beat, key] : score.plan.key_marks)
            if (key != in_force) {
                key_changes_[std::int64_t(beat) * units_per_cell] = key;
                in_force = key;
            }
    }

    void write_part(Voice voice, std::vector<Lane> lanes, std::int64_t total);

private:
    // 64ths of a whole-cell run, and of a part of a cell.
    std::int64_t cells_in_64ths(std::int64_t cells) const { return cells * (eighths_ ? 8 : 16); }
    void cut_whole_cells(std::int64_t from, std::int64_t to, std::vector<Written>& out) const;
    void cut_in_cell(std::int64_t from, std::int64_t to, bool triplet,
                     std::vector<Written>& out) const;
    void fill(std::int64_t from, std::int64_t to, std::int64_t length_64ths, bool triplet,
              std::vector<Written>& out) const;
    std::vector<Written> cut(std::int64_t from, std::int64_t to,
                             const std::vector<bool>& triplet_cells) const;

    void write_attributes(Voice voice, int measure);
    void write_key(const QString& key);
    void write_tempo();
    void write_lane(const Lane& lane, std::size_t& index, int lane_number, std::int64_t from,
                    std::int64_t to, const std::vector<bool>& triplet_cells);
    void write_note(const Segment& segment, const Written& written, int lane_number, bool tie_stop,
                    bool tie_start, bool first_of_note, bool tuplet_start, bool tuplet_stop);
    QString key_at(std::int64_t units) const {
        return key_in_force(score_.plan.key_marks, int(units / units_per_cell));
    }

    const ScoreExport& score_;
    QXmlStreamWriter& xml_;
    bool eighths_;
    std::int64_t measure_units_;
    std::int64_t group_cells_;
    std::map<std::int64_t, QString> key_changes_; // where the key in force becomes another
};

// The plain values of a stretch, longest first, the last one reaching `to`.
void ScoreWriter::fill(std::int64_t from, std::int64_t to, std::int64_t length_64ths, bool triplet,
                       std::vector<Written>& out) const {
    std::int64_t done = 0;
    while (done < length_64ths) {
        const NoteValue* value = &note_values.back();
        for (const NoteValue& v : note_values)
            if (v.length <= length_64ths - done) {
                value = &v;
                break;
            }
        const std::int64_t start = from + (to - from) * done / length_64ths;
        done += value->length;
        out.push_back({start, from + (to - from) * done / length_64ths, value, triplet});
    }
}

// Whole cells: a value may cover several beats, but not reach across a
// group's boundary (the half bar of 4/4, each dotted quarter of x/8) unless
// it starts on one and, in x/8, also ends on one.
void ScoreWriter::cut_whole_cells(std::int64_t from, std::int64_t to,
                                  std::vector<Written>& out) const {
    const std::int64_t first = from / units_per_cell;
    const std::int64_t last = to / units_per_cell;
    const bool on_group = first % group_cells_ == 0 && (!eighths_ || last % group_cells_ == 0);
    if (!on_group || !is_single_value(cells_in_64ths(last - first))) {
        const std::int64_t boundary = (first / group_cells_ + 1) * group_cells_;
        if (boundary < last && !(first % group_cells_ == 0 && last % group_cells_ == 0)) {
            cut_whole_cells(from, boundary * units_per_cell, out);
            cut_whole_cells(boundary * units_per_cell, to, out);
            return;
        }
    }
    fill(from, to, cells_in_64ths(last - first), false, out);
}

// Within one cell: quarters of it as sixteenths (eighth and dotted eighth);
// thirds written as triplets, three in the time of two.
void ScoreWriter::cut_in_cell(std::int64_t from, std::int64_t to, bool triplet,
                              std::vector<Written>& out) const {
    const std::int64_t units = to - from;
    std::int64_t length = 0;
    if (triplet)
        length = eighths_ ? units : 2 * units;
    else if (units % 3 == 0)
        length = eighths_ ? units * 2 / 3 : units * 4 / 3;
    else // a stray finer value: the nearest 64th
        length = std::max<std::int64_t>(1, (units * (eighths_ ? 2 : 4) + 1) / 3);
    fill(from, to, length, triplet, out);
}

std::vector<Written> ScoreWriter::cut(std::int64_t from, std::int64_t to,
                                      const std::vector<bool>& triplet_cells) const {
    std::vector<Written> out;
    while (from < to) {
        const std::int64_t cell = from / units_per_cell;
        const std::int64_t cell_end = (cell + 1) * units_per_cell;
        if (from % units_per_cell != 0 || to < cell_end) {
            const std::int64_t end = std::min(to, cell_end);
            cut_in_cell(from, end, std::size_t(cell) < triplet_cells.size() && triplet_cells[cell],
                        out);
            from = end;
        } else {
            const std::int64_t end = to / units_per_cell * units_per_cell;
            cut_whole_cells(from, end, out);
            from = end;
        }
    }
    return out;
}

void ScoreWriter::write_key(const QString& key) {
    xml_.writeStartElement("key");
    xml_.writeTextElement("fifths", QString::number(key_fifths(key)));
    xml_.writeTextElement("mode", "major");
    xml_.writeEndElement();
}

void ScoreWriter::write_attributes(Voice voice, int measure) {
    xml_.writeStartElement("attributes");
    xml_.writeTextElement("divisions", QString::number(eighths_ ? 24 : 12));
    write_key(key_at(std::int64_t(measure) * measure_units_));
    xml_.writeStartElement("time");
    xml_.writeTextElement("beats", QString::number(score_.beats_per_measure()));
    xml_.writeTextElement("beat-type", eighths_ ? "8" : "4");
    xml_.writeEndElement();
    xml_.writeStartElement("clef");
    xml_.writeTextElement("sign", voice == Voice::bass ? "F" : "G");
    xml_.writeTextElement("line", voice == Voice::bass ? "4" : "2");
    if (voice == Voice::tenor) // the tenor reads treble clef an octave down
        xml_.writeTextElement("clef-octave-change", "-1");
    xml_.writeEndElement();
    xml_.writeEndElement();
}

void ScoreWriter::write_tempo() {
    // Quarters a minute, so that each note starts when Play starts it.
    const double quarters =
        score_.plan.tempo * 1000.0 / score_.plan.factor / (eighths_ ? 2.0 : 1.0);
    const QString exact = QString::number(quarters, 'f', 4).remove(QRegularExpression("\\.?0+$"));
    // The tempo field counts beat cells in x/4 and, near enough, dotted
    // quarters in x/8 (a cell lasts 0.33 of a beat there): the mark shows that
    // figure. In x/8 it is 1% off the exact tempo, so the exact one comes
    // first, for readers that take the first tempo they meet.
    if (eighths_) {
        xml_.writeEmptyElement("sound");
        xml_.writeAttribute("tempo", exact);
    }
    xml_.writeStartElement("direction");
    xml_.writeAttribute("placement", "above");
    xml_.writeStartElement("direction-type");
    xml_.writeStartElement("metronome");
    xml_.writeTextElement("beat-unit", "quarter");
    if (eighths_)
        xml_.writeEmptyElement("beat-unit-dot");
    xml_.writeTextElement("per-minute", QString::number(score_.plan.tempo));
    xml_.writeEndElement();
    xml_.writeEndElement();
    if (!eighths_) {
        xml_.writeEmptyElement("sound");
        xml_.writeAttribute("tempo", exact);
    }
    xml_.writeEndElement();
}

// The sol-fa spelling: the key's own letters, "di ri fi si" raised and "ta"
// lowered, whatever the key; the five sharp keys are read as flat keys.
void write_pitch(QXmlStreamWriter& xml, int pitch, const QString& key) {
    static const QString letters = "CDEFGAB";
    static const std::array<int, 7> naturals = {0, 2, 4, 5, 7, 9, 11};
    // The degree each chromatic syllable is written on: "ta" on that of "t".
    static const std::array<int, 12> degree = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
    const QString shown = key_display_name(key);
    const int tonic = int(NOTE_LETTERS.indexOf(key));
    const int tonic_letter = int(letters.indexOf(shown.at(0)));
    const int semitone = ((pitch - tonic) % 12 + 12) % 12;
    const int letter = (tonic_letter + degree[semitone]) % 7;
    int alter = ((pitch - naturals[letter]) % 12 + 12) % 12;
    if (alter > 6)
        alter -= 12;
    const int octave = (pitch - alter) / 12 - 1;
    xml.writeStartElement("pitch");
    xml.writeTextElement("step", letters.at(letter));
    if (alter != 0)
        xml.writeTextElement("alter", QString::number(alter));
    xml.writeTextElement("octave", QString::number(octave));
    xml.writeEndElement();
}

void ScoreWriter::write_note(const Segment& segment, const Written& written, int lane_number,
                             bool tie_stop, bool tie_start, bool first_of_note, bool tuplet_start,
                             bool tuplet_stop) {
    xml_.writeStartElement("note");
    if (lane_number > 1 && segment.is_rest())
        xml_.writeAttribute("print-object", "no");
    const bool whole_measure = written.value == nullptr;
    if (segment.is_rest()) {
        xml_.writeEmptyElement("rest");
        if (whole_measure)
            xml_.writeAttribute("measure", "yes");
    } else {
        write_pitch(xml_, segment.pitch, key_at(segment.start));
    }
    xml_.writeTextElement("duration", QString::number(written.end - written.start));
    if (tie_stop) {
        xml_.writeEmptyElement("tie");
        xml_.writeAttribute("type", "stop");
    }
    if (tie_start) {
        xml_.writeEmptyElement("tie");
        xml_.writeAttribute("type", "start");
    }
    xml_.writeTextElement("voice", QString::number(lane_number));
    if (!whole_measure) {
        xml_.writeTextElement("type", written.value->type);
        if (written.value->dotted)
            xml_.writeEmptyElement("dot");
    }
    if (written.triplet) {
        xml_.writeStartElement("time-modification");
        xml_.writeTextElement("actual-notes", "3");
        xml_.writeTextElement("normal-notes", "2");
        xml_.writeEndElement();
    }
    if (tie_stop || tie_start || tuplet_start || tuplet_stop) {
        xml_.writeStartElement("notations");
        if (tie_stop) {
            xml_.writeEmptyElement("tied");
            xml_.writeAttribute("type", "stop");
        }
        if (tie_start) {
            xml_.writeEmptyElement("tied");
            xml_.writeAttribute("type", "start");
        }
        if (tuplet_start) {
            xml_.writeEmptyElement("tuplet");
            xml_.writeAttribute("type", "start");
        }
        if (tuplet_stop) {
            xml_.writeEmptyElement("tuplet");
            xml_.writeAttribute("type", "stop");
        }
        xml_.writeEndElement();
    }
    if (first_of_note)
        for (const Lyric& lyric : segment.lyrics) {
            xml_.writeStartElement("lyric");
            xml_.writeAttribute("number", QString::number(lyric.verse));
            xml_.writeTextElement("syllabic", lyric.syllabic);
            xml_.writeTextElement("text", lyric.text);
            xml_.writeEndElement();
        }
    xml_.writeEndElement();
}

// The lane's values from `from` to `to` (one measure), cut at key changes so
// that a new key can be written between two values.
void ScoreWriter::write_lane(const Lane& lane, std::size_t& index, int lane_number,
                             std::int64_t from, std::int64_t to,
                             const std::vector<bool>& triplet_cells) {
    auto key_change = key_changes_.upper_bound(from);
    while (index < lane.size() && lane[index].start < to) {
        const Segment& segment = lane[index];
        std::int64_t start = std::max(segment.start, from);
        const std::int64_t end = std::min(segment.end, to);
        while (start < end) {
            std::int64_t stop = end;
            if (key_change != key_changes_.end() && key_change->first < end)
                stop = std::max(start, key_change->first);
            if (stop == start) {
                if (lane_number == 1) {
                    xml_.writeStartElement("attributes");
                    write_key(key_change->second);
                    xml_.writeEndElement();
                }
                ++key_change;
                continue;
            }
            // A silent measure is one measure rest, whatever the time signature.
            const std::vector<Written> values =
                segment.is_rest() && lane_number == 1 && stop - start == measure_units_
                    ? std::vector<Written>{{start, stop, nullptr, false}}
                    : cut(start, stop, triplet_cells);
            for (const Written& written : values) {
                const std::int64_t cell = written.start / units_per_cell;
                const std::int64_t cell_start = cell * units_per_cell;
                write_note(segment, written, lane_number,
                           !segment.is_rest() && written.start > segment.start,
                           !segment.is_rest() && written.end < segment.end,
                           written.start == segment.start,
                           written.triplet && written.start == cell_start,
                           written.triplet && written.end == cell_start + units_per_cell);
            }
            start = stop;
        }
        if (segment.end > to)
            break;
        ++index;
    }
}

void ScoreWriter::write_part(Voice voice, std::vector<Lane> lanes, std::int64_t total) {
    // A cell is written in triplets when some note of the lane starts or ends
    // off its quarters.
    std::vector<std::vector<bool>> triplet_cells(lanes.size());
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        triplet_cells[l].assign(std::size_t(total / units_per_cell) + 1, false);
        for (const Segment& segment : lanes[l])
            for (std::int64_t edge : {segment.start, segment.end})
                if (edge % 3 != 0)
                    triplet_cells[l][std::size_t(edge / units_per_cell)] = true;
    }
    std::vector<std::size_t> next(lanes.size(), 0);
    const std::int64_t measures = total / measure_units_;
    for (std::int64_t measure = 0; measure < measures; ++measure) {
        const std::int64_t from = measure * measure_units_;
        const std::int64_t to = from + measure_units_;
        xml_.writeStartElement("measure");
        xml_.writeAttribute("number", QString::number(measure + 1));
        if (measure == 0) {
            write_attributes(voice, 0);
            if (voice == Voice::soprano)
                write_tempo();
        } else if (auto change = key_changes_.find(from); change != key_changes_.end()) {
            xml_.writeStartElement("attributes");
            write_key(change->second);
            xml_.writeEndElement();
        }
        write_lane(lanes[0], next[0], 1, from, to, triplet_cells[0]);
        for (std::size_t l = 1; l < lanes.size(); ++l) {
            const bool sounds =
                std::any_of(lanes[l].begin() + std::ptrdiff_t(next[l]), lanes[l].end(),
                            [&](const Segment& s) { return s.start < to && !s.is_rest(); });
            if (!sounds) {
                while (next[l] < lanes[l].size() && lanes[l][next[l]].end <= to)
                    ++next[l];
                continue;
            }
            xml_.writeStartElement("backup");
            xml_.writeTextElement("duration", QString::number(measure_units_));
            xml_.writeEndElement();
            write_lane(lanes[l], next[l], int(l) + 1, from, to, triplet_cells[l]);
        }
        if (measure + 1 == measures) {
            xml_.writeStartElement("barline");
            xml_.writeAttribute("location", "right");
            xml_.writeTextElement("bar-style", "light-heavy");
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }
}

// A sung part, so that a notation program takes it for a voice: its sound,
// and the MIDI channel and program it plays with here (MusicXML counts both
// from 1, so playback channel 1, the soprano's, is its channel 2).
void write_instrument(QXmlStreamWriter& xml, Voice voice) {
    const VoiceTraits& traits = voice_traits(voice);
    const QString id = QString("P%1-I1").arg(voice_index(voice) + 1);
    xml.writeStartElement("score-instrument");
    xml.writeAttribute("id", id);
    xml.writeTextElement("instrument-name", QString::fromUtf8(traits.written_name));
    xml.writeTextElement("instrument-sound", QString("voice.") + traits.key);
    xml.writeEndElement();
    xml.writeStartElement("midi-instrument");
    xml.writeAttribute("id", id);
    xml.writeTextElement("midi-channel", QString::number(traits.channel + 1));
    xml.writeTextElement("midi-program", QString::number(traits.program + 1));
    xml.writeEndElement();
}

void write_header(QXmlStreamWriter& xml, const Song& song) {
    const QString title = song.title.trimmed();
    if (!title.isEmpty()) {
        xml.writeStartElement("work");
        xml.writeTextElement("work-title", title);
        xml.writeEndElement();
    }
    xml.writeStartElement("identification");
    const QString author = song.author.trimmed();
    if (!author.isEmpty()) {
        xml.writeStartElement("creator");
        xml.writeAttribute("type", "composer");
        xml.writeCharacters(author);
        xml.writeEndElement();
    }
    xml.writeStartElement("encoding");
    xml.writeTextElement("software", "KANTILO");
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement("part-list");
    for (Voice voice : all_voices) {
        const QString name = QString::fromUtf8(voice_traits(voice).written_name);
        xml.writeStartElement("score-part");
        xml.writeAttribute("id", QString("P%1").arg(voice_index(voice) + 1));
        xml.writeTextElement("part-name", name);
        xml.writeTextElement("part-abbreviation", name.left(1) + '.'); // "S." and so on
        write_instrument(xml, voice);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

std::optional<QByteArray> song_musicxml(const Song& song, QString& error) {
    const std::optional<ScoreExport> score = read_score_export(song, error);
    return score ? song_musicxml(song, *score, error) : std::nullopt;
}

std::optional<QByteArray> song_musicxml(const Song& song, const ScoreExport& score, QString&) {
    const std::int64_t measure_units = std::int64_t(score.beats_per_measure()) * units_per_cell;
    const std::int64_t end = units_at(score.end());
    const std::int64_t total =
        std::max<std::int64_t>(1, (end + measure_units - 1) / measure_units) * measure_units;

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                 "\"http://www.musicxml.org/dtds/partwise.dtd\">");
    xml.writeStartElement("score-partwise");
    xml.writeAttribute("version", "4.0");
    write_header(xml, song);
    ScoreWriter writer(score, xml);
    for (Voice voice : all_voices) {
        xml.writeStartElement("part");
        xml.writeAttribute("id", QString("P%1").arg(voice_index(voice) + 1));
        std::vector<Lane> lanes = lanes_of(score.plan.events, voice_traits(voice).channel, total);
        if (voice == Voice::soprano)
            attach_lyrics(song, score, lanes);
        writer.write_part(voice, std::move(lanes), total);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
