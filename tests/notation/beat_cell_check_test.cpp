/*
 * Feeds short texts to check_cell_content and compares its answer with a table. The three suites
 * share one parameterised test, and each row carries a UTF-8 text with the answer expected for it.
 * Between them the rows pin how many notes may go with how many dots, that spaces count, and that
 * one emoji is one character.
 */
#include <gtest/gtest.h>

#include "notation/beat_cell_check.h"

namespace {
struct CheckRow {
    const char* text;
    // True means the check must return true, which is its answer for a cell it turns down.
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CheckRow
// for failures to show the text.
void PrintTo(const CheckRow& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class BeatCellCheck : public ::testing::TestWithParam<CheckRow> {};

TEST_P(BeatCellCheck, CountsNotesAndDotsOnTheUntrimmedText) {
    EXPECT_EQ(check_cell_content(QString::fromUtf8(GetParam().text)), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(Passes, BeatCellCheck,
                         ::testing::Values(CheckRow{"d", false}, CheckRow{"d'", false},
                                           CheckRow{"-", false}, CheckRow{"ta,", false},
                                           CheckRow{",", false}, CheckRow{"ia", false},
                                           CheckRow{"d.r", false}, CheckRow{".r", false},
                                           CheckRow{"d.r.m", false}, CheckRow{"di.ri.fi", false},
                                           CheckRow{",d.r", false}, CheckRow{"ta,.ta,,ta,", false},
                                           CheckRow{"d. r", false}, CheckRow{"d,r.m,f", false},
                                           CheckRow{"d.r.m.f", false}, CheckRow{"", false},
                                           CheckRow{" ", false}));

// Two notes need a dot: "d.r" passes and "d,r" does not. Spaces count as well, so "d " is refused
// although "d" passes.
INSTANTIATE_TEST_SUITE_P(Refused, BeatCellCheck,
                         ::testing::Values(CheckRow{"d,r", true}, CheckRow{",r", true},
                                           CheckRow{"dr", true}, CheckRow{"d-", true},
                                           CheckRow{"ta,d", true}, CheckRow{"d ", true},
                                           CheckRow{"  ", true}, CheckRow{" d", true},
                                           CheckRow{"d,r,m,f", true}, CheckRow{"d.r.m.", true},
                                           CheckRow{"d,r.m,f,s", true},
                                           CheckRow{"d.r.m.f.s", true}));

// A character outside the Basic Multilingual Plane counts once, as it is seen.
INSTANTIATE_TEST_SUITE_P(ForeignText, BeatCellCheck,
                         ::testing::Values(CheckRow{"\xF0\x9F\x8E\xB5", false},
                                           CheckRow{"d\xF0\x9F\x8E\xB5", true},
                                           CheckRow{"d.\xF0\x9F\x8E\xB5", false},
                                           CheckRow{"!!!", false}, CheckRow{"'", false}));
} // namespace
