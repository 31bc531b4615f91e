/*
 * Checks that fractions stay exact, in lowest terms and with a positive denominator, and that a
 * sum throws only when its reduced result no longer fits 64 bits.
 */
#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

#include "notation/rational.h"

TEST(Rational, StaysReducedWithTheSignInTheNumerator) {
    EXPECT_EQ(Rational(2, 4), Rational(1, 2));
    EXPECT_EQ(Rational(1, -2).num(), -1);
    EXPECT_EQ(Rational(1, -2).den(), 2);
    EXPECT_EQ(Rational(0, -7), Rational(0));
    EXPECT_EQ((Rational(1, 4) - Rational(1, 2)).to_string(), "-1/4");
    EXPECT_EQ((Rational(1, 3) + Rational(1, 3) + Rational(1, 3)).to_string(), "1");
    EXPECT_EQ((Rational(1, 2) - Rational(1, 2)).to_string(), "0");
    EXPECT_LT(Rational(-1, 4), Rational(0));
    EXPECT_GT(Rational(1, 3), Rational(1, 4));
}

// Sums whose cross products leave 64 bits are still exact once reduced.
TEST(Rational, WideIntermediatesReduceBackIntoRange) {
    const std::int64_t big = std::int64_t(1) << 40;
    // With b for big, the sum is (3b - 2) / 3b, and halving both parts gives the expected value.
    const Rational sum = Rational(big - 1, big) + Rational(1, 3 * big);
    EXPECT_EQ(sum, Rational(3 * (big / 2) - 1, 3 * (big / 2)));
    EXPECT_EQ(Rational(INT64_MAX, 2) - Rational(INT64_MAX, 2), Rational(0));
    EXPECT_EQ(Rational(INT64_MIN, 1) + Rational(1), Rational(INT64_MIN + 1));
    EXPECT_THROW(Rational(INT64_MAX) + Rational(1), std::overflow_error);
    // Consecutive denominators share no factor, so nothing cancels and the result needs about 84
    // bits.
    EXPECT_THROW(Rational(1, big * 4) + Rational(1, big * 4 + 1), std::overflow_error);
}
