/*
 * Reseeds the shared generator before each check, so every expected result is repeatable, and pins
 * down the range bounds and how many draws a call uses.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace ostrel {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    int a[5];
    for (int& v : a)
        v = Random::Range(0, 1000);
    Random::InitState(42);
    for (int v : a)
        EXPECT_EQ(Random::Range(0, 1000), v);
}

TEST(RandomTest, EmptyRangeReturnsItsBoundAndStillConsumesADraw) {
    Random::InitState(7);
    // The second draw after seed 7 is noted and the sequence restarted. Range(5, 5) must use up
    // the first draw for the next one to match it.
    Random::NextUInt();
    uint32_t second = Random::NextUInt();
    Random::InitState(7);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::NextUInt(), second);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBoundFloatRangeIncludesBoth) {
    Random::InitState(1);
    std::set<int> seen;
    // 2000 draws over the five values -2 to 2 make a missed value practically impossible, so the
    // set must end with five.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(0.0f, 0.2f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.2f);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(10, 7); // reversed bounds: (7, 10]
        ASSERT_GT(v, 7);
        ASSERT_LE(v, 10);
    }
}

} // namespace
} // namespace ostrel
