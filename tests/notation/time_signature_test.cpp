/*
 * Checks the numbers and separator marks derived from each offered time signature, one table row
 * per signature, and that other texts are turned down with zero columns.
 */
#include <gtest/gtest.h>

#include "notation/time_signature.h"

namespace {
// Everything that follows from one offered time signature.
struct SignatureRules {
    const char* text;
    int beats;
    int denominator;
    int columns;
    // Milliseconds one beat lasts at tempo 60.
    int factor;
    QString separators; // the voice-row text of every odd measure position
};

class TimeSignatureRules : public ::testing::TestWithParam<SignatureRules> {};
} // namespace

TEST_P(TimeSignatureRules, FollowFromTheText) {
    const SignatureRules& s = GetParam();
    EXPECT_TRUE(is_offered_time_signature(s.text));
    EXPECT_EQ(beats_per_measure(s.text), s.beats);
    EXPECT_EQ(time_signature_denominator(s.text), s.denominator);
    EXPECT_EQ(columns_per_measure(s.text), s.columns);
    EXPECT_EQ(measure_columns(s.beats), s.columns);
    EXPECT_EQ(beat_ms_factor(s.text), s.factor);
    QString separators;
    // Beats sit at even positions and separators at the odd ones between them, so n beats take 2n
    // - 1 columns: 4/4 has 7, and positions 1, 3 and 5 give ":|:".
    for (int position = 1; position < s.columns; position += 2)
        separators += separator_text(s.columns, s.denominator, position);
    EXPECT_EQ(separators, s.separators);
}

INSTANTIATE_TEST_SUITE_P(Offered, TimeSignatureRules,
                         ::testing::Values(SignatureRules{"2/4", 2, 4, 3, 1000, ":"},
                                           SignatureRules{"3/4", 3, 4, 5, 1000, "::"},
                                           SignatureRules{"4/4", 4, 4, 7, 1000, ":|:"},
                                           SignatureRules{"6/8", 6, 8, 11, 330, "::|::"},
                                           SignatureRules{"9/8", 9, 8, 17, 330, "::|::|::"},
                                           SignatureRules{"12/8", 12, 8, 23, 330, "::|::|::|::"}));

TEST(TimeSignature, OnlyTheSixOfferedOnesHaveColumns) {
    // The list's first entry is not one of the six, so it is skipped.
    EXPECT_EQ(ALL_TIME_SIGNATURE.mid(1), QStringList({"2/4", "3/4", "4/4", "6/8", "9/8", "12/8"}));
    // The match is exact: a trailing space is enough to miss.
    for (const char* text : {"", "5/4", "4/4 ", "4", "/4", "12/16"}) {
        EXPECT_FALSE(is_offered_time_signature(text)) << text;
        EXPECT_EQ(columns_per_measure(text), 0) << text;
    }
}
