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

class BeatCellWriterForms : public ::testing::TestWithParam<WriteRow> {};

TEST_P(BeatCellWriterForms, WritesTheShortestUsualForm) {
    const WrittenBeat written = write_beat_cell(GetParam().pieces);
    EXPECT_EQ(written.text, GetParam().text);
    EXPECT_EQ(written.exact, GetParam().exact);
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
        // No rest can start after a quarter-beat note: the note is held.
        WriteRow{{n("d"), z, z, z}, "d.", false}, WriteRow{{n("d"), n("r"), z, z}, "d,r.-,", false},
        WriteRow{{n("d"), z, n("r")}, "d.-.r", false}));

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
                const WrittenBeat written = write_beat_cell(pieces);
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
