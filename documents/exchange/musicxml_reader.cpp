/*
 * Turns MusicXML text into a score of parts, measures and notes in one forward pass over a stream
 * reader. The root element decides whether measures are nested in parts or parts in measures; both
 * layouts end in the same measure reader, which finds the part by its id and takes up the state
 * kept for it. Inside a measure, a cursor counted in quarter notes gives each note its onset.
 * Unknown elements are skipped and many unusable values are ignored, but broken XML, a foreign
 * root, a score without parts or an exceeded limit throws MusicXmlError.
 */
#include "documents/exchange/musicxml_reader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "documents/exchange/musicxml_error.h"

namespace {

// A MusicXML decimal ("1", "0.5", "-2") as an exact value, or nothing.
std::optional<Rational> decimal(const QString& written) {
    // The digit limits keep the arithmetic below within 64 bits: 12 whole digits scaled by at most
    // 10^6 stay under 10^18. Longer numbers and exponents such as "1e3" do not match and give
    // nothing.
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{0,12})(?:\\.(\\d{0,6}))?$"));
    const QRegularExpressionMatch match = form.match(written.trimmed());
    // Both digit groups are optional in the pattern, so "", "-" and "." match it and are refused
    // here, while ".5" and "5." pass.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    const QString fraction = match.captured(3);
    std::int64_t scale = 1;
    for (int i = 0; i < fraction.size(); ++i)
        scale *= 10;
    const std::int64_t whole = match.captured(2).toLongLong();
    const std::int64_t part = fraction.isEmpty() ? 0 : fraction.toLongLong();
    // For "-2.25" the scale is 100, so the value is (2 * 100 + 25) / 100 = 225/100, negated on
    // return. The sign is applied last because the whole part of "-0.5" is 0 and could not carry
    // it.
    Rational value(whole * scale + part, scale);
    return match.captured(1) == "-" ? -value : value;
}

// The major key of a signature of `fifths` sharps (negative: flats), C = 0.
int key_of_fifths(int fifths) {
    // In C++ the remainder takes the sign of the dividend, hence the added 12. One flat: -7 % 12 =
    // -7, plus 12 gives 5, which is F. Two sharps: 14 % 12 = 2, which is D.
    return ((7 * fifths) % 12 + 12) % 12;
}

// Semitones from C up to the natural note of that letter, or -1 for anything else, which read_note
// takes as no usable pitch.
int step_semitone(const QString& step) {
    static const std::map<QString, int> steps = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5},
                                                 {"G", 7}, {"A", 9}, {"B", 11}};
    const auto found = steps.find(step.trimmed().toUpper());
    return found == steps.end() ? -1 : found->second;
}

// Every reading method starts with its element just opened and must consume it through its end tag
// before returning. A branch that left an element open would make the caller's loop descend into
// its children, or end too early.
class MusicXmlReader {
public:
    explicit MusicXmlReader(const QByteArray& xml) : xml_(xml) {}

    // Can be called only once per reader: it uses up the XML stream and moves the score out.
    MusicXmlScore read() {
        if (!xml_.readNextStartElement())
            fail_or(QCoreApplication::translate("MusicXmlImport",
                                                "le fichier ne contient aucun élément XML"));
        const QString root = xml_.name().toString();
        if (root == "score-partwise")
            read_score(false);
        else if (root == "score-timewise")
            read_score(true);
        else
            throw MusicXmlError(
                QCoreApplication::translate(
                    "MusicXmlImport", "ce n'est pas une partition MusicXML (élément racine « %1 »)")
                    .arg(root));
        // Damaged XML makes the nested reading loops end as if their elements were complete, so
        // the error is looked for once here. It comes before the check for parts, so that a file
        // broken early is reported as damaged and not as empty.
        if (xml_.hasError())
            fail_or(QString());
        if (score_.parts.empty())
            throw MusicXmlError(QCoreApplication::translate(
                "MusicXmlImport", "la partition ne contient aucune partie"));
        return std::move(score_);
    }

private:
    // Per part, what carries over from one measure to the next.
    struct PartState {
        // Units of a written duration per quarter note. It stays in force until the part gives
        // another value.
        Rational divisions = 1;
        // Semitones added to the written pitch to get the sounding one.
        int transpose = 0;
    };

    // Where the reading of one measure of one part stands.
    struct MeasureCursor {
        // Onset of the next note that is not a chord member, in quarter notes from the start of
        // the measure.
        Rational at;
        // Onset of the latest note that was not a chord member; the chord notes that follow it are
        // placed there.
        Rational last_onset;
    };

    // An XML error takes precedence over the given reason, since it is the likelier cause and has
    // a line number to show.
    [[noreturn]] void fail_or(const QString& reason) {
        if (xml_.hasError())
            throw MusicXmlError(
                QCoreApplication::translate("MusicXmlImport", "XML endommagé à la ligne %1 : %2")
                    .arg(xml_.lineNumber())
                    .arg(xml_.errorString()));
        throw MusicXmlError(reason);
    }

    bool is(const char* name) const { return xml_.name() == QLatin1String(name); }
    // Reads up to the end tag, so it replaces skipCurrentElement for that element. Text inside
    // child elements is included; by default, Qt would raise an error on them.
    QString text() {
        return xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // Works only while the start tag is the current token: attributes have to be fetched before
    // text(), skipCurrentElement() or a loop over the children moves the reader on.
    QString attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString().trimmed();
    }

    void read_score(bool timewise) {
        while (xml_.readNextStartElement()) {
            if (is("work"))
                read_work();
            else if (is("movement-title"))
                score_.movement_title = text();
            else if (is("identification"))
                read_identification();
            else if (is("part-list"))
                read_part_list();
            else if (is("part") && !timewise)
                read_partwise_part();
            else if (is("measure") && timewise)
                read_timewise_measure();
            else
                xml_.skipCurrentElement();
        }
    }

    void read_work() {
        while (xml_.readNextStartElement()) {
            if (is("work-title"))
                score_.work_title = text();
            else
                xml_.skipCurrentElement();
        }
    }

    void read_identification() {
        while (xml_.readNextStartElement()) {
            if (!is("creator")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QString type = attribute("type").toLower();
            const QString name = text().simplified();
            // A creator without a type counts as an author; other roles, such as an arranger, are
            // left out.
            const bool author =
                type.isEmpty() || type == "composer" || type == "lyricist" || type == "poet";
            if (author && !name.isEmpty() && !score_.authors.contains(name))
                score_.authors.append(name);
        }
    }

    void read_part_list() {
        while (xml_.readNextStartElement()) {
            if (!is("score-part")) {
                xml_.skipCurrentElement();
                continue;
            }
            // This reference points into the vector of parts and is safe to hold here because
            // nothing in the inner loop can add a part.
            MusicXmlPart& part = part_with_id(attribute("id"));
            while (xml_.readNextStartElement()) {
                if (is("part-name"))
                    part.name = text().simplified();
                else if (is("part-abbreviation"))
                    part.abbreviation = text().simplified();
                else
                    xml_.skipCurrentElement();
            }
        }
    }

    // Finds the part or creates it, so a part that is missing from the part list still gets its
    // measures. Parts keep the order in which their ids are first met. Adding one may reallocate
    // the vector, which invalidates references returned earlier.
    MusicXmlPart& part_with_id(const QString& id) {
        const auto found = part_index_.find(id);
        if (found != part_index_.end())
            return score_.parts[found->second];
        if (int(score_.parts.size()) >= max_musicxml_parts)
            throw MusicXmlError(QCoreApplication::translate("MusicXmlImport", "plus de %1 parties")
                                    .arg(max_musicxml_parts));
        // The index is stored, not a pointer, because it remains right when the vector grows.
        part_index_[id] = score_.parts.size();
        score_.parts.push_back({});
        score_.parts.back().id = id;
        return score_.parts.back();
    }

    void read_partwise_part() {
        const QString id = attribute("id");
        while (xml_.readNextStartElement()) {
            if (is("measure"))
                read_measure(id, attribute("number"));
            else
                xml_.skipCurrentElement();
        }
    }

    // Here the parts take turns within each measure, which is why the state that carries over is
    // kept per part id and not in a local variable.
    void read_timewise_measure() {
        const QString number = attribute("number");
        while (xml_.readNextStartElement()) {
            if (is("part"))
                read_measure(attribute("id"), number);
            else
                xml_.skipCurrentElement();
        }
    }

    // The content of one measure of one part (the element is open).
    void read_measure(const QString& part_id, const QString& number) {
        // The count runs over all parts together: 4 parts of 100 measures use up 400.
        if (++measure_count_ > max_musicxml_measures)
            throw MusicXmlError(QCoreApplication::translate("MusicXmlImport", "plus de %1 mesures")
                                    .arg(max_musicxml_measures));
        // Parts are read one after the other: a reference into the list of
        // parts stays valid as long as this measure is read.
        part_with_id(part_id).measures.push_back({});
        MusicXmlMeasure& measure = part_with_id(part_id).measures.back();
        measure.number = number;
        // Created with the default values at the first measure of a part, then found again for the
        // later ones.
        PartState& state = states_[part_id];
        // A new cursor for each measure, so one that is too short or too long does not shift the
        // notes of the next.
        MeasureCursor cursor;
        while (xml_.readNextStartElement()) {
            // Children are handled in document order, which matters: a change of divisions or
            // transposition applies to the notes after it, and a backup starts from where the
            // notes before it ended.
            if (is("note"))
                read_note(measure, state, cursor);
            else if (is("backup"))
                move(measure, cursor, -read_duration(state));
            else if (is("forward"))
                move(measure, cursor, read_duration(state));
            else if (is("attributes"))
                read_attributes(measure, state, cursor);
            else if (is("direction"))
                read_direction();
            else if (is("sound"))
                read_sound();
            else if (is("barline"))
                read_barline(measure);
            else
                xml_.skipCurrentElement();
        }
    }

    void move(MusicXmlMeasure& measure, MeasureCursor& cursor, const Rational& by) {
        // A backup longer than what has been read stops at the start of the measure: at 3, going
        // back 4 gives 0 and not -1.
        cursor.at = std::max(cursor.at + by, Rational(0));
        // The length only grows. After a first voice of 4 quarters, a backup and a second voice of
        // 2, it is still 4.
        measure.length = std::max(measure.length, cursor.at);
    }

    // A <backup> or <forward>: its duration in quarter notes.
    Rational read_duration(const PartState& state) {
        Rational duration;
        while (xml_.readNextStartElement()) {
            if (is("duration"))
                duration = quarters(text(), state);
            else
                xml_.skipCurrentElement();
        }
        return duration;
    }

    Rational quarters(const QString& written, const PartState& state) {
        const std::optional<Rational> value = decimal(written);
        // A negative or unreadable duration counts as zero, so the direction of a move is decided
        // by read_measure alone, which negates the value for a backup.
        if (!value || *value < Rational(0))
            return Rational(0);
        // With 2 divisions per quarter, a written 3 gives 3/2, a dotted quarter. The divisor is
        // never zero, because read_attributes accepts only positive divisions.
        return *value / state.divisions;
    }

    void read_note(MusicXmlMeasure& measure, const PartState& state, MeasureCursor& cursor) {
        // Rests, grace notes and chord members count towards the limit too, again over all parts
        // together.
        if (++note_count_ > max_musicxml_notes)
            throw MusicXmlError(QCoreApplication::translate("MusicXmlImport", "plus de %1 notes")
                                    .arg(max_musicxml_notes));
        MusicXmlNote note;
        // Stays -1 until a valid step is read, so a pitch without one gives no MIDI number.
        int step = -1;
        int octave = 4;
        double alter = 0;
        bool pitched = false;
        while (xml_.readNextStartElement()) {
            if (is("grace")) {
                note.grace = true;
                xml_.skipCurrentElement();
            } else if (is("cue")) {
                note.cue = true;
                xml_.skipCurrentElement();
            } else if (is("chord")) {
                note.chord = true;
                xml_.skipCurrentElement();
            } else if (is("pitch")) {
                pitched = true;
                while (xml_.readNextStartElement()) {
                    if (is("step"))
                        step = step_semitone(text());
                    else if (is("alter"))
                        alter = text().toDouble();
                    else if (is("octave"))
                        octave = text().toInt();
                    else
                        xml_.skipCurrentElement();
                }
            } else if (is("duration")) {
                note.duration = quarters(text(), state);
            } else if (is("tie")) {
                tie(note, attribute("type"));
                xml_.skipCurrentElement();
            } else if (is("voice")) {
                note.voice = text();
            } else if (is("notations")) {
                read_notations(note);
            } else if (is("lyric")) {
                read_lyric(note);
            } else {
                xml_.skipCurrentElement();
            }
        }
        // A note that fails this test, such as a rest, keeps its default MIDI value but is still
        // stored and still takes up its time.
        if (pitched && step >= 0 && std::isfinite(alter) && octave >= -1 && octave <= 10) {
            // Octave 4 starts at middle C: 12 * (4 + 1) = 60. A written C5 in a part transposed by
            // -2 gives 72 + 0 - 2 = 70. Microtones are rounded to the nearest semitone.
            int midi = 12 * (octave + 1) + step + int(std::lround(alter)) + state.transpose;
            // Notes out of the MIDI range move by whole octaves, which keeps their name: B in
            // octave 10 is 143, then 131, then 119.
            while (midi < 0)
                midi += 12;
            while (midi > 127)
                midi -= 12;
            note.midi = midi;
        }
        // A grace note takes no time, so the note it decorates gets the same onset.
        if (note.grace)
            note.duration = Rational(0);
        // A chord member starts with the note before it and leaves the cursor alone. After a
        // quarter note at 0, its chord notes also get onset 0, and the next ordinary note gets 1.
        note.onset = note.chord ? cursor.last_onset : cursor.at;
        // Needed for chord members, which do not go through move(): one that is longer than its
        // main note can still lengthen the measure.
        measure.length = std::max(measure.length, note.onset + note.duration);
        if (!note.chord) {
            // Must be saved before move() advances the cursor, or chord notes would start where
            // their main note ends.
            cursor.last_onset = cursor.at;
            move(measure, cursor, note.duration);
        }
        measure.notes.push_back(std::move(note));
    }

    // Called for both <tie> and <tied>. It only sets flags, so a note that has both elements gives
    // the same result, and a note in the middle of a tied chain can carry a stop and a start.
    static void tie(MusicXmlNote& note, const QString& type) {
        if (type == "start")
            note.tie_start = true;
        else if (type == "stop")
            note.tie_stop = true;
        else if (type == "continue")
            note.tie_start = note.tie_stop = true;
    }

    void read_notations(MusicXmlNote& note) {
        while (xml_.readNextStartElement()) {
            if (is("tied"))
                tie(note, attribute("type"));
            xml_.skipCurrentElement();
        }
    }

    void read_lyric(MusicXmlNote& note) {
        bool numbered = false;
        const int number = attribute("number").toInt(&numbered);
        // Without a usable number, the lyric takes the place after those already stored for the
        // note: the first one becomes verse 1, the second verse 2.
        const int verse = numbered ? number : int(note.lyrics.size()) + 1;
        QString syllabic;
        QStringList texts;
        while (xml_.readNextStartElement()) {
            if (is("text"))
                texts.append(text());
            else if (is("syllabic"))
                syllabic = text(); // the last one tells how the word goes on
            else
                xml_.skipCurrentElement();
        }
        // One lyric may hold several texts, when syllables are sung on the same note; they are
        // joined with spaces.
        QString written = texts.join(' ').simplified();
        // Lyrics without text, such as a bare extension line, are dropped, as are verses outside 1
        // to 6.
        if (written.isEmpty() || verse < 1 || verse > 6)
            return;
        // The hyphen marks a syllable whose word continues on a later note: "Glo" with "begin" is
        // stored as "Glo-".
        if (syllabic == "begin" || syllabic == "middle")
            written += '-';
        note.lyrics.push_back({verse, written});
    }

    void read_attributes(MusicXmlMeasure& measure, PartState& state, const MeasureCursor& cursor) {
        while (xml_.readNextStartElement()) {
            if (is("divisions")) {
                const std::optional<Rational> divisions = decimal(text());
                // A zero or negative value is ignored and the former one stays, since durations
                // are divided by it.
                if (divisions && *divisions > Rational(0))
                    state.divisions = *divisions;
            } else if (is("key")) {
                read_key(measure, state, cursor);
            } else if (is("time")) {
                const QString time = read_time();
                // Only a repeat of the latest signature is dropped, as when each staff states the
                // same one. A real change within the measure is added to the list.
                if (measure.time_signatures.isEmpty() || measure.time_signatures.last() != time)
                    measure.time_signatures.append(time);
            } else if (is("transpose")) {
                read_transpose(state);
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void read_key(MusicXmlMeasure& measure, const PartState& state, const MeasureCursor& cursor) {
        // A key per staff repeats the first one; only that one counts.
        const QString staff = attribute("number");
        std::optional<int> fifths;
        while (xml_.readNextStartElement()) {
            if (is("fifths"))
                fifths = text().toInt();
            else
                xml_.skipCurrentElement();
        }
        // Tested only after the loop, so that the element is fully read even when its key is
        // ignored.
        if (!staff.isEmpty() && staff != "1")
            return;
        // A key written without fifths, for example as a list of altered steps, is flagged on the
        // score and then treated as having no sharps or flats.
        if (!fifths) {
            score_.has_unusual_key = true;
            fifths = 0;
        }
        const int key = (key_of_fifths(*fifths) + state.transpose % 12 + 12) % 12;
        // At most one key is kept per position: a second one at the same onset replaces the first.
        if (!measure.keys.empty() && measure.keys.back().onset == cursor.at)
            measure.keys.back().key = key;
        else
            measure.keys.push_back({cursor.at, key});
    }

    // The result is a text to compare and show: "3/4", or "3/8 + 2/8" when several pairs are
    // given.
    QString read_time() {
        QStringList beats;
        QStringList beat_types;
        bool free_time = false;
        while (xml_.readNextStartElement()) {
            if (is("beats"))
                beats.append(text());
            else if (is("beat-type"))
                beat_types.append(text());
            else if (is("senza-misura")) {
                free_time = true;
                xml_.skipCurrentElement();
            } else
                xml_.skipCurrentElement();
        }
        if (free_time)
            return "senza-misura";
        QStringList pairs;
        // Beats and beat types are paired by position. The longer list sets the count, and value()
        // gives an empty text where the other has run out.
        for (int i = 0; i < std::max(beats.size(), beat_types.size()); ++i)
            pairs.append(beats.value(i) + "/" + beat_types.value(i));
        return pairs.join(" + ");
    }

    void read_transpose(PartState& state) {
        int chromatic = 0;
        int octaves = 0;
        while (xml_.readNextStartElement()) {
            if (is("chromatic"))
                chromatic = text().toInt();
            else if (is("octave-change"))
                octaves = text().toInt();
            else
                xml_.skipCurrentElement();
        }
        // Out-of-range values leave the former transposition in place. Otherwise the two add up:
        // chromatic -2 with octave change -1 gives -14 semitones.
        if (std::abs(chromatic) <= 24 && std::abs(octaves) <= 4)
            state.transpose = chromatic + 12 * octaves;
    }

    void read_direction() {
        while (xml_.readNextStartElement()) {
            if (is("direction-type")) {
                while (xml_.readNextStartElement()) {
                    if (is("metronome"))
                        read_metronome();
                    else
                        xml_.skipCurrentElement();
                }
            } else if (is("sound")) {
                read_sound();
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void read_metronome() {
        QStringList units;
        int dots = 0;
        QString per_minute;
        while (xml_.readNextStartElement()) {
            if (is("beat-unit"))
                units.append(text());
            else if (is("beat-unit-dot")) {
                ++dots;
                xml_.skipCurrentElement();
            } else if (is("per-minute"))
                per_minute = text();
            else
                xml_.skipCurrentElement();
        }
        static const std::map<QString, double> unit_quarters = {
            {"whole", 4}, {"half", 2}, {"quarter", 1}, {"eighth", 0.5}, {"16th", 0.25}};
        static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
        // Takes the first number in the text, so "ca. 72,5" gives 72.5 once the comma is replaced
        // below.
        const QRegularExpressionMatch figure = number.match(per_minute);
        // Two beat units mean a relation between note values, not a speed, so such a mark sets no
        // tempo; nor does an unlisted unit or a text without a number.
        if (units.size() != 1 || !unit_quarters.count(units.first()) || !figure.hasMatch())
            return;
        double quarters = unit_quarters.at(units.first());
        for (int i = 0; i < dots && i < 3; ++i)
            quarters *= 1.5;
        // Converted to quarter notes per minute: a half note at 60 gives 60 * 2 = 120.
        set_tempo(figure.captured().replace(',', '.').toDouble() * quarters);
    }

    // Serves a <sound> placed directly in a measure as well as one within a direction. Attributes
    // are read first, because skipping the element moves past them.
    void read_sound() {
        bool ok = false;
        const double tempo = attribute("tempo").toDouble(&ok);
        if (ok)
            set_tempo(tempo);
        // Any value other than an empty one or "no" counts as a jump. The flag is for the whole
        // score and is never cleared; where the jump stands is not recorded.
        for (const char* jump : {"dacapo", "dalsegno", "tocoda", "coda", "fine"})
            if (!attribute(jump).isEmpty() && attribute(jump) != "no")
                score_.has_jumps = true;
        xml_.skipCurrentElement();
    }

    void set_tempo(double quarters_per_minute) {
        // The first usable tempo of the document wins; later changes are ignored. When a direction
        // has a metronome mark followed by a <sound>, the mark is the one kept.
        if (!score_.tempo && std::isfinite(quarters_per_minute) && quarters_per_minute > 0)
            score_.tempo = quarters_per_minute;
    }

    void read_barline(MusicXmlMeasure& measure) {
        while (xml_.readNextStartElement()) {
            if (is("repeat")) {
                if (attribute("direction") == "forward") {
                    measure.repeat_forward = true;
                } else if (attribute("direction") == "backward") {
                    measure.repeat_backward = true;
                    bool ok = false;
                    const int times = attribute("times").toInt(&ok);
                    // Held between 1 and 16, so 40 becomes 16. Without a readable number, the
                    // default of the measure stays.
                    if (ok)
                        measure.repeat_times = std::clamp(times, 1, 16);
                }
                xml_.skipCurrentElement();
            } else if (is("ending")) {
                const QString type = attribute("type");
                if (type == "start") {
                    measure.ending_start = true;
                    // Kept as written, since one ending can serve several passes, as in "1, 2".
                    measure.ending_numbers = attribute("number");
                } else if (type == "stop" || type == "discontinue") {
                    measure.ending_stop = true;
                }
                xml_.skipCurrentElement();
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader xml_;
    MusicXmlScore score_;
    // Position of each part in score_.parts, by id.
    std::map<QString, std::size_t> part_index_;
    std::map<QString, PartState> states_;
    int note_count_ = 0;
    int measure_count_ = 0;
};
} // namespace

// Each call has its own reader, so limits, part states and the first tempo start afresh for every
// document.
MusicXmlScore read_musicxml(const QByteArray& xml) {
    return MusicXmlReader(xml).read();
}
