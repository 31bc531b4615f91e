/*
 * Checks how the text cells of a score grid are read into notes, keys and refusals. The tests of
 * fill_voice_notes, pitch_at_beat and key_in_force pass cells and key tables directly, with keys
 * looked up by beat number. Those of read_columns and gather_voice_rows build a grid with
 * score_grid, where marks sit in row 0, voices in rows 2 to 5, and beats share the columns with
 * separators. Beat numbers and column numbers therefore differ, and the tables below use both.
 */
#include <gtest/gtest.h>

#include "playback/score_reader.h"
#include "score_grid.h"

namespace {
Rational r(std::int64_t n, std::int64_t d = 1) {
    return Rational(n, d);
}

// Comparing printed lists makes a failure show both readings in full. A rest prints as a word,
// since its sound is an empty text.
std::string show(const VoiceNotes& notes) {
    std::string out;
    for (const NoteEntry& e : notes)
        out += "(" + e.onset.to_string().toStdString() + ", " +
               (e.is_rest() ? std::string("rest") : e.sound.toStdString()) + ", " +
               e.duration.to_string().toStdString() + ") ";
    return out;
}

// Voices count from 1 here. In C, d is C4 in voices 1 and 2 and C3 in voices 3 and 4. Onsets and
// durations are in beats.
struct ReadingCase {
    const char* name;
    int voice;
    KeyMarkTable key_marks;
    QStringList cells;
    VoiceNotes expected;
};

class VoiceReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(VoiceReading, GivesTheEntries) {
    const ReadingCase& c = GetParam();
    VoiceNotes notes;
    fill_voice_notes(c.cells, c.voice, c.key_marks, notes);
    EXPECT_EQ(show(notes), show(c.expected));
}

// An onset is the sum of the durations before it, not the number of the cell. In "d.r,m.f" the
// lengths 1/2, 1/4, -1/4 and 1/2 add up to 1, so the next cell begins on its beat. In "d..r" they
// add up to 1/2 and what follows comes half a beat early, while "d,," adds up to 3/2 and delays
// it. A hold lengthens the last entry, rest or note, without looking at a key mark on its own
// beat.
INSTANTIATE_TEST_SUITE_P(
    Examples, VoiceReading,
    ::testing::Values(
        ReadingCase{"KeyMarkOnThirdBeat",
                    1,
                    {{0, "C"}, {2, "G"}},
                    {"d", "r.m", "-", "d.r.m"},
                    {{r(0), "C4", r(1)},
                     {r(1), "D4", r(1, 2)},
                     {r(3, 2), "E4", r(3, 2)},
                     {r(3), "G4", r(1, 3)},
                     {r(10, 3), "A4", r(1, 3)},
                     {r(11, 3), "B4", r(1, 3)}}},
        ReadingCase{"HoldLengthensARest",
                    3,
                    {{0, "C"}},
                    {"", "-", "d"},
                    {{r(0), "", r(2)}, {r(2), "C3", r(1)}}},
        ReadingCase{
            "LeadingHoldAndDroppedToken", 2, {{0, "C"}}, {"-", "i", "s,"}, {{r(1), "G3", r(1)}}},
        ReadingCase{"BassInA",
                    4,
                    {{0, "A"}},
                    {"d,", "d.,r", "d'"},
                    {{r(0), "A2", r(1)},
                     {r(1), "A3", r(3, 4)},
                     {r(7, 4), "B3", r(1, 4)},
                     {r(2), "A4", r(1)}}},
        ReadingCase{"TripletThenWholeBeat",
                    1,
                    {{0, "C"}},
                    {"d.r.m", "m"},
                    {{r(0), "C4", r(1, 3)},
                     {r(1, 3), "D4", r(1, 3)},
                     {r(2, 3), "E4", r(1, 3)},
                     {r(1), "E4", r(1)}}},
        ReadingCase{"NegativeDurationMovesTheOffsetBack",
                    1,
                    {{0, "C"}},
                    {"d.r,m.f", "d"},
                    {{r(0), "C4", r(1, 2)},
                     {r(1, 2), "D4", r(1, 4)},
                     {r(3, 4), "E4", r(-1, 4)},
                     {r(1, 2), "F4", r(1, 2)},
                     {r(1), "C4", r(1)}}},
        ReadingCase{"UntouchedRowIsOneRestPerBeat",
                    1,
                    {{0, "C"}},
                    {"", "", ""},
                    {{r(0), "", r(1)}, {r(1), "", r(1)}, {r(2), "", r(1)}}},
        ReadingCase{"HoldAcrossTwoBeats", 1, {{0, "C"}}, {"d", "-", "-"}, {{r(0), "C4", r(3)}}},
        ReadingCase{"ShortCellShiftsTheRest",
                    1,
                    {{0, "C"}},
                    {"d..r", "m"},
                    {{r(0), "C4", r(1, 2)}, {r(1, 2), "D4", r(0)}, {r(1, 2), "E4", r(1)}}},
        ReadingCase{"LongCellShiftsTheRest",
                    4,
                    {{0, "C"}},
                    {"d,,", "d"},
                    {{r(0), "C2", r(3, 4)}, {r(3, 4), "", r(3, 4)}, {r(3, 2), "C3", r(1)}}},
        ReadingCase{"KeyMarkOnNextBeatLeavesTheCellsKey",
                    1,
                    {{0, "C"}, {1, "D"}},
                    {"d.r", "d"},
                    {{r(0), "C4", r(1, 2)}, {r(1, 2), "D4", r(1, 2)}, {r(1), "D4", r(1)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rest gives a result that holds an empty text, whereas an unknown token gives no result, and
// callers have to tell the two apart.
TEST(GetNote, RestIsEmptyAndUnknownTokensHaveNoPitch) {
    const KeyMarkTable marks = {{0, "C"}, {4, "B"}};
    EXPECT_EQ(pitch_at_beat("", marks, 1, 0), QString());
    // The mark at beat 4 counts from that beat on: beat 3 is still in C, beat 4 in B.
    EXPECT_EQ(pitch_at_beat("d", marks, 1, 3), QString("C4"));
    EXPECT_EQ(pitch_at_beat("d", marks, 1, 4), QString("B4"));
    EXPECT_EQ(pitch_at_beat("d'", marks, 3, 9), QString("B4"));
    for (const char* token : {"-", ",", "i", "d,,", "*,"})
        EXPECT_FALSE(pitch_at_beat(token, marks, 1, 0)) << token;
}

// The table has a mark at beat 0, so a beat before the second mark still finds a key, and beat 100
// takes the last one.
TEST(KeyInForce, IsTheLastMarkAtOrBeforeTheBeat) {
    const KeyMarkTable marks = {{0, "C"}, {3, "G"}, {8, "D"}};
    EXPECT_EQ(key_in_force(marks, 0), "C");
    EXPECT_EQ(key_in_force(marks, 2), "C");
    EXPECT_EQ(key_in_force(marks, 3), "G");
    EXPECT_EQ(key_in_force(marks, 7), "G");
    EXPECT_EQ(key_in_force(marks, 100), "D");
}

// A 4/4 measure is 7 columns wide, so column 4 is beat 2 and column 7 is beat 4, the first of the
// second measure.
struct MarksCase {
    const char* name;
    std::map<int, QString> marks; // by column, 4/4 (beats at even columns)
    KeyMarkTable expected;
};

class KeyMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(KeyMarks, AreReadIntoTheTable) {
    // The voices are left empty and read as blank cells, so no cell can be refused and the marks
    // are what is tested.
    const Song grid = score_grid(4, 2, {}, GetParam().marks);
    const ColumnPass pass = read_columns(grid, "C");
    ASSERT_FALSE(pass.refused);
    EXPECT_EQ(pass.key_marks, GetParam().expected);
}

// A mark above a separator counts for the beat to its right: column 5 and column 6 both mean beat
// 3, and the later column replaces the earlier. Flats are stored under their sharp names, Eb as D#
// and Gb as F#. Spaces around a mark are dropped, but a doubled space inside it, a further word or
// the name Cb makes it free text.
INSTANTIATE_TEST_SUITE_P(
    Marks, KeyMarks,
    ::testing::Values(
        MarksCase{"AboveABeat", {{4, "Do dia G"}}, {{0, "C"}, {2, "G"}}},
        MarksCase{"AboveASeparatorAppliesFromTheNextBeat", {{3, "Do dia G"}}, {{0, "C"}, {2, "G"}}},
        MarksCase{"FirstColumnReplacesTheFormKey", {{0, "do dia e"}}, {{0, "E"}}},
        MarksCase{"TwoOnOneBeatTheRightOneWins", {{5, "F"}, {6, "D"}}, {{0, "C"}, {3, "D"}}},
        MarksCase{"NextMeasure", {{7, "  Eb  "}}, {{0, "C"}, {4, "D#"}}},
        MarksCase{"FlatNames",
                  {{2, "Do dia Bb"}, {4, "do dia bb"}, {6, "dO DIA gB"}},
                  {{0, "C"}, {1, "A#"}, {2, "A#"}, {3, "F#"}}},
        MarksCase{"BareLetterInAnyCase", {{2, "f"}, {4, "D"}}, {{0, "C"}, {1, "F"}, {2, "D"}}},
        MarksCase{"FreeTextIsIgnored",
                  {{2, "Do dia  G"}, {4, "Do dia G majeur"}, {6, "Cb"}, {8, "rall."}},
                  {{0, "C"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// CellPosition holds the row first and the column second. An empty optional means that the grid
// passes.
struct RefusalCase {
    const char* name;
    std::array<QStringList, 4> voices;
    std::optional<CellPosition> refused;
};

class BeatCellCheckPass : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BeatCellCheckPass, FindsTheFirstRefusedCellInColumnOrder) {
    // The G mark in column 0 is read before a later cell is refused, so an empty table shows that
    // it was thrown away.
    const Song grid = score_grid(3, 2, GetParam().voices, {{0, "G"}});
    const ColumnPass pass = read_columns(grid, "C");
    EXPECT_EQ(pass.refused, GetParam().refused);
    if (pass.refused) {
        EXPECT_TRUE(pass.key_marks.empty()) << "marks read so far are discarded";
    }
}

// The search goes column by column and from the top row down within a column. In 3/4 a measure is
// 5 columns wide, so the bass cell of beat 1 is row 5, column 2, and comes before the soprano cell
// of beat 2 in column 4. The alto's beat 3 opens the second measure at column 5. A single space
// passes as a blank cell, two spaces do not.
INSTANTIATE_TEST_SUITE_P(
    Cells, BeatCellCheckPass,
    ::testing::Values(
        RefusalCase{"AllPass", {QStringList{"d", " ", "d.r,m.f"}, {"", "d.r.m"}, {}, {"-"}}, {}},
        RefusalCase{"LowerRowInAnEarlierColumnWins",
                    {QStringList{"d", "", "dr"}, {}, {}, {"", "d,r"}},
                    CellPosition{5, 2}},
        RefusalCase{"SopranoBeforeAltoInOneColumn",
                    {QStringList{"d r"}, {"d,r,m,f"}, {}, {}},
                    CellPosition{2, 0}},
        RefusalCase{"TrailingSpaceIsANote",
                    {QStringList{}, {"", "", "", "d "}, {}, {}},
                    CellPosition{3, 5}},
        RefusalCase{"TwoSpaces", {QStringList{}, {}, {"", "  "}, {}}, CellPosition{4, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GatherVoiceRows, TrimsKeepsEmptiesAndLeavesOutSeparators) {
    Song grid = score_grid(2, 2, {QStringList{" d ", "", "r.m"}, {}, {}, {"-"}});
    // Column 1 separates the two beats of the first measure. The bar is left out just like the
    // colons that score_grid puts into the other separators.
    grid.rows[2][1] = "|";
    const QList<QStringList> voices = gather_voice_rows(grid);
    // The texts below are indexed by voice, which needs the four lists to exist.
    ASSERT_EQ(voices.size(), 4);
    EXPECT_EQ(voices[0], (QStringList{"d", "", "r.m", ""}));
    EXPECT_EQ(voices[1], (QStringList{"", "", "", ""}));
    EXPECT_EQ(voices[3], (QStringList{"-", "", "", ""}));
}
} // namespace
