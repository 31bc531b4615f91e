/*
 * Runs small scores through import_musicxml and compares the returned song and remarks with
 * expectations written out by hand. Tables of cases feed the parameterised tests for rows, words
 * under repeats, song facts and refusals; plain tests cover lyrics, archives and remarks. Scores
 * come from the fixture's builders, and rows are read back through beat_cells, so an expected
 * string holds beats without their separator columns. A refused input shows itself as a thrown
 * MusicXmlError, whose reason is searched for a telling word. The tests share constants but no
 * changing state, so their order does not matter.
 */
#include <array>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "documents/exchange/musicxml_import.h"
#include "documents/musicxml_fixture.h"

namespace {
// Row numbers in the song's table. The four voices take consecutive rows from `soprano`, so they
// fill rows 2 to 5 and the lyric lines start right after them at row 6.
constexpr int marks = 0;
constexpr int soprano = 2;
constexpr int first_lyrics = 6;

const QString whole_rest_bar = "|||";

// One behaviour of the import: a small score and the rows it must give.
struct ImportCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    QByteArray xml;
    // The expected key as the song spells it: three flats come out as "D#", not as "Eb".
    const char* key;
    // Between notes, a dot divides the beat and a comma divides a half beat: "d,r.m,f" is four
    // sixteenths, "d.r.m" a triplet. A dash holds the note before, and an empty cell is silence.
    // After a note, an apostrophe raises it an octave and a comma lowers it, as in "d'" and "s,".
    std::array<const char*, 4> voices; // beat cells of soprano ... bass
    // Null means that the row is not compared at all, not that it is expected to be empty.
    const char* marks_row = nullptr;   // beat cells of the marks row, when it matters
    // The full set of remarks, in any order: measure, voice and text, with nullopt where a remark
    // belongs to no single measure or voice. Leaving it empty asserts that the import reports
    // nothing.
    std::vector<ImportRemark> remarks = {};
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ImportCase& c, std::ostream* out) {
    *out << c.name;
}

// A score with a single part, whose name sends it to the soprano row; the other three voices are
// then expected to be silent.
QByteArray soprano_only(const QStringList& measures) {
    return partwise({{"Soprano", measures}});
}

// Marks a note as one of three in the time of two. It does not change the duration, which the
// caller must give already shortened: with 6 divisions to the quarter, a triplet eighth lasts 2.
const QString triplet = "<time-modification><actual-notes>3</actual-notes>"
                        "<normal-notes>2</normal-notes></time-modification>";

// Each entry isolates one rule, and lengths are chosen so that the cells can be worked out by
// hand. In "dotted_rhythms" the durations 3, 1, 6, 2 and 4 fill four beats of 4: C and D share the
// first as "d.,r", E takes the second and half of the third, F the other half as "-.f", and G the
// last.
std::vector<ImportCase> cases() {
    // Four divisions to the quarter in C major and 4/4: a duration of 1 is a sixteenth, 4 a beat
    // and 16 a whole measure.
    const QString c44 = attributes(4, 0);
    // Some results need tracing. The written-out repeat plays C D E D F G, six measures from five.
    // The short measure gives 16 + 12 + 16 = 44 divisions, or 11 beats, so the last of the 12
    // cells stays empty. Five notes in one beat do not fit a grid of quarter beats, so the A moves
    // to the next beat. Men's parts read an octave higher than women's: G3 is "s" for the tenor
    // but "s," for the soprano. In the closed scores, a lone note after a chord goes to both
    // voices of its staff.
    return {
        {"dotted_rhythms",
         soprano_only(
             {c44 + note("C4", 3) + note("D4", 1) + note("E4", 6) + note("F4", 2) + note("G4", 4)}),
         "C",
         {"d.,r|m|-.f|s", "|||", "|||", "|||"}},
        {"sixteenths",
         soprano_only({c44 + note("C4", 1) + note("D4", 1) + note("E4", 1) + note("F4", 1) +
                       note("G4", 2) + note("A4", 1) + note("B4", 1) + note("C5", 1) +
                       note("D5", 1) + note("E5", 2) + rest(4)}),
         "C",
         {"d,r.m,f|s.l,t|d',r'.m'|", "|||", "|||", "|||"}},
        {"triplets",
         soprano_only({attributes(6, 0) + note("C4", 2, triplet) + note("D4", 2, triplet) +
                       note("E4", 2, triplet) + note("F4", 3) + rest(3) + note("G4", 12)}),
         "C",
         {"d.r.m|f.|s|-", "|||", "|||", "|||"}},
        {"ties_across_bar_lines",
         soprano_only(
             {attributes(1, 0, "2/4") + note("C4", 1) + note("D4", 1, "<tie type=\"start\"/>"),
              note("D4", 1, "<tie type=\"stop\"/>") + note("E4", 1)}),
         "C",
         {"d|r|-|m", "|||", "|||", "|||"}},
        {"pickup_ends_the_first_measure",
         soprano_only({attributes(1, 0, "3/4") + note("G3", 1), note("C4", 2) + note("E4", 1),
                       note("G4", 3)}),
         "C",
         {"||s,|d|-|m|s|-|-", "||||||||", "||||||||", "||||||||"}},
        {"key_change_becomes_a_key_mark",
         soprano_only({c44 + note("C4", 16),
                       "<attributes><key><fifths>1</fifths></key></attributes>" + note("G4", 16)}),
         "C",
         {"d|-|-|-|d|-|-|-", "|||||||", "|||||||", "|||||||"},
         "||||Do dia G|||"},
        {"minor_key_reads_in_its_relative_major",
         soprano_only({attributes(1, -3, "4/4", "<mode>minor</mode>") + note("C4", 1) +
                       note("D4", 1) + note("Eb4", 1) + note("G4", 1)}),
         "D#",
         {"l,|t,|d|m", "|||", "|||", "|||"}},
        {"chromatic_notes",
         soprano_only(
             {attributes(1, 0) + note("C4", 1) + note("C#4", 1) + note("D4", 1) + note("Eb4", 1)}),
         "C",
         {"d|di|r|ri", "|||", "|||", "|||"}},
        {"closed_score_two_voices_per_staff",
         partwise({{"Femmes",
                    {c44 + note("E4", 16, "<voice>1</voice>") + backup(16) +
                     note("C4", 16, "<voice>2</voice>")}},
                   {"Hommes",
                    {c44 + note("G3", 16, "<voice>1</voice>") + backup(16) +
                     note("C3", 16, "<voice>2</voice>")}}}),
         "C",
         {"m|-|-|-", "d|-|-|-", "s|-|-|-", "d|-|-|-"}},
        {"closed_score_in_chords",
         partwise({{"Femmes", {c44 + note("C4", 8) + note("E4", 8, "<chord/>") + note("D4", 8)}},
                   {"Hommes", {c44 + note("C3", 8) + note("G3", 8, "<chord/>") + note("G2", 8)}}}),
         "C",
         {"m|-|r|-", "d|-|r|-", "s|-|s,|-", "d|-|s,|-"}},
        {"parts_matched_by_name_first",
         partwise({{"Orgue", {c44 + note("C2", 16)}},
                   {"A.", {c44 + note("C4", 16)}},
                   {"SOPRANO", {c44 + note("E4", 16)}}}),
         "C",
         {"m|-|-|-", "d|-|-|-", "|||", "|||"},
         nullptr,
         {{std::nullopt, std::nullopt, "partie « Orgue » laissée de côté"}}},
        {"chord_keeps_top_note_above_bottom_note_below",
         partwise({{"Soprano", {c44 + note("C4", 16) + note("E4", 16, "<chord/>")}},
                   {"Alto", {c44 + note("C4", 16) + note("E4", 16, "<chord/>")}}}),
         "C",
         {"m|-|-|-", "d|-|-|-", "|||", "|||"},
         nullptr,
         {{1, Voice::soprano, "accord : seule la note supérieure est gardée"},
          {1, Voice::alto, "accord : seule la note inférieure est gardée"}}},
        {"pitch_out_of_range_takes_the_nearest_octave",
         partwise({{"S", {c44 + note("C6", 16)}},
                   {"A", {c44 + rest(16)}},
                   {"T", {c44 + rest(16)}},
                   {"B", {c44 + note("E1", 16)}}}),
         "C",
         {"d'|-|-|-", "|||", "|||", "m,|-|-|-"},
         nullptr,
         {{1, Voice::soprano, "note hors de la tessiture : écrite 1 octave plus bas"},
          {1, Voice::bass, "note hors de la tessiture : écrite 1 octave plus haut"}}},
        {"repeats_and_endings_written_out",
         soprano_only(
             {attributes(1, 0, "2/4") + note("C4", 2),
              "<barline location=\"left\"><repeat direction=\"forward\"/></barline>" +
                  note("D4", 2),
              "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>" +
                  note("E4", 2) +
                  "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/>"
                  "<repeat direction=\"backward\"/></barline>",
              "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>" +
                  note("F4", 2) +
                  "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/>"
                  "</barline>",
              note("G4", 2)}),
         "C",
         {"d|-|r|-|m|-|r|-|f|-|s|-", "|||||||||||", "|||||||||||", "|||||||||||"}},
        {"durations_finer_than_a_quarter_beat_are_rounded",
         soprano_only(
             {attributes(8, 0) + note("C4", 1) + note("D4", 1) + note("E4", 6) + note("F4", 24)}),
         "C",
         {"d,r.m|f|-|-", "|||", "|||", "|||"},
         nullptr,
         {{1, Voice::soprano, "rythme arrondi : d,r.m"}}},
        {"five_notes_in_a_beat_lend_one_to_the_next",
         soprano_only({attributes(8, 0) + note("C4", 8) + note("D4", 2) + note("E4", 2) +
                       note("F4", 1) + note("G4", 1) + note("A4", 2) + rest(16)}),
         "C",
         {"d|r,m.f,s|l.|", "|||", "|||", "|||"},
         nullptr,
         {{1, Voice::soprano, "rythme arrondi : r,m.f,s : l."},
          {1, Voice::soprano, "silence trop bref pour s'écrire : la note est tenue"}}},
        {"comma_after_a_chromatic_syllable_is_approached_without_a_rest",
         partwise({{"Alto",
                    {c44 + note("C4", 4) + note("A4", 6) + note("G#4", 1) + note("F#4", 1) +
                     note("G4", 4)}}}),
         "C",
         {"|||", "d|l|-.si.fi|s", "|||", "|||"},
         nullptr,
         {{1, Voice::alto, "rythme approché : -.si.fi pour -.si,fi"}}},
        {"overlapping_notes_of_a_voice",
         soprano_only({c44 + note("C4", 8) + backup(4) + note("D4", 4) + rest(8)}),
         "C",
         {"d|r||", "|||", "|||", "|||"},
         nullptr,
         {{1, Voice::soprano, "notes superposées : la première est écourtée"}}},
        {"second_voice_of_a_named_part_left_out",
         soprano_only({c44 + note("C4", 16) + backup(16) + note("E4", 16, "<voice>2</voice>")}),
         "C",
         {"d|-|-|-", "|||", "|||", "|||"},
         nullptr,
         {{std::nullopt, std::nullopt, "voix 2 de la partie « Soprano » laissée de côté"}}},
        {"jumps_are_not_followed",
         soprano_only({c44 + note("C4", 16) + "<direction><sound dacapo=\"yes\"/></direction>"}),
         "C",
         {"d|-|-|-", "|||", "|||", "|||"},
         nullptr,
         {{std::nullopt, std::nullopt, "renvois (D.C., D.S., coda, fin) non suivis"}}},
        {"key_without_fifths_reads_as_c",
         soprano_only({"<attributes><divisions>4</divisions><key><key-step>D</key-step>"
                       "<key-alter>0</key-alter></key><time><beats>4</beats>"
                       "<beat-type>4</beat-type></time></attributes>" +
                       note("C4", 16)}),
         "C",
         {"d|-|-|-", "|||", "|||", "|||"},
         nullptr,
         {{std::nullopt, std::nullopt, "armure inhabituelle lue comme do majeur"}}},
        {"short_measure_inside_the_song_shifts_the_bar_lines",
         soprano_only({c44 + note("C4", 16), note("D4", 12), note("E4", 16)}),
         "C",
         {"d|-|-|-|r|-|-|m|-|-|-|", "|||||||||||", "|||||||||||", "|||||||||||"},
         nullptr,
         {{2, std::nullopt, "mesure incomplète : les barres de mesure suivantes sont décalées"}}},
        {"rest_that_cannot_start_is_held",
         soprano_only({c44 + note("C4", 1) + rest(3) + note("D4", 12)}),
         "C",
         {"d.|r|-|-", "|||", "|||", "|||"},
         nullptr,
         {{1, Voice::soprano, "silence trop bref pour s'écrire : la note est tenue"}}},
        {"compound_time_counts_eighths",
         soprano_only({attributes(2, 0, "6/8") + note("C4", 3) + note("D4", 1) + note("E4", 1) +
                       note("F4", 1)}),
         "C",
         {"d|-|-|r|m|f", "|||||", "|||||", "|||||"}},
        {"grace_notes_left_out_and_ornaments_play_their_note",
         soprano_only({c44 + note("B3", 0, "<grace/>") +
                       note("C4", 16,
                            "<notations><ornaments><trill-mark/></ornaments>"
                            "<fermata/></notations>")}),
         "C",
         {"d|-|-|-", "|||", "|||", "|||"}},
    };
}

class MusicXmlImportTable : public ::testing::TestWithParam<ImportCase> {};

TEST_P(MusicXmlImportTable, WritesTheRowsThatPlayAsTheScore) {
    const ImportCase& c = GetParam();
    // The name plays no part in these expectations: the cases check the key, the rows and the
    // remarks, not the title.
    const MusicXmlImport imported = import_musicxml(c.xml, "chant.musicxml");
    EXPECT_EQ(imported.song.key, c.key);
    // Adding the index to `soprano` walks down the voice rows in the order in which the case lists
    // them. A mismatch does not stop the loop, so one run shows all the voices that differ.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(beat_cells(imported.song, soprano + v), c.voices[std::size_t(v)])
            << "voice " << v;
    if (c.marks_row) {
        EXPECT_EQ(beat_cells(imported.song, marks), c.marks_row);
    }
    // First half of a comparison in both directions: each expected remark must be among those
    // returned. On failure the message lists what the import did say, since the difference is
    // often a word or a measure number.
    for (const ImportRemark& remark : c.remarks)
        EXPECT_NE(std::find(imported.remarks.begin(), imported.remarks.end(), remark),
                  imported.remarks.end())
            << remark_text(remark).toStdString() << " missing among " << [&] {
                   std::string all;
                   for (const ImportRemark& r : imported.remarks)
                       all += "\n  " + remark_text(r).toStdString();
                   return all;
               }();
    // Nothing is said that the case does not say: no report of a rest that
    // is not there.
    for (const ImportRemark& remark : imported.remarks)
        if (std::find(c.remarks.begin(), c.remarks.end(), remark) == c.remarks.end())
            ADD_FAILURE() << "unexpected: " << remark_text(remark).toStdString();
}

// The last argument builds the test's name from the case name, so a failing case can be run alone
// with a filter.
INSTANTIATE_TEST_SUITE_P(Behaviours, MusicXmlImportTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With two divisions to the quarter, the first two notes share a beat, so their syllables share a
// cell as "Ha-le". The syllabic value decides the hyphen: "begin" and "middle" add one after the
// text, "end" and "single" do not. Verse 2 has a syllable on the first note alone, so its other
// cells stay empty.
TEST(MusicXmlImportLyrics, VersesGoToTheirRowsUnderTheBeatWhereTheNoteStarts) {
    const QByteArray xml = soprano_only(
        {attributes(2, 0) + note("C4", 1, lyric(1, "begin", "Ha") + lyric(2, "single", "A")) +
         note("D4", 1, lyric(1, "end", "le")) + note("E4", 2, lyric(1, "begin", "lu")) +
         note("F4", 2, lyric(1, "middle", "ia")) + note("G4", 2, lyric(1, "end", "ia"))});
    const MusicXmlImport imported = import_musicxml(xml, "x.xml");
    EXPECT_EQ(beat_cells(imported.song, first_lyrics), "Ha-le|lu-|ia-|ia");
    EXPECT_EQ(beat_cells(imported.song, first_lyrics + 1), "A|||");
}

// The soprano comes first but carries no lyrics, so the alto's verse must fill the first lyric row
// instead of that row staying empty.
TEST(MusicXmlImportLyrics, WordsComeFromTheFirstVoiceThatHasThem) {
    const QString c44 = attributes(1, 0);
    const QByteArray xml = partwise({{"Soprano", {c44 + note("E4", 4)}},
                                     {"Alto", {c44 + note("C4", 4, lyric(1, "single", "Ry"))}}});
    EXPECT_EQ(beat_cells(import_musicxml(xml, "x.xml").song, first_lyrics), "Ry|||");
}

// A hymn whose first half is sung `passes` times: an opening measure with two
// lines of words, the repeated measures with `lines` lines, a last measure
// with two. Each syllable names its measure and its line ("a3": measure a,
// line 3). With endings, the second pass sings "e" where the first sang "b".
QByteArray hymn_with_repeat(int passes, int lines, bool endings = false) {
    // Gives the lyrics of one note, one element for each line: words('a', 2) holds "a1" as verse 1
    // and "a2" as verse 2. A count of 0 gives an empty string, hence a note without words.
    const auto words = [](char measure, int count) {
        QString all;
        for (int line = 1; line <= count; ++line)
            all += lyric(line, "single", QString("%1%2").arg(measure).arg(line));
        return all;
    };
    // Holds the closing barline tag but not the opening one, because the version with endings must
    // put its ending element in the same barline before the repeat.
    const QString back =
        QString("<repeat direction=\"backward\" times=\"%1\"/></barline>").arg(passes);
    // The forward repeat stands at the second measure, so the opening one is sung once, whatever
    // the number of passes.
    QStringList measures = {attributes(1, 0, "2/4") + note("C4", 2, words('i', 2)),
                            "<barline location=\"left\"><repeat direction=\"forward\"/></barline>" +
                                note("D4", 2, words('a', lines))};
    // Without endings, two passes play i a b a b c. With them, the second pass leaves "b" for "e"
    // and plays i a b a e c. Endings are written for passes 1 and 2 alone, so `endings` goes with
    // two passes.
    if (endings)
        measures << "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>" +
                        note("E4", 2, words('b', lines)) +
                        "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/>" + back
                 << "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>" +
                        note("G4", 2, words('e', lines)) +
                        "<barline location=\"right\"><ending number=\"2\" "
                        "type=\"discontinue\"/></barline>";
    else
        measures << note("E4", 2, words('b', lines)) + "<barline location=\"right\">" + back;
    // The closing measure lies outside the repeat and keeps its two lines, so its words must land
    // in rows 1 and 2 even where the repeated lines are shared out among the passes.
    measures << note("F4", 2, words('c', 2));
    return soprano_only(measures);
}

struct RepeatWordsCase {
    const char* name;
    QByteArray xml;
    std::vector<const char*> rows; // beat cells of the lyric rows; the others stay empty
    bool shared = false;           // the report says the passes share the lines out
};

void PrintTo(const RepeatWordsCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RepeatWordsCase> repeat_words_cases() {
    return {
        {"two_passes_two_lines",
         hymn_with_repeat(2, 2),
         {"i1||a1||b1||a2||b2||c1|", "i2||||||||||c2|"},
         true},
        {"two_verses_of_two_lines_each",
         hymn_with_repeat(2, 4),
         {"i1||a1||b1||a2||b2||c1|", "i2||a3||b3||a4||b4||c2|"},
         true},
        {"two_passes_three_lines_sing_every_line",
         hymn_with_repeat(2, 3),
         {"i1||a1||b1||a1||b1||c1|", "i2||a2||b2||a2||b2||c2|", "||a3||b3||a3||b3|||"}},
        {"three_passes_three_lines",
         hymn_with_repeat(3, 3),
         {"i1||a1||b1||a2||b2||a3||b3||c1|", "i2||||||||||||||c2|"},
         true},
        {"repeat_without_words", hymn_with_repeat(2, 0), {"i1||||||||||c1|", "i2||||||||||c2|"}},
        {"each_ending_on_its_own_pass",
         hymn_with_repeat(2, 4, true),
         {"i1||a1||b1||a2||e2||c1|", "i2||a3||b3||a4||e4||c2|"},
         true},
    };
}

class MusicXmlImportRepeatWords : public ::testing::TestWithParam<RepeatWordsCase> {};

TEST_P(MusicXmlImportRepeatWords, TheHymnFilesRepeatGivesEachPassItsOwnWords) {
    const RepeatWordsCase& c = GetParam();
    const MusicXmlImport imported = import_musicxml(c.xml, "x.xml");
    // Counts the measures after the repeats are written out: 6 for two passes of the hymn, 8 for
    // three.
    const int measures = imported.record.measures;
    // Goes through six lyric rows, past the end of the expected list, so that a stray word in a
    // later row fails the test as well.
    for (std::size_t row = 0; row < 6; ++row) {
        // A row without words is a run of bars. In 2/4 there are two cells to a measure and one
        // bar fewer than cells: 6 measures give 12 cells and 11 bars.
        const QString empty(2 * measures - 1, '|');
        EXPECT_EQ(beat_cells(imported.song, first_lyrics + int(row)).toStdString(),
                  row < c.rows.size() ? c.rows[row] : empty.toStdString())
            << "line " << row + 1;
    }
    // The repeat starts the song's second measure.
    std::vector<std::string> report;
    for (const ImportRemark& remark : imported.remarks)
        report.push_back(remark_text(remark).toStdString());
    // The whole report is compared, so an extra remark fails the test, and so would the same
    // remark given once for each line or pass.
    EXPECT_EQ(report, c.shared ? std::vector<std::string>{"Mesure 2 : reprise : chaque passage "
                                                          "prend ses propres paroles"}
                               : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layouts, MusicXmlImportRepeatWords,
                         ::testing::ValuesIn(repeat_words_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Title, author and tempo as the song's form shows them.
struct FactsCase {
    const char* name;
    // Placed before the part list, where MusicXML keeps the work, the movement title and the
    // creators.
    QString header;
    QString time;
    // Content of a direction element in the first measure, ahead of the note; it may be empty,
    // which leaves the score without a tempo.
    QString direction;
    const char* title;
    const char* author;
    // Compared as text, because the song keeps its tempo in the form in which it is shown.
    const char* tempo;
};

void PrintTo(const FactsCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicXmlImportFacts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(MusicXmlImportFacts, TakesTitleAuthorAndTempo) {
    const FactsCase& c = GetParam();
    const QByteArray xml = partwise({{"Soprano",
                                      {attributes(2, 0, c.time) + "<direction>" + c.direction +
                                       "</direction>" + note("C4", 2)}}},
                                    c.header);
    // The file name stands in for a missing title, without its folder and extension: "Hira
    // faharoa". The bytes are plain XML under an .mxl name, so the import must not rely on the
    // extension to expect an archive.
    const Song song = import_musicxml(xml, "/tmp/Hira faharoa.mxl").song;
    EXPECT_EQ(song.title, c.title);
    EXPECT_EQ(song.author, c.author);
    EXPECT_EQ(song.tempo, c.tempo);
}

// The work title wins over the movement title, and the author joins composer and lyricist, leaving
// the arranger out. Tempo is in quarter notes a minute: a half note at 50 gives 100, and no
// indication gives 80. In 6/8, a dotted quarter at 60 makes 180 eighths a minute; with a cell
// worth 0.33 of a quarter, 180 x 0.33 = 59.4, shown as 59.
INSTANTIATE_TEST_SUITE_P(
    Facts, MusicXmlImportFacts,
    ::testing::Values(
        FactsCase{"work_title_and_sound_tempo",
                  "<work><work-title>Tompo ô</work-title></work><movement-title>M</movement-title>"
                  "<identification><creator type=\"composer\">Rainivoanjo</creator>"
                  "<creator type=\"arranger\">X</creator>"
                  "<creator type=\"lyricist\">Rabary</creator></identification>",
                  "4/4", "<sound tempo=\"96\"/>", "Tompo ô", "Rainivoanjo / Rabary", "96"},
        FactsCase{"movement_title_and_metronome", "<movement-title>Salamo 23</movement-title>",
                  "3/4",
                  "<direction-type><metronome><beat-unit>half</beat-unit>"
                  "<per-minute>50</per-minute></metronome></direction-type>",
                  "Salamo 23", "", "100"},
        FactsCase{"file_name_and_default_tempo", "", "4/4", "", "Hira faharoa", "", "80"},
        // A beat cell of x/8 plays for 0.33 of a quarter note's minute share.
        FactsCase{"eighth_note_beats_keep_the_score_speed", "", "6/8",
                  "<direction-type><metronome><beat-unit>quarter</beat-unit><beat-unit-dot/>"
                  "<per-minute>60</per-minute></metronome></direction-type>",
                  "Hira faharoa", "", "59"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files the import refuses, and the words its message must hold.
struct RefusalCase {
    const char* name;
    QByteArray bytes;
    // A fragment of the reason rather than the whole sentence, so the message can be reworded as
    // long as it still names the cause.
    const char* says;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicXmlImportRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MusicXmlImportRefusals, RefusesWithAClearReason) {
    const RefusalCase& c = GetParam();
    // The result is dropped, since reaching the next line is already the failure. An exception of
    // another type is not caught here and makes GoogleTest fail the test too.
    try {
        import_musicxml(c.bytes, "x.musicxml");
        FAIL() << "imported";
    } catch (const MusicXmlError& error) {
        EXPECT_TRUE(error.reason().contains(QString::fromUtf8(c.says)))
            << error.reason().toStdString();
    }
}

// One chord of `count` notes: a short song, however many notes.
QByteArray many_notes(int count) {
    // The first note has no chord mark, because a chord note needs one before it to share its
    // start. The loop therefore begins at 1 and the total is exactly `count`.
    QString notes = note("C4", 4);
    // An added chord note is 90 characters long, so one reservation holds the whole text and the
    // string does not grow again and again over 100000 additions.
    notes.reserve(count * 90);
    for (int i = 1; i < count; ++i)
        notes += note("E4", 4, "<chord/>");
    return soprano_only({attributes(1, 0) + notes});
}

// The damaged XML is cut at 300 characters, inside the attributes, so its elements stay open. The
// damaged archive begins with the four signature bytes of a zip entry, followed by filler: it must
// be reported as a bad archive and not as bad XML. The last case is one note over the limit.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MusicXmlImportRefusals,
    ::testing::Values(
        RefusalCase{"other_time_signature", soprano_only({attributes(1, 0, "3/2") + note("C4", 6)}),
                    "3/2"},
        RefusalCase{"time_signature_change",
                    soprano_only({attributes(1, 0, "3/4") + note("C4", 3),
                                  "<attributes><time><beats>4</beats><beat-type>4</beat-type>"
                                  "</time></attributes>" +
                                      note("C4", 4)}),
                    "change"},
        RefusalCase{
            "no_time_signature",
            soprano_only({"<attributes><divisions>1</divisions></attributes>" + note("C4", 4)}),
            "signature"},
        RefusalCase{"not_musicxml", "<html><body>Hira</body></html>", "MusicXML"},
        RefusalCase{"not_xml", "Hira tsara", "XML"},
        RefusalCase{"damaged_xml", soprano_only({attributes(1, 0) + note("C4", 4)}).left(300),
                    "XML"},
        RefusalCase{"empty_file", "", "XML"},
        RefusalCase{"damaged_archive", QByteArray("PK\x03\x04", 4) + QByteArray(60, 'x'),
                    "archive"},
        RefusalCase{"too_many_notes", many_notes(100001), "100000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Together with the refusal of 100001 notes, this fixes the limit from both sides: 100000 is still
// accepted.
TEST(MusicXmlImportRefusals, AcceptsExactlyTheNoteLimit) {
    EXPECT_NO_THROW(import_musicxml(many_notes(100000), "x.musicxml"));
}

// The index that a compressed MusicXML file carries under META-INF; its full-path names the entry
// that holds the score.
const QByteArray container = "<?xml version=\"1.0\"?><container><rootfiles>"
                             "<rootfile full-path=\"hira/score.musicxml\"/>"
                             "</rootfiles></container>";

TEST(MusicXmlImportArchives, ReadsTheScoreTheContainerNames) {
    const QByteArray xml = soprano_only({attributes(1, 2) + note("D4", 4)});
    // Stands before the named score in the archive, so taking the first score found would pick it.
    // Its C in C major also reads "d", like the D in D major of the real score, so it is the key
    // check that tells the two apart.
    const QByteArray decoy = soprano_only({attributes(1, 0) + note("C4", 4)});
    const Song song = import_musicxml(archive({{"META-INF/container.xml", container},
                                               {"a.xml", decoy},
                                               {"hira/score.musicxml", xml}}),
                                      "x.mxl")
                          .song;
    EXPECT_EQ(song.key, "D");
    EXPECT_EQ(beat_cells(song, soprano), "d|-|-|-");
}

// The text file comes first and must be passed over: the score is found by looking for a suitable
// entry, not by taking entry number one.
TEST(MusicXmlImportArchives, WithoutContainerReadsTheFirstScoreFile) {
    const QByteArray xml = soprano_only({attributes(1, 0) + note("E4", 4)});
    EXPECT_EQ(beat_cells(
                  import_musicxml(archive({{"readme.txt", "x"}, {"score.xml", xml}}), "x.mxl").song,
                  soprano),
              "m|-|-|-");
}

TEST(MusicXmlImportArchives, RefusesWhatTheArchiveLacksOrWhatExpandsTooFar) {
    // A valid score, used in two of the archives, so that a refusal can come from the container or
    // the size and not from the music.
    const QByteArray xml = soprano_only({attributes(1, 0) + note("E4", 4)});
    // The comment alone fills 64 MiB, and the score around it takes the entry just past that.
    // Repeated letters compress to very little, so the archive itself stays small and the size
    // shows only on expansion.
    const QByteArray huge = xml + "<!--" + QByteArray(64 * 1024 * 1024, 'a') + "-->";
    // In the first archive the container names an entry that is not there. The import must refuse
    // it and not fall back on score.xml, although that one would be readable.
    const std::vector<std::pair<QByteArray, const char*>> refused = {
        {archive({{"META-INF/container.xml", container}, {"score.xml", xml}}), "absente"},
        {archive({{"readme.txt", "x"}}), "aucune partition"},
        {archive({{"score.xml", huge}}), "64 Mo"},
    };
    for (const auto& [bytes, says] : refused) {
        // The try block sits inside the loop, and ADD_FAILURE does not return, so one archive
        // wrongly accepted does not hide the result of the next ones.
        try {
            import_musicxml(bytes, "x.mxl");
            ADD_FAILURE() << "imported: " << says;
        } catch (const MusicXmlError& error) {
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(says)))
                << error.reason().toStdString();
        }
    }
}

TEST(MusicXmlImportRemarks, PastFiveHundredTheRestAreCounted) {
    // A chord in a named part gives one remark for its measure. The first measure and the 501
    // added by the loop make 502 remarks, two more than are kept.
    QStringList measures{attributes(1, 0) + note("C4", 4) + note("E4", 4, "<chord/>")};
    for (int m = 1; m < 502; ++m)
        measures << note("C4", 4) + note("E4", 4, "<chord/>");
    const std::vector<ImportRemark> remarks =
        import_musicxml(soprano_only(measures), "x.xml").remarks;
    // 500 remarks and the closing line that counts the others. The assertion ends the test on a
    // wrong size, so back() is not called on an empty list.
    ASSERT_EQ(remarks.size(), 501u);
    EXPECT_EQ(remarks.back(),
              (ImportRemark{std::nullopt, std::nullopt, "2 autres remarques non affichées"}));
}

// Covers the three shapes of a remark: measure and voice, measure alone, and neither, where the
// text stands without any prefix.
TEST(MusicXmlImportRemarks, RemarkTextNamesThePlace) {
    EXPECT_EQ(remark_text({12, Voice::alto, "accord"}), "Mesure 12, alto : accord");
    EXPECT_EQ(remark_text({3, std::nullopt, "mesure incomplète"}), "Mesure 3 : mesure incomplète");
    EXPECT_EQ(remark_text({std::nullopt, std::nullopt, "partie « Orgue » laissée de côté"}),
              "partie « Orgue » laissée de côté");
}
} // namespace
