#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_writer.h"
#include "playback/score_reader.h"

namespace {
using Kind = BeatSlot::Kind;

BeatSlot n(const char* syllable) {
    return BeatSlot::note(syllable);
}
const BeatSlot h = BeatSlot::hold();
const BeatSlot z = BeatSlot::rest();

struct WriteRow {
    std::vector<BeatSlot> pieces;
    const char* text;
    bool exact;
};

// A division as the tests write it: "d - ." for a note, a hold and a rest.
std::string shown(const std::vector<BeatSlot>& pieces) {
    std::string text;
    for (const BeatSlot& piece : pieces)
        text += (text.empty() ? "" : " ") + (piece.kind == Kind::note ? piece.syllable.toStdString()
                                             : piece.kind == Kind::hold ? std::string("-")
                                                                        : std::string("."));
    return text;
}

void PrintTo(const WriteRow& row, std::ostream* out) {
    *out << shown(row.pieces);
}

class BeatCellWriterForms : public ::testing::TestWithParam<WriteRow> {};

TEST_P(BeatCellWriterForms, WritesTheShortestUsualForm) {
    const std::optional<WrittenBeat> written = write_beat_cell(GetParam().pieces);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->text, GetParam().text);
    EXPECT_EQ(written->exact, GetParam().exact);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BeatCellWriterForms,
    ::testing::Values(
        WriteRow{{n("d")}, "d", true}, WriteRow{{h}, "-", true}, WriteRow{{z}, "", true},
        WriteRow{{n("d"), n("r")}, "d.r", true}, WriteRow{{n("d"), h, h, n("r")}, "d.,r", true},
        WriteRow{{n("d"), h, n("r"), n("m")}, "d.r,m", true},
        WriteRow{{n("d"), n("r"), n("m"), h}, "d,r.m", true},
        WriteRow{{n("d"), n("r"), n("m"), n("f")}, "d,r.m,f", true},
        WriteRow{{n("d"), n("r"), h, n("m")}, "d,r.-,m", true},
        WriteRow{{n("d"), n("r"), h, h}, "d,r.-", true},
        WriteRow{{n("d"), n("r"), n("m")}, "d.r.m", true},
        WriteRow{{z, n("r"), n("m")}, ".r.m", true}, WriteRow{{n("d"), n("r"), z}, "d.r.", true},
        WriteRow{{z, h, n("r"), n("m")}, ".r,m", true},
        WriteRow{{z, n("d"), n("r"), h}, ",d.r", true}, WriteRow{{n("d"), h, h, z}, "d.,", true},
        WriteRow{{h, h, z, z}, "-.", true}, WriteRow{{n("s,"), h, n("d"), h}, "s,.d", true},
        WriteRow{{n("d'"), n("ta,"), n("r"), n("m,")}, "d',ta,.r,m,", true},
        // Low and high chromatic syllables take a quarter comma after their mark.
        WriteRow{{n("si,"), n("fi"), n("l"), h}, "si,,fi.l", true},
        WriteRow{{h, h, n("ta'"), n("l")}, "-.ta',l", true},
        // Where a comma cannot follow, a rest after the note becomes a hold.
        WriteRow{{n("si"), z, n("r"), n("m")}, "si.r,m", false},
        // No rest can start after a quarter-beat note: the note is held.
        WriteRow{{n("d"), z, z, z}, "d.", false}, WriteRow{{n("d"), n("r"), z, z}, "d,r.-,", false},
        WriteRow{{n("d"), z, n("r")}, "d.-.r", false}));

// A middle-octave syllable ending in "i" or "a" cannot last a quarter beat
// before another piece: the comma after it would be its low octave mark.
struct RefusedRow {
    std::vector<BeatSlot> pieces;
};

void PrintTo(const RefusedRow& row, std::ostream* out) {
    *out << shown(row.pieces);
}

class BeatCellWriterRefusals : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(BeatCellWriterRefusals, GivesNothingRatherThanAnotherPitch) {
    const std::optional<WrittenBeat> written = write_beat_cell(GetParam().pieces);
    EXPECT_FALSE(written) << written.value_or(WrittenBeat{}).text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommaAfterSyllable, BeatCellWriterRefusals,
                         ::testing::Values(RefusedRow{{h, h, n("si"), n("fi")}},
                                           RefusedRow{{n("d"), h, n("ta"), n("l")}},
                                           RefusedRow{{n("fi"), n("s"), n("l"), h}},
                                           RefusedRow{{n("di"), n("r"), n("m"), n("f")}},
                                           RefusedRow{{n("d"), n("r"), n("ri"), n("m")}},
                                           RefusedRow{{n("ta"), n("l"), h, h}},
                                           RefusedRow{{n("si"), n("l"), h, h}}));

// The nearest writable rhythm: the onsets as near the score's as the notation
// allows, the sum of the distances given, the score's spelling for reports.
struct NearestRow {
    BeatContent content;
    const char* text;
    Rational error;
    const char* spelled;
};

BeatNote at(Rational onset, const char* syllable) {
    return {onset, syllable, std::nullopt};
}

void PrintTo(const NearestRow& row, std::ostream* out) {
    *out << row.text;
}

class NearestBeatCell : public ::testing::TestWithParam<NearestRow> {};

TEST_P(NearestBeatCell, WritesEveryNoteAtTheNearestWritablePlace) {
    const NearestRow& row = GetParam();
    const std::optional<NearestBeat> nearest = nearest_beat_cell(row.content);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->written.text.toStdString(), row.text);
    EXPECT_EQ(nearest->error, row.error);
    EXPECT_EQ(nearest->onsets.size(), row.content.notes.size());
    const std::optional<QString> spelled = spelled_beat_content(row.content);
    EXPECT_EQ(spelled.value_or("(none)").toStdString(), row.spelled ? row.spelled : "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Rhythms, NearestBeatCell,
    ::testing::Values(
        NearestRow{{true, {}, {at({1, 2}, "si"), at({3, 4}, "fi")}}, "-.si.fi", {1, 4}, "-.si,fi"},
        NearestRow{{false, {}, {at(0, "d"), at({1, 2}, "ta"), at({3, 4}, "l")}},
                   "d.ta.l",
                   {1, 4},
                   "d.ta,l"},
        NearestRow{{false, {}, {at(0, "fi"), at({1, 4}, "s"), at({1, 2}, "l")}},
                   "fi.s.l",
                   {1, 4},
                   "fi,s.l"},
        NearestRow{{false, {}, {at(0, "d"), at({1, 2}, "r")}}, "d.r", 0, "d.r"},
        NearestRow{{true, {}, {at({1, 2}, "s"), at({3, 4}, "f")}}, "-.s,f", 0, "-.s,f"},
        NearestRow{
            {false, {}, {at(0, "d"), at({1, 3}, "r"), at({2, 3}, "m")}}, "d.r.m", 0, "d.r.m"},
        // Off both grids: the nearest quarter, or third.
        NearestRow{
            {false, {}, {at(0, "d"), at({1, 8}, "r"), at({1, 4}, "m")}}, "d,r.m", {3, 8}, nullptr},
        // A note that ends with a rest after it: the rest starts at its nearest slot.
        NearestRow{{false, {}, {{0, "d", Rational(1, 2)}}}, "d.", 0, "d."},
        NearestRow{{true, Rational(1, 2), {}}, "-.", 0, "-."},
        NearestRow{{true, Rational(0), {}}, "", 0, ""}));

TEST(NearestBeatCell, FourQuartersWithACommaAfterASyllableFitNoBeat) {
    EXPECT_FALSE(nearest_beat_cell(
        {false, {}, {at(0, "si"), at({1, 4}, "r"), at({1, 2}, "m"), at({3, 4}, "f")}}));
    EXPECT_FALSE(nearest_beat_cell(
        {false,
         {},
         {at(0, "d"), at({1, 4}, "r"), at({1, 2}, "m"), at({5, 8}, "f"), at({3, 4}, "s")}}));
}

// What Play makes of a beat written after a beat holding "d": the notes as
// (onset, pitch, duration), the beat starting at 1.
std::vector<NoteEntry> played_notes(const QString& text) {
    VoiceNotes entries;
    fill_voice_notes({"d", text}, 1, KeyMarkTable{{0, "C"}}, entries);
    std::vector<NoteEntry> notes;
    for (const NoteEntry& entry : entries)
        if (!entry.is_rest())
            notes.push_back(entry);
    return notes;
}

// The notes the pieces stand for, played the same way.
std::vector<NoteEntry> intended_notes(const std::vector<BeatSlot>& pieces) {
    std::vector<NoteEntry> notes{{0, "C4", 1}};
    bool sounding = true;
    const Rational piece(1, std::int64_t(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind == Kind::note) {
            VoiceNotes one;
            fill_voice_notes({pieces[i].syllable}, 1, KeyMarkTable{{0, "C"}}, one);
            notes.push_back({Rational(1) + piece * std::int64_t(i), one.front().sound, piece});
            sounding = true;
        } else if (pieces[i].kind == Kind::hold && sounding) {
            notes.back().duration += piece;
        } else {
            sounding = false;
        }
    }
    return notes;
}

// Every beat of quarters or of a triplet, each piece a note, a hold or a rest:
// the text passes the check, plays every note at its onset, and either plays
// exactly the pieces or only holds a note over a rest it cannot start.
TEST(BeatCellWriter, EveryDivisionPlaysAsWrittenOrHoldsOverARest) {
    const std::vector<std::vector<const char*>> syllable_sets = {{"d", "r", "m", "f"},
                                                                 {"s,", "ta,", "d'", "di"}};
    for (const auto& syllables : syllable_sets) {
        for (int count : {3, 4}) {
            int patterns = 1;
            for (int i = 0; i < count; ++i)
                patterns *= 3;
            for (int p = 0; p < patterns; ++p) {
                std::vector<BeatSlot> pieces;
                for (int i = 0, code = p; i < count; ++i, code /= 3)
                    pieces.push_back(code % 3 == 0   ? BeatSlot::note(syllables[std::size_t(i)])
                                     : code % 3 == 1 ? BeatSlot::hold()
                                                     : BeatSlot::rest());
                const std::optional<WrittenBeat> maybe = write_beat_cell(pieces);
                ASSERT_TRUE(maybe);
                const WrittenBeat& written = *maybe;
                SCOPED_TRACE(written.text.toStdString());
                EXPECT_FALSE(check_cell_content(written.text));
                const std::vector<NoteEntry> played = played_notes(written.text);
                const std::vector<NoteEntry> intended = intended_notes(pieces);
                ASSERT_EQ(played.size(), intended.size());
                bool same = true;
                for (std::size_t i = 0; i < played.size(); ++i) {
                    EXPECT_EQ(played[i].onset, intended[i].onset);
                    EXPECT_EQ(played[i].sound, intended[i].sound);
                    EXPECT_GE(played[i].duration, intended[i].duration);
                    same = same && played[i].duration == intended[i].duration;
                }
                EXPECT_EQ(written.exact, same);
            }
        }
    }
}
} // namespace
