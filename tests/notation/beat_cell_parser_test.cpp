/*
 * Runs cells through get_all_note_and_duration, rewrite_beat_cell and check_cell_content, and
 * compares the results with tables or with values worked out in place. The parser returns two
 * parallel lists, tokens and exact durations in beats, and many tests rest on their sizes being
 * equal. The parser and the check answer separately: a cell the check refuses still gives tokens
 * and durations. Later tests cover white space, odd characters and cells at or far beyond
 * MAX_BEAT_CELL_LENGTH.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"

namespace {
// A cell as the notation tables give it: the text, the text the scan reads,
// the tokens and durations, and whether the beat cell check refuses it.
struct CellRow {
    const char* text;
    const char* rewritten; // nullptr: unchanged
    // A list holding one empty string is one empty token, as for the cell "". An empty list means
    // no token at all, as for "ia".
    std::vector<const char*> tokens;
    // Written as Rational::to_string gives them: reduced, whole numbers without a denominator, and
    // possibly "0" or negative.
    std::vector<const char*> durations;
    bool refused;
};

void PrintTo(const CellRow& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

// The order of the durations is kept, so a failure lines up with the tokens of the same row.
QStringList durations_as_text(const ParsedCell& cell) {
    QStringList out;
    for (const Rational& duration : cell.durations)
        out.append(duration.to_string());
    return out;
}

QStringList to_list(const std::vector<const char*>& texts) {
    QStringList out;
    for (const char* text : texts)
        out.append(QString::fromUtf8(text));
    return out;
}

// Starts from a default Rational, which must be zero for the sums below to hold. Negative
// durations are added as they are, so the total can be right while a single duration is not a
// playable length.
Rational total(const ParsedCell& cell) {
    Rational sum;
    for (const Rational& duration : cell.durations)
        sum += duration;
    return sum;
}

class BeatCellTable : public ::testing::TestWithParam<CellRow> {};

// One row drives three functions on the same text. None of them gets another's result here, so a
// mismatch points at one function.
TEST_P(BeatCellTable, ParsesRewritesAndChecksAsTheTableSays) {
    const CellRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const ParsedCell cell = get_all_note_and_duration(text);
    // Without a rewritten text the scan's text must equal the input, so nullptr still tests
    // something: that no comma or apostrophe was replaced.
    EXPECT_EQ(rewrite_beat_cell(text), QString::fromUtf8(row.rewritten ? row.rewritten : row.text));
    // Tokens are compared in the spelling of the cell, not of the rewritten text: "d,.r" is
    // rewritten to "d*.r", yet its first token is "d,".
    EXPECT_EQ(cell.tokens, to_list(row.tokens));
    EXPECT_EQ(durations_as_text(cell), to_list(row.durations));
    EXPECT_EQ(check_cell_content(text), row.refused);
}

// A comma can be an octave mark or a quarter-beat separator. In "ta,.ta,,ta," the comma before the
// dot, the first of the double comma and the last one are marks, so the scan reads "ta*.ta*,ta*"
// and gives 1/2, 1/4, 1/4. In "d.,r" no note stands between dot and comma, so a hold is put in:
// "d.-,r".
INSTANTIATE_TEST_SUITE_P(
    OrdinaryWriting, BeatCellTable,
    ::testing::Values(
        CellRow{"", nullptr, {""}, {"1"}, false}, CellRow{"-", nullptr, {"-"}, {"1"}, false},
        CellRow{"d", nullptr, {"d"}, {"1"}, false}, CellRow{"d'", "d!", {"d'"}, {"1"}, false},
        CellRow{"d,", "d*", {"d,"}, {"1"}, false}, CellRow{"ta'", nullptr, {"ta'"}, {"1"}, false},
        CellRow{"ta,", "ta*", {"ta,"}, {"1"}, false},
        CellRow{"d.r", nullptr, {"d", "r"}, {"1/2", "1/2"}, false},
        CellRow{"-.r", nullptr, {"-", "r"}, {"1/2", "1/2"}, false},
        CellRow{".r", nullptr, {"", "r"}, {"1/2", "1/2"}, false},
        CellRow{"d.", nullptr, {"d", ""}, {"1/2", "1/2"}, false},
        CellRow{"d.r,m", nullptr, {"d", "r", "m"}, {"1/2", "1/4", "1/4"}, false},
        CellRow{"d,r.m", nullptr, {"d", "r", "m"}, {"1/4", "1/4", "1/2"}, false},
        CellRow{"d,r.m,f", nullptr, {"d", "r", "m", "f"}, {"1/4", "1/4", "1/4", "1/4"}, false},
        CellRow{"d.,r", "d.-,r", {"d", "-", "r"}, {"1/2", "1/4", "1/4"}, false},
        CellRow{"d,-.r", nullptr, {"d", "-", "r"}, {"1/4", "1/4", "1/2"}, false},
        CellRow{",d.r", nullptr, {"", "d", "r"}, {"1/4", "1/4", "1/2"}, false},
        CellRow{"d.r.m", nullptr, {"d", "r", "m"}, {"1/3", "1/3", "1/3"}, false},
        CellRow{".r.m", nullptr, {"", "r", "m"}, {"1/3", "1/3", "1/3"}, false},
        CellRow{"d.-.m", nullptr, {"d", "-", "m"}, {"1/3", "1/3", "1/3"}, false},
        CellRow{"d.r.m'", "d.r.m!", {"d", "r", "m'"}, {"1/3", "1/3", "1/3"}, false},
        CellRow{"d,.r", "d*.r", {"d,", "r"}, {"1/2", "1/2"}, false},
        CellRow{"d'.r", "d!.r", {"d'", "r"}, {"1/2", "1/2"}, false},
        CellRow{"s,.d", "s*.d", {"s,", "d"}, {"1/2", "1/2"}, false},
        CellRow{"ta,.ta,,ta,", "ta*.ta*,ta*", {"ta,", "ta,", "ta,"}, {"1/2", "1/4", "1/4"}, false},
        CellRow{"m.f,f", nullptr, {"m", "f", "f"}, {"1/2", "1/4", "1/4"}, false}));

// These rows fix results that do not follow from musical sense, so a change to the scan shows up
// here first. In "d.r,m.f" the durations are 1/2, 1/4, -1/4, 1/2: they add up to 1, but the
// negative one moves the last note back to an onset of 1/2. Notes with nothing between them, as in
// "dr", give the first a duration of 0 and the last the whole beat.
INSTANTIATE_TEST_SUITE_P(
    IrregularWriting, BeatCellTable,
    ::testing::Values(
        CellRow{"d,r", nullptr, {"d", "r"}, {"1/4", "3/4"}, true},
        CellRow{"d,,r", "d*,r", {"d,", "r"}, {"1/4", "3/4"}, true},
        CellRow{"d',r", nullptr, {"d'", "r"}, {"1/4", "3/4"}, true},
        CellRow{"dr", nullptr, {"d", "r"}, {"0", "1"}, true},
        CellRow{"d-", nullptr, {"d", "-"}, {"0", "1"}, true},
        CellRow{"ta,d", "ta*d", {"ta,", "d"}, {"0", "1"}, true},
        CellRow{"d..r", nullptr, {"d", "r"}, {"1/2", "0"}, false},
        CellRow{"d.r.", nullptr, {"d", "r", ""}, {"1/3", "1/3", "1/3"}, false},
        CellRow{"d.r.m.f", nullptr, {"d", "r", "m", "f"}, {"1/2", "0", "0", "1/2"}, false},
        CellRow{"d.r,m.f", nullptr, {"d", "r", "m", "f"}, {"1/2", "1/4", "-1/4", "1/2"}, false},
        CellRow{"d.'", nullptr, {"d'"}, {"1/2"}, false},
        CellRow{"d.d',", nullptr, {"d", "d'", ""}, {"1/2", "1/4", "0"}, false},
        CellRow{"d,,", "d*,", {"d,", ""}, {"3/4", "3/4"}, false},
        CellRow{"d. r", nullptr, {"d", " ", "r"}, {"1/2", "0", "1/2"}, false},
        CellRow{"d .r", nullptr, {"d", " ", "r"}, {"0", "1/2", "1/2"}, false},
        CellRow{",", nullptr, {","}, {"1"}, false}, CellRow{".", nullptr, {"."}, {"1"}, false},
        CellRow{",,", "*,", {"*,"}, {"1"}, false}, CellRow{"-,", nullptr, {"-,"}, {"1"}, false},
        CellRow{"i", nullptr, {"i"}, {"1"}, false}, CellRow{"ia", nullptr, {}, {}, false}));

// Outside the editor's alphabet: what a paste or a damaged file can bring.
INSTANTIATE_TEST_SUITE_P(
    ForeignText, BeatCellTable,
    ::testing::Values(
        CellRow{"'", nullptr, {"'"}, {"1"}, false}, CellRow{"''", nullptr, {"''"}, {"1"}, false},
        CellRow{"\xF0\x9F\x8E\xB5", nullptr, {"\xF0\x9F\x8E\xB5"}, {"1"}, false},
        CellRow{"d.\xF0\x9F\x8E\xB5", nullptr, {"d", "\xF0\x9F\x8E\xB5"}, {"1/2", "1/2"}, false},
        CellRow{"\xC3\xA9t\xC3\xA9", nullptr, {"\xC3\xA9", "t", "\xC3\xA9"}, {"0", "0", "1"}, true},
        CellRow{"D.R", nullptr, {"D", "R"}, {"1/2", "1/2"}, false},
        CellRow{"d\tr", nullptr, {"d", "\t", "r"}, {"0", "0", "1"}, true},
        CellRow{"ai,", "ai*", {}, {}, false}, CellRow{"ta''", nullptr, {"ta''"}, {"1"}, false}));

// Only the ends are trimmed. Inside a cell a space is a token of its own, as the row "d. r" above
// shows.
TEST(BeatCellParser, SurroundingWhiteSpaceDoesNotCount) {
    const ParsedCell plain = get_all_note_and_duration("d.r");
    for (const char* text : {" d.r ", "\td.r\n", "  d.r"}) {
        const ParsedCell padded = get_all_note_and_duration(text);
        EXPECT_EQ(padded.tokens, plain.tokens) << text;
        EXPECT_EQ(padded.durations, plain.durations) << text;
    }
    // A blank cell becomes the empty cell after trimming, which gives one empty token rather than
    // none.
    EXPECT_EQ(get_all_note_and_duration(" ").tokens, QStringList{""});
}

// Code that adds up durations cannot assume a total of one beat. "d,," gives 3/4 twice, so 3/2,
// while "d.d'," gives 1/2, 1/4 and 0, so 3/4.
TEST(BeatCellParser, IrregularCellsNeedNotFillTheBeat) {
    const std::vector<std::pair<const char*, Rational>> table = {
        {"d..r", Rational(1, 2)}, {"d.'", Rational(1, 2)}, {"d.d',", Rational(3, 4)},
        {"d,,", Rational(3, 2)},  {"d.r,m", Rational(1)},  {"d,r.m,f", Rational(1)}};
    for (const auto& [text, sum] : table)
        EXPECT_EQ(total(get_all_note_and_duration(text)), sum) << text;
}

// The comparisons are exact, with no tolerance: three durations of 1/3 must add up to 1 itself, or
// beats after a triplet would drift.
TEST(BeatCellParser, TripletThenWholeBeatIsExactlyTwoBeats) {
    const ParsedCell triplet = get_all_note_and_duration("d.r.m");
    const ParsedCell next = get_all_note_and_duration("f");
    EXPECT_EQ(total(triplet), Rational(1));
    Rational time;
    for (const Rational& duration : triplet.durations)
        time += duration;
    EXPECT_EQ(time, Rational(1)); // the next beat's note starts exactly one beat later
    EXPECT_EQ(total(triplet) + total(next), Rational(2));
}

// A single "a" is still a token, as is a single "i" in the table above. From two letters on, texts
// made of these two alone give an empty list, so callers must not take the first token unasked.
TEST(BeatCellParser, TextsOfOnlyIAndAGiveNoToken) {
    for (const char* text : {"ia", "ai", "ii", "aaaa", "iaiai"})
        EXPECT_TRUE(get_all_note_and_duration(text).tokens.isEmpty()) << text;
    EXPECT_EQ(get_all_note_and_duration("a").tokens, QStringList{"a"});
}

// Lone surrogates and control characters come back unchanged in the tokens.
TEST(BeatCellParser, UnpairedSurrogatesAndControlCharactersAreOrdinaryCharacters) {
    // The dot stands between the high and the low surrogate, so they cannot join into one
    // character. The text is built from QChar because UTF-8 cannot carry them.
    const QString text = QString("d") + QChar(0xD800) + QChar('.') + QChar(0xDC00) + QChar(0x1);
    const ParsedCell cell = get_all_note_and_duration(text);
    EXPECT_EQ(cell.tokens, QStringList({"d", QString(QChar(0xD800)), QString(QChar(0xDC00)),
                                        QString(QChar(0x1))}));
    EXPECT_EQ(cell.tokens.size(), int(cell.durations.size()));
    // A null character is an ordinary character too and must not end the text, so the QString is
    // built from a QChar, not from a C string.
    EXPECT_EQ(get_all_note_and_duration(QString(QChar(0))).tokens, QStringList{QString(QChar(0))});
}

// A cell of 100,000 characters gives a result at once, exact and parallel: the
// parser reads its first MAX_BEAT_CELL_LENGTH characters, and the check refuses
// it, so it is never played.
TEST(BeatCellParser, VeryLongCellsAreReadUpToTheLimit) {
    const int length = 100000;
    // Mostly separators and marks in different mixtures, since long runs of them make the scan
    // look furthest for what a comma means.
    const std::vector<std::string> patterns = {
        "d,",
        ",",
        ".",
        ",,,.",
        ",,.",
        ".,,",
        "d,,,.,,",
        "'",
        "',",
        "d.r,m.f",
        "i,",
        ",.,",
        "ta,",
        "\xF0\x9F\x8E\xB5",
        "d,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,.,,,,,,,,,,,,,,,,,,,,"};
    for (const std::string& pattern : patterns) {
        std::string text;
        while (int(text.size()) < length)
            text += pattern;
        // The loop can overshoot by part of a pattern, and this cuts back to exactly 100,000
        // bytes. The emoji takes 4 bytes, which divides that evenly, so no character is split.
        text.resize(length);
        const QString cell_text = QString::fromUtf8(text.c_str());
        const ParsedCell cell = get_all_note_and_duration(cell_text);
        EXPECT_EQ(cell.tokens.size(), int(cell.durations.size())) << pattern;
        EXPECT_TRUE(check_cell_content(cell_text)) << pattern;
    }

    const ParsedCell quarters = get_all_note_and_duration(QString("d,").repeated(50000));
    // An assertion that stops the test, because last(), front() and back() below need lists that
    // are not empty.
    ASSERT_EQ(quarters.tokens.size(), MAX_BEAT_CELL_LENGTH / 2);
    EXPECT_EQ(quarters.tokens.last(), "d,");
    EXPECT_EQ(quarters.durations.front(), Rational(1, 4));
    // The last token takes what brings the sum back to one beat. With n tokens that is 1 - (n -
    // 1)/4, which is 0 for n = 5 and negative beyond that.
    EXPECT_EQ(quarters.durations.back(), Rational(1) - Rational(MAX_BEAT_CELL_LENGTH / 2 - 1, 4));
    EXPECT_EQ(total(quarters), Rational(1));
}

// The check and the parser share the limit but differ past it: the check refuses the cell, the
// parser cuts it and goes on.
TEST(BeatCellParser, TheLengthLimitCountsCharactersAfterTrimming) {
    const QString at_limit = "d" + QString("'").repeated(MAX_BEAT_CELL_LENGTH - 1);
    EXPECT_FALSE(check_cell_content(at_limit));
    EXPECT_TRUE(check_cell_content(at_limit + "'"));
    // The two leading spaces show the order of steps. If the cut came before the trimming, they
    // would use up two places and the last two characters read would be lost.
    const QString long_cell = "  " + QString("d.r,").repeated(MAX_BEAT_CELL_LENGTH);
    const ParsedCell cut = get_all_note_and_duration(long_cell);
    // left() counts UTF-16 units, which equals characters here because the text is plain ASCII.
    const ParsedCell first =
        get_all_note_and_duration(long_cell.trimmed().left(MAX_BEAT_CELL_LENGTH));
    EXPECT_EQ(cut.tokens, first.tokens);
    EXPECT_EQ(cut.durations, first.durations);
    // An emoji is one character, not two.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    // Four emoji and the dots make exactly MAX_BEAT_CELL_LENGTH characters but four more UTF-16
    // units, so a limit on QString::size() would wrongly refuse this cell.
    EXPECT_FALSE(
        check_cell_content(emoji.repeated(4) + QString(".").repeated(MAX_BEAT_CELL_LENGTH - 4)));
}

// Marks and octave marks at the end of a cell are where the scan does the
// most work and the running sum moves fastest; at the limit it stays exact.
TEST(BeatCellParser, MarkRunsAtTheLimitStayInRange) {
    const std::vector<QString> tails = {
        QString(",,").repeated(499) + ".,",
        "d" + QString(",,").repeated(250) + ",." + QString(",,").repeated(249),
        "d" + QString(",,,.").repeated(250), QString("',").repeated(500),
        "d" + QString(",").repeated(700) + QString(".,,").repeated(100)};
    for (const QString& text : tails) {
        const ParsedCell cell = get_all_note_and_duration(text);
        ASSERT_EQ(cell.tokens.size(), int(cell.durations.size()));
        // The bound of 2^56 stays a factor of 128 below the end of a signed 64-bit number. The 1
        // is widened before the shift, since shifting a 32-bit int that far is undefined.
        for (const Rational& duration : cell.durations)
            EXPECT_LT(std::abs(duration.num()), std::int64_t(1) << 56)
                << text.left(20).toStdString();
    }
}
} // namespace
