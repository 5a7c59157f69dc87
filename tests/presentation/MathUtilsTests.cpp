/*
 * Checks number formatting, Roman numerals, angle and modulo arithmetic, timestamps, shuffling and
 * a counting label against worked values. Most are plain static calls; the counter is a coroutine
 * and needs a stepped world and a component to run it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "presentation/MathUtils.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(MathUtilsTest, FormatNumberThresholdsAndExamples) {
    // Below 10,000 the number is grouped in full, from there it is cut to thousands, and from
    // 10,000,000 to millions. Digits are dropped, not rounded: 99,999 becomes 99K. Negative
    // numbers stay in full.
    const std::pair<int64_t, const char*> cases[] = {
        {9999, "9,999"},
        {10000, "10K"},
        {99999, "99K"},
        {100000, "100K"},
        {9999999, "9,999K"},
        {10000000, "10M"},
        {99999999, "99M"},
        {100000000, "100M"},
        {12345, "12K"},
        {123456, "123K"},
        {12345678, "12M"},
        {123456789, "123M"},
        {2147483647, "2,147M"},
        {-1234567, "-1,234,567"},
        {0, "0"},
        {-50000, "-50,000"},
        {999, "999"},
        {1000, "1,000"},
        {9223372036854775807LL, "9,223,372,036,854M"},
    };
    for (const auto& [num, text] : cases)
        EXPECT_EQ(MathUtils::FormatNumber(num), text) << num;
    EXPECT_EQ(MathUtils::FormatNumber(int32_t{2147483647}), "2,147M");
    // The smallest 64-bit number has no positive counterpart, so negating it before grouping would
    // overflow.
    EXPECT_EQ(MathUtils::GroupThousands(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(MathUtilsTest, RomanNumerals) {
    EXPECT_EQ(MathUtils::ToRoman(3999), "MMMCMXCIX");
    EXPECT_EQ(MathUtils::ToRoman(4), "IV");
    EXPECT_EQ(MathUtils::ToRoman(0), "");
    for (int bad : {4000, -1}) {
        std::string error;
        EXPECT_EQ(MathUtils::ToRoman(bad, &error), "");
        EXPECT_EQ(error, "insert value betwheen 1 and 3999");
    }
}

TEST(MathUtilsTest, AnglesModAndMap) {
    // The angle is brought into the range −180 to 180 before it is clamped: 350 becomes −10, and
    // 200 becomes −160, which is held at −60.
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(350, -60, 60), -10);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(200, -60, 60), -60);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(30, -60, 60), 30);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(5, 10, 80), 10);
    EXPECT_EQ(MathUtils::Mod(-1, 5), 4);
    EXPECT_EQ(MathUtils::Mod(7, 5), 2);
    // Near the ends of the int range, where the sum of the textbook form overflows.
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    struct ModCase {
        int x, m, expected;
    };
    // The result takes the sign of the modulus: 7 % −5 is 2 in C++, and 2 − 5 = −3. In the first
    // row the textbook form ((x % m) + m) % m would add two numbers near the maximum, and the
    // smallest int % −1 overflows by itself.
    for (const ModCase& c : std::initializer_list<ModCase>{{max - 1, max, max - 1},
                                                           {-1, max, max - 1},
                                                           {min, max, max - 1},
                                                           {max, max, 0},
                                                           {min, -1, 0},
                                                           {7, -5, -3},
                                                           {-7, -5, -2},
                                                           {max, min, -1}})
        EXPECT_EQ(MathUtils::Mod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
    EXPECT_FLOAT_EQ(MathUtils::Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtils::Map(20, 0, 10, 0, 1), 2) << "no clamping";
    // The angle is in degrees, counted from the x axis: 90 on a circle of radius 2 around (1, 1)
    // gives (1 + 0, 1 + 2).
    glm::vec2 p = MathUtils::PosAtCircle({1, 1}, 2, 90);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_EQ(MathUtils::GetStringNumber(999), "999");
    EXPECT_EQ(MathUtils::GetStringNumber(1000), "1000");
    EXPECT_EQ(MathUtils::GetStringNumber(-5), "-5");
}

TEST(MathUtilsTest, DateTimeToUnixTimestampCountsTicksFromTheEpoch) {
    EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp({DateTime::UnixEpochTicks}), 0);
    EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp(DateTime::FromUnixSeconds(1'700'000'000)), 1.7e9);
    // A second has 10,000,000 ticks, so 5,000,000 are half a second, and the fraction has to
    // survive.
    EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp({DateTime::UnixEpochTicks + 5'000'000}), 0.5);
    EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp({}), -62'135'596'800) << "1 January of year 1";
    const DateTime local{DateTime::UnixEpochTicks + 10 * DateTime::TicksPerSecond, DateTimeKind::Local};
    EXPECT_DOUBLE_EQ(MathUtils::DateTimeToUnixTimestamp(local), 10) << "the kind is not converted";
}

TEST(MathUtilsTest, ShuffleIsAPermutationAndFollowsTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Random::InitState(3);
    MathUtils::Shuffle(a);
    // Seeding again restarts the random sequence; without it the second shuffle would carry on
    // where the first one stopped.
    Random::InitState(3);
    MathUtils::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

class CounterHost : public Component {};

TEST(MathUtilsTest, MoneyCounterShowsZeroFirstAndTheEndValueLast) {
    test::TestWorld world;
    auto* host = GameObject::Create("label")->AddComponent<CounterHost>();
    std::vector<std::string> shown;
    host->StartCoroutine(MathUtils::MoneyCounter(
        0, 1000000, [&](const std::string& t) { shown.push_back(t); }, 1.0f, ""));
    // StartCoroutine runs the routine up to its first wait, so zero is shown before any frame has
    // passed.
    EXPECT_EQ(shown.front(), "0");
    world.StepSeconds(1.1);
    EXPECT_EQ(shown.back(), "1,000K");
    shown.clear();
    // With no duration the start value is skipped and the end value comes at once, with the
    // prefix.
    host->StartCoroutine(MathUtils::MoneyCounter(
        5, 10, [&](const std::string& t) { shown.push_back(t); }, 0, "$"));
    EXPECT_EQ(shown, std::vector<std::string>{"$10"});
}

} // namespace
} // namespace ostrel
