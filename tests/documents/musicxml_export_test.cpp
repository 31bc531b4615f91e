/*
 * Builds small songs from beat cells, exports them to MusicXML and checks the bytes by parsing
 * them again. An ExportCase becomes a Song, then a file, which read_back turns into sounding notes
 * and one written line per part. The sounding notes are compared with the playback plan of the
 * same song, whose note-ons and note-offs are paired by played; written lines and header details
 * are compared with literals. Both sides count time in beat cells, so read_back has to be told
 * when a cell is an eighth.
 */
#include <array>
#include <map>
#include <vector>

#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "../playback/score_grid.h"
#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/score_export.h"

namespace {

// An aggregate filled by position in the tables below, so reordering its fields would silently
// change or break those cases.
struct ExportCase {
    QString time_signature = "4/4";
    QString key = "C";
    QString tempo = "80";
    // Soprano, alto, tenor and bass, one text per beat cell; a list may be shorter than the song
    // or empty.
    std::array<QStringList, 4> voices;
    // Keyed by grid column, not by beat. In 4/4 the four cells of a measure sit in columns 0, 2, 4
    // and 6, so column 7 opens the second measure.
    std::map<int, QString> marks;
    int measures = 1;
    std::map<int, QStringList> lyrics; // verse -> one text per column
};

Song song_of(const ExportCase& s) {
    // The upper figure is the number of cells in a measure: 4 for 4/4, but 6 for 6/8, where a cell
    // is an eighth.
    const int beats = s.time_signature.section('/', 0, 0).toInt();
    Song song = score_grid(beats, s.measures, s.voices, s.marks);
    song.title = "Hira";
    song.author = "Rakoto";
    song.key = s.key;
    song.tempo = s.tempo;
    song.time_signature = s.time_signature;
    // Verse 1 goes to row 6 and verse 2 to row 7. Texts are placed by column from 0, so the empty
    // ones are needed to keep the later ones under their notes.
    for (const auto& [verse, texts] : s.lyrics)
        for (int c = 0; c < texts.size(); ++c)
            song.rows[5 + verse][c] = texts[c];
    return song;
}

// Gives the score that the playback plan is taken from. A refusal is thrown with its message,
// which fails the test instead of dereferencing an empty optional.
ScoreExport prepared(const ExportCase& s) {
    QString error;
    const std::optional<ScoreExport> score = read_score_export(song_of(s), error);
    if (!score)
        throw std::runtime_error(error.toStdString());
    return *score;
}

QByteArray exported(const ExportCase& s) {
    QString error;
    // value() throws when there is no file, so a failed export fails the test that asked for it.
    return song_musicxml(song_of(s), error).value();
}

// A note as read back: where it sounds, in beat cells, and its pitch.
struct SoundingNote {
    Rational start;
    Rational end;
    // A MIDI note number, where C4 is 60.
    int pitch;
    friend bool operator==(const SoundingNote&, const SoundingNote&) = default;
    // Orders by start, then pitch, then end, so that two sorted lists can be compared place by
    // place even when notes start together. The returns must share one type, so Rational has to
    // compare with the same strong ordering as int.
    friend auto operator<=>(const SoundingNote& a, const SoundingNote& b) {
        if (auto c = a.start <=> b.start; c != 0)
            return c;
        if (a.pitch != b.pitch)
            return a.pitch <=> b.pitch;
        return a.end <=> b.end;
    }
};
// GoogleTest finds this by its name and uses it in failure messages, in the form start-end:pitch.
void PrintTo(const SoundingNote& n, std::ostream* os) {
    *os << n.start.to_string().toStdString() << "-" << n.end.to_string().toStdString() << ":"
        << n.pitch;
}

// Octave numbers start at C, and C4 is 12 * 5 + 0 = 60. The alteration is added last: F##5 gives
// 12 * 6 + 5 + 2 = 79. An unknown step throws from at().
int midi_of(const QString& step, int alter, int octave) {
    static const std::map<QString, int> naturals = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5},
                                                    {"G", 7}, {"A", 9}, {"B", 11}};
    return 12 * (octave + 1) + naturals.at(step) + alter;
}

// What each part of a MusicXML file sounds, as a notation program plays it:
// positions advance by durations (back with <backup>), tied notes are one.
// Also one line per part in the written form: "C4 quarter.~ r 16th ...",
// measures separated by "|", triplets marked "/3" with "[" and "]" for the
// tuplet's ends.
struct ReadBack {
    // Indexed by the part's place in the file, so the file may not hold more than four parts.
    std::array<std::vector<SoundingNote>, 4> notes;
    std::array<QString, 4> written;
    QStringList part_names;
    QStringList clefs;
    // One entry for each key signature met, in every part, so a change of key shows up four times.
    QStringList keys; // "measure:fifths"
    QString time;
    QString sound_tempo;
    QString per_minute;
    // Kept because the order of the two tempo elements matters to a program that obeys the first
    // one it meets.
    QStringList tempo_order; // "sound" and "metronome" as met
    QString title;
    QString composer;
    QStringList lyrics; // "verse:syllabic:text" under the soprano
    int measures = 0;
};

// Makes one forward pass over the XML. The outer loop reacts to start elements, while the branches
// read on through the children they need. Pass eighths as true when a beat cell is an eighth note,
// since MusicXML measures durations against the quarter.
ReadBack read_back(const QByteArray& bytes, bool eighths) {
    ReadBack back;
    QXmlStreamReader xml(bytes);
    // The first part element raises this to 0, before any measure or note uses it as an index.
    int part = -1;
    int divisions = 1;
    std::int64_t position = 0;
    int measure = 0;
    std::map<std::pair<int, int>, std::size_t> tied; // (voice, pitch) -> note waiting for its stop
    // With 12 divisions to a quarter, a duration of 6 is half a quarter: 1/2 cell when cells are
    // quarters, 1 cell when they are eighths. The lambda captures by reference, so it uses the
    // latest divisions read.
    const auto beats = [&](std::int64_t divs) {
        return Rational(divs, divisions) * Rational(eighths ? 2 : 1);
    };
    // atEnd() is also true after a parse error, so a malformed file ends the loop and is reported
    // by the check after it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"part-name")
            back.part_names << xml.readElementText();
        else if (name == u"work-title")
            back.title = xml.readElementText();
        else if (name == u"creator")
            back.composer = xml.readElementText();
        else if (name == u"part") {
            // Each part is written from the start of the song again, so time goes back to 0 and no
            // tie may carry over. Within a part the position is not reset at bar lines, which lets
            // a tie across one join up.
            ++part;
            position = 0;
            tied.clear();
        } else if (name == u"measure") {
            measure = xml.attributes().value("number").toInt();
            // Measures are counted in the first part only, by keeping the last number seen.
            if (part == 0)
                back.measures = measure;
            if (measure > 1)
                back.written[part] += " |";
        } else if (name == u"divisions")
            divisions = xml.readElementText().toInt();
        else if (name == u"fifths")
            back.keys
                << QString("P%1 m%2:%3").arg(part + 1).arg(measure).arg(xml.readElementText());
        else if (name == u"time" && part == 0) {
            // The two figures are taken by order and not by name: first the beats, then the beat
            // type.
            xml.readNextStartElement();
            const QString top = xml.readElementText();
            xml.readNextStartElement();
            back.time = top + "/" + xml.readElementText();
        } else if (name == u"clef") {
            // Sign, line and octave change run together, so a treble clef sounding an octave lower
            // reads G2-1.
            QString clef;
            while (xml.readNextStartElement())
                clef += xml.readElementText();
            back.clefs << clef;
        } else if (name == u"per-minute") {
            back.per_minute = xml.readElementText();
            back.tempo_order << "metronome";
        } else if (name == u"sound") {
            // Kept as text, so the test sees the digits exactly as the file has them.
            back.sound_tempo = xml.attributes().value("tempo").toString();
            back.tempo_order << "sound";
        } else if (name == u"backup") {
            // Goes back in time to let another voice of the same part start from an earlier
            // position.
            xml.readNextStartElement();
            position -= xml.readElementText().toLongLong();
        } else if (name == u"note") {
            QString step;
            int alter = 0;
            int octave = 0;
            bool rest = false;
            bool measure_rest = false;
            // A hidden note or rest is left out of the written line but still takes its time, and
            // a hidden note still sounds.
            bool hidden = xml.attributes().value("print-object") == u"no";
            std::int64_t duration = 0;
            int voice = 1;
            QString type;
            bool dot = false;
            bool triplet = false;
            bool tie_start = false;
            bool tie_stop = false;
            QString tuplet;
            // Each branch has to consume its child up to the end tag. Otherwise the next call
            // would meet that end tag, return false and drop the rest of the note's children.
            while (xml.readNextStartElement()) {
                const QStringView n = xml.name();
                if (n == u"pitch") {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"step")
                            step = xml.readElementText();
                        else if (xml.name() == u"alter")
                            alter = xml.readElementText().toInt();
                        else
                            octave = xml.readElementText().toInt();
                    }
                } else if (n == u"rest") {
                    rest = true;
                    // The attribute must be read before the element is skipped, since skipping
                    // moves the reader on.
                    measure_rest = xml.attributes().value("measure") == u"yes";
                    xml.skipCurrentElement();
                } else if (n == u"duration")
                    duration = xml.readElementText().toLongLong();
                else if (n == u"voice")
                    voice = xml.readElementText().toInt();
                else if (n == u"type")
                    type = xml.readElementText();
                else if (n == u"dot") {
                    dot = true;
                    xml.skipCurrentElement();
                } else if (n == u"tie") {
                    (xml.attributes().value("type") == u"start" ? tie_start : tie_stop) = true;
                    xml.skipCurrentElement();
                } else if (n == u"time-modification") {
                    triplet = true;
                    xml.skipCurrentElement();
                } else if (n == u"notations") {
                    // Both ends can fall on one note, so the marks are collected in a string and
                    // not in a single flag.
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"tuplet")
                            tuplet += xml.attributes().value("type") == u"start" ? "[" : "]";
                        xml.skipCurrentElement();
                    }
                } else if (n == u"lyric") {
                    // Copied into a string, because reading the children moves the reader off the
                    // element that owns the attribute.
                    QString verse = xml.attributes().value("number").toString();
                    QString syllabic;
                    QString text;
                    while (xml.readNextStartElement())
                        (xml.name() == u"syllabic" ? syllabic : text) = xml.readElementText();
                    back.lyrics << QString("%1:%2:%3").arg(verse, syllabic, text);
                } else
                    xml.skipCurrentElement();
            }
            // Rests have no step to look up, so midi_of is not called for them.
            const int pitch = rest ? -1 : midi_of(step, alter, octave);
            if (!hidden) {
                // The alteration is spelled by repetition: 2 gives "##", -1 gives "b", and 0 gives
                // nothing.
                QString shown = rest ? QString("r")
                                     : step + QString(alter > 0 ? alter : 0, '#') +
                                           QString(alter < 0 ? -alter : 0, 'b') +
                                           QString::number(octave);
                // A rest for the whole measure shows "measure" in place of a note value. Only the
                // start of a tie is marked, so the last note of a chain has no "~".
                shown += " " + (measure_rest ? QString("measure") : type) + (dot ? "." : "") +
                         (triplet ? "/3" : "") + (tie_start ? "~" : "");
                // The brackets go on after the rest of the text, so they enclose the value and the
                // tie mark too.
                if (tuplet.contains('['))
                    shown = "[" + shown;
                if (tuplet.contains(']'))
                    shown += "]";
                back.written[part] += (back.written[part].isEmpty() ? "" : " ") + shown;
            }
            if (!rest) {
                // The voice is part of the key, so two voices of one part can hold the same pitch
                // without their ties getting mixed up.
                const auto key = std::make_pair(voice, pitch);
                std::vector<SoundingNote>& notes = back.notes[part];
                // A continued note moves the end of the first one instead of adding another. A
                // stop with nothing waiting counts as a new note, which then shows up as a
                // difference in the comparison.
                if (tie_stop && tied.count(key))
                    notes[tied[key]].end = beats(position + duration);
                else
                    notes.push_back({beats(position), beats(position + duration), pitch});
                // In the middle of a chain the index of its first note is kept. For r in the cells
                // "", "d.r", "-", "-", the note starts at 3/2 and its end moves from 2 to 3 to 4.
                // The right side is evaluated before tied[key] on the left can add an entry, so
                // count() sees the old state.
                if (tie_start)
                    tied[key] = tie_stop && tied.count(key) ? tied[key] : notes.size() - 1;
                else
                    tied.erase(key);
            }
            // Rests advance time as well, and notes that overlap can only be reached through a
            // backup.
            position += duration;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return back;
}

// The notes that Play sends on each channel: each note-on with the first
// later note-off of its pitch.
std::array<std::vector<SoundingNote>, 4> played(const ScoreExport& score) {
    std::array<std::vector<SoundingNote>, 4> notes;
    // Indexes of the notes still sounding, oldest first, by channel and pitch. Indexes stay valid
    // when a list grows, which pointers into it would not.
    std::map<std::pair<int, int>, std::vector<std::size_t>> open;
    for (const PlaybackEvent& e : score.plan.events) {
        // Channels 1 to 4 map to parts 0 to 3; another channel would index outside the array.
        auto& list = notes[e.channel - 1];
        auto& waiting = open[{e.channel, e.pitch}];
        if (e.is_on()) {
            waiting.push_back(list.size());
            // The end is provisional until the note-off arrives, so a note that is never released
            // keeps a length of zero.
            list.push_back({e.time, e.time, e.pitch});
        } else if (!waiting.empty()) {
            // The oldest open note of this pitch is closed first. A note-off with nothing waiting
            // is ignored.
            list[waiting.front()].end = e.time;
            waiting.erase(waiting.begin());
        }
    }
    // Sorting has to wait until all events are paired, because the open indexes refer to the
    // unsorted order.
    for (auto& list : notes)
        std::sort(list.begin(), list.end());
    return notes;
}

struct PlaysCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    ExportCase song;
};

// Without this GoogleTest would print the case as raw bytes.
void PrintTo(const PlaysCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicXmlPlays : public ::testing::TestWithParam<PlaysCase> {};

// Read back as a notation program plays it, every part sounds exactly the
// notes of its channel: same pitches, same starts, same ends.
TEST_P(MusicXmlPlays, EachPartSoundsTheNotesOfItsChannel) {
    const ExportCase& song = GetParam().song;
    // The same song is read twice: once for the plan that gives the expected notes, once for the
    // file.
    const ScoreExport score = prepared(song);
    const ReadBack back = read_back(exported(song), score.counts_in_eighths);
    const auto expected = played(score);
    for (int part = 0; part < 4; ++part) {
        // Sorted in a copy because a second voice comes after the first in the file, whatever its
        // start times.
        std::vector<SoundingNote> notes = back.notes[part];
        std::sort(notes.begin(), notes.end());
        EXPECT_EQ(notes, expected[part]) << "part " << part + 1;
    }
}

// The inner braces follow the field order of ExportCase: time signature, key, tempo, voices,
// marks, measures, lyrics. Several voices are deliberately shorter than the grid or empty, and in
// the hymn the mark in column 7 changes the key at the start of measure 2.
INSTANTIATE_TEST_SUITE_P(
    Songs, MusicXmlPlays,
    ::testing::Values(
        PlaysCase{"HymnInFourFour",
                  {"4/4",
                   "G",
                   "80",
                   {QStringList{"d", "r.m", "f", "-", "s.,l", "t.d'", "d'", "-"},
                    QStringList{"s,", "t,.d", "r", "-", "m.f", "s", "m", ""},
                    QStringList{"m", "s.-", "l.t", "d'", "d'.r'", "-", "d'"},
                    QStringList{"d", "s,", "", "f,", "d,.r,", "m,", "s,", "d,"}},
                   {{7, "Do dia D"}},
                   2,
                   {}}},
        PlaysCase{"TripletsAndTiesInThreeFour",
                  {"3/4",
                   "A#",
                   "100",
                   {QStringList{"d.r.m", "-", "f.-.s", "l", ".t.d'", "-.d'"},
                    QStringList{"", "d.r,m", "-", "f,s.l", "-", "t"}, QStringList{},
                    QStringList{"d,", "-", "-", "-", "-", "s,"}},
                   {},
                   2,
                   {}}},
        PlaysCase{"CompoundTime",
                  {"6/8",
                   "E",
                   "60",
                   {QStringList{"d", "-", "-", "-", "r", "m", "f.s", "l.t.d'", "", "d'", "-", "-"},
                    QStringList{"m", "", "r", "d", "-", "-", "-", "-", "-", "-", "-", "-"},
                    QStringList{}, QStringList{"d,", "-", "s,", "-", "-", "-"}},
                   {},
                   2,
                   {}}},
        // Irregular writing: a cell that adds up to more or less than a beat
        // shifts its voice off the beats and past the grid's end; a cell
        // whose notes overlap.
        PlaysCase{"ShiftedAndOverlappingVoices",
                  {"2/4",
                   "C",
                   "80",
                   {QStringList{"d..r", "m", "f", "s", "d.r,m.f", "s"},
                    QStringList{"d,,", "r", "m.f", "s"}, QStringList{"d.r.m.f", "s"},
                    QStringList{"d", "r.r.", "m"}},
                   {},
                   3,
                   {}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrittenCase {
    const char* name;
    QString time_signature;
    QString key;
    // The only voice given; the other three stay empty.
    QStringList soprano;
    int measures;
    // In the form that ReadBack::written uses, compared character by character.
    QString written;
};

void PrintTo(const WrittenCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicXmlValues : public ::testing::TestWithParam<WrittenCase> {};

// Values, dots, ties and triplets as notation programs write them; sol-fa
// spelling of the chromatic syllables.
TEST_P(MusicXmlValues, SopranoIsWrittenAsExpected) {
    const WrittenCase& c = GetParam();
    ExportCase song;
    song.time_signature = c.time_signature;
    song.key = c.key;
    song.voices[0] = c.soprano;
    song.measures = c.measures;
    // The flag only scales the sounding notes, which this test does not look at; the written line
    // does not depend on it.
    const ReadBack back = read_back(exported(song), c.time_signature.endsWith("/8"));
    EXPECT_EQ(back.written[0], c.written);
}

// Each expected line follows from the cell's fractions. In "d.,r" d takes 3/4 of the beat and r
// 1/4, hence a dotted eighth and a 16th; in "d,r.m" the shares are 1/4, 1/4 and 1/2. In 6/8 a note
// of four cells is split after the third, where the second group begins. Chromatic syllables alter
// the degree they come from: in B, s is F#, so si is F## and not G.
INSTANTIATE_TEST_SUITE_P(
    Cells, MusicXmlValues,
    ::testing::Values(
        WrittenCase{"WholeAndHalves",
                    "4/4",
                    "C",
                    {"d", "-", "-", "-", "r", "-", "m", "-"},
                    2,
                    "C4 whole | D4 half E4 half"},
        WrittenCase{"DottedEighthsAndSixteenths",
                    "2/4",
                    "C",
                    {"d.,r", "d,r.m"},
                    1,
                    "C4 eighth. D4 16th C4 16th D4 16th E4 eighth"},
        WrittenCase{"TiedAcrossBeatAndBarLine",
                    "3/4",
                    "C",
                    {"", "d.r", "-", "-", "m"},
                    2,
                    "r quarter C4 eighth D4 eighth~ D4 quarter~ | D4 quarter E4 quarter r quarter"},
        WrittenCase{"Triplets",
                    "2/4",
                    "C",
                    {"d.r.m", "s.-.d'"},
                    1,
                    "[C4 eighth/3 D4 eighth/3 E4 eighth/3] [G4 quarter/3 C5 eighth/3]"},
        WrittenCase{"TripletTiedIntoTheNextBeat",
                    "2/4",
                    "C",
                    {".r.m", "-"},
                    1,
                    "[r eighth/3 D4 eighth/3 E4 eighth/3~] E4 quarter"},
        WrittenCase{"NoSyncopationAcrossTheHalfBar",
                    "4/4",
                    "C",
                    {"", "d", "-", "-"},
                    1,
                    "r quarter C4 quarter~ C4 half"},
        WrittenCase{"CompoundTimeGroupsInDottedQuarters",
                    "6/8",
                    "C",
                    {"d", "-", "-", "-", "r", "m"},
                    1,
                    "C4 quarter.~ C4 eighth D4 eighth E4 eighth"},
        WrittenCase{"CompoundTimeQuarterInsideAGroup",
                    "6/8",
                    "C",
                    {"d", "-", "r", "m", "-", "-"},
                    1,
                    "C4 quarter D4 eighth E4 quarter."},
        WrittenCase{"SilentMeasureIsOneRest", "9/8", "C", {}, 1, "r measure"},
        WrittenCase{"ChromaticSyllablesInF",
                    "4/4",
                    "F",
                    {"ta", "fi", "d", "di"},
                    1,
                    "Eb5 quarter B4 quarter F4 quarter F#4 quarter"},
        WrittenCase{
            "ChromaticSyllablesInB", "2/4", "B", {"si", "ta"}, 1, "F##5 quarter A5 quarter"},
        WrittenCase{"SharpKeyReadAsFlatKey", "2/4", "C#", {"d", "t"}, 1, "Db4 quarter C5 quarter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MusicXmlScore, PartsClefsKeyTimeTempoTitleAndLyrics) {
    ExportCase song;
    song.time_signature = "3/4";
    song.key = "F";
    song.tempo = "90";
    // Each voice but the soprano has at most one note, yet all four parts must appear with clef
    // and key.
    song.voices = {QStringList{"d", "r", "m", "f", "-", "s"}, QStringList{"d"}, QStringList{},
                   QStringList{"d,"}};
    // In 3/4 a measure spans five columns, so column 5 opens measure 2. The mark in column 7 names
    // a note without "Do dia", and the expected keys show no change for it.
    song.marks = {{5, "Do dia Bb"}, {7, "A#"}};
    song.measures = 2;
    // Lyrics sit in the beat cells' columns (0, 2, 4, 5, 7, 9); the one
    // under the hold has no note to go to.
    song.lyrics = {{1, {"Ha-", "", "ja", "", "ny", "", "", "fo", "", "o"}},
                   {2, {"La", "", "", "", "", "", "", "", "", "la"}}};
    const ReadBack back = read_back(exported(song), false);
    EXPECT_EQ(back.part_names, (QStringList{"Soprano", "Alto", "Ténor", "Basse"}));
    EXPECT_EQ(back.clefs, (QStringList{"G2", "G2", "G2-1", "F4"}));
    EXPECT_EQ(back.time, "3/4");
    // Negative fifths count flats: -1 for F and -2 for Bb. Each part has to state both keys
    // itself.
    EXPECT_EQ(back.keys, (QStringList{"P1 m1:-1", "P1 m2:-2", "P2 m1:-1", "P2 m2:-2", "P3 m1:-1",
                                      "P3 m2:-2", "P4 m1:-1", "P4 m2:-2"}));
    EXPECT_EQ(back.per_minute, "90");
    EXPECT_EQ(back.sound_tempo, "90");
    EXPECT_EQ(back.title, "Hira");
    EXPECT_EQ(back.composer, "Rakoto");
    EXPECT_EQ(back.measures, 2);
    // Entries come in file order, note by note and verse by verse. The hyphen in "Ha-" is not
    // exported as text but makes the syllable a "begin" and "ja" its "end"; "fo", in column 7, is
    // the one dropped under the hold.
    EXPECT_EQ(back.lyrics, (QStringList{"1:begin:Ha", "2:single:La", "1:end:ja", "1:single:ny",
                                        "1:single:o", "2:single:la"}));
    // The new key spells the second measure: s in Bb is F.
    EXPECT_EQ(back.written[0], "F4 quarter G4 quarter A4 quarter | Eb5 half F5 quarter");
}

// The children of an element, as names in order and texts by name.
struct Children {
    QStringList names;
    std::map<QString, QString> texts;
    std::map<QString, QString> ids; // the id attribute of each child that has one
};

// Expects the reader on an element's start tag and leaves it on the matching end tag, so the
// caller can go on from there. The two instrument elements are flattened: their own name comes
// first, then their children's names, which lets one list check the whole order.
Children children_of(QXmlStreamReader& xml) {
    Children children;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        children.names << name;
        // Read before the branches below, which move the reader past this start tag.
        if (xml.attributes().hasAttribute("id"))
            children.ids[name] = xml.attributes().value("id").toString();
        if (name == "score-instrument" || name == "midi-instrument") {
            const Children inner = children_of(xml);
            children.names << inner.names;
            for (const auto& [key, text] : inner.texts)
                children.texts[key] = text;
        } else {
            // Nested elements are folded into the text, where the default mode would raise a parse
            // error.
            children.texts[name] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return children;
}

// In MusicXML 4.0's order: a notation program opening the file finds four
// sung parts, each on its own channel with a choir sound.
TEST(MusicXmlScore, EachPartIsAVoiceOnItsPlaybackChannel) {
    ExportCase song;
    // Three voices are left empty to show that their parts are listed all the same.
    song.voices[0] = QStringList{"d"};
    QXmlStreamReader xml(exported(song));
    std::vector<Children> parts;
    // children_of stops at the end of its score-part, so the loop meets the next one as a fresh
    // start element.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("score-part"))
            parts.push_back(children_of(xml));
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The loop below indexes four entries, so a wrong count must end the test here.
    ASSERT_EQ(parts.size(), 4u);
    const QStringList names = {"Soprano", "Alto", "Ténor", "Basse"};
    for (int p = 0; p < 4; ++p) {
        const Children& part = parts[std::size_t(p)];
        EXPECT_EQ(part.names, (QStringList{"part-name", "part-abbreviation", "score-instrument",
                                           "instrument-name", "instrument-sound", "midi-instrument",
                                           "midi-channel", "midi-program"}));
        EXPECT_EQ(part.texts.at("instrument-name"), names[p]);
        EXPECT_TRUE(part.texts.at("instrument-sound").startsWith("voice."));
        // MusicXML counts channels from 1: playback channel p + 1 is its p + 2.
        EXPECT_EQ(part.texts.at("midi-channel"), QString::number(p + 2));
        EXPECT_EQ(part.texts.at("midi-program"), "53"); // Choir Aahs
        // The midi-instrument refers to its score-instrument by id, so the channel and program
        // apply only if the two are equal.
        EXPECT_EQ(part.ids.at("score-instrument"), part.ids.at("midi-instrument"));
    }
}

TEST(MusicXmlScore, CompoundTimeTempoKeepsPlaysCellLength) {
    ExportCase song;
    song.time_signature = "6/8";
    song.tempo = "60";
    song.voices[0] = QStringList{"d"};
    const ReadBack back = read_back(exported(song), true);
    // The mark counts dotted quarters. Three cells of 330 ms make 990 ms, about 60.6 a minute,
    // which the mark gives as 60; the sound element counts quarters instead, 60000 / 660 =
    // 90.9091.
    EXPECT_EQ(back.per_minute, "60");
    // A cell lasts 330 ms at tempo 60, so a quarter 660 ms. The mark's figure
    // is 1% off that: the exact tempo is met first.
    EXPECT_EQ(back.sound_tempo, "90.9091");
    EXPECT_EQ(back.tempo_order, (QStringList{"sound", "metronome"}));
    EXPECT_EQ(back.time, "6/8");
}

} // namespace
