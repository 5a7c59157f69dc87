/*
 * Checks a seeded integer generator for fixed first values, repeatable sequences, range limits and
 * unusual seeds.
 */
#include <gtest/gtest.h>

#include "progression/SubtractiveRandom.h"

namespace ostrel {
namespace {

// First raw values of well-known seeds of this generator form.
TEST(SubtractiveRandomTest, KnownFirstValues) {
    EXPECT_EQ(SubtractiveRandom(0).NextValue(), 1559595546);
    EXPECT_EQ(SubtractiveRandom(1).NextValue(), 534011718);
}

TEST(SubtractiveRandomTest, SameSeedSameDrawsAndSingleValueRangesStillConsume) {
    SubtractiveRandom a(25), b(25);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 9), b.Range(0, 9));
    SubtractiveRandom c(7), d(7);
    // A range with one possible value still uses up a draw, so d skips one to stay in step with c.
    EXPECT_EQ(c.Range(3, 4), 3);
    d.NextValue();
    EXPECT_EQ(c.NextValue(), d.NextValue());
}

TEST(SubtractiveRandomTest, DrawsStayInTheirRangeAndNegativeSeedsMirror) {
    SubtractiveRandom r(123);
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is exclusive: only 1 and 2 may appear.
        int v = r.Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 3);
    }
    EXPECT_EQ(SubtractiveRandom(-5).NextValue(), SubtractiveRandom(5).NextValue());
    // Its magnitude, 2147483648, does not fit in 32 bits, so plain negation would overflow.
    SubtractiveRandom(INT32_MIN).NextValue(); // defined for the most negative seed
}

} // namespace
} // namespace ostrel
