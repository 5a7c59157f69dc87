/*
 * Checks the frame-time arithmetic with fixed numbers: mean and 99th percentile of durations, the
 * step taken for each tick, and the wait that holds a frame rate. Times are passed in as seconds,
 * so no result depends on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/FrameClock.h"
#include "platform/backend/sdl/FrameStats.h"

namespace ostrel {
namespace {

TEST(FrameStats, MeanAndNearestRankPercentile) {
    // With four samples the nearest rank is 0.99 * 4 rounded up, the fourth value, so p99 is the
    // largest, 0.040; the mean is 0.070 / 4 = 0.0175. No samples give zeros instead of a division
    // by zero.
    struct Case {
        std::vector<double> samples;
        double mean, p99;
    } cases[] = {
        {{}, 0, 0},
        {{0.005}, 0.005, 0.005},
        {{0.010, 0.010, 0.010, 0.040}, 0.0175, 0.040},
    };
    for (const Case& c : cases) {
        FrameStats::Summary s = FrameStats::Summarize(c.samples);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_DOUBLE_EQ(s.p99, c.p99);
    }
    // 1..200 ms: the 99th percentile is the 198th value; one slow frame in a hundred shows.
    std::vector<double> ramp;
    for (int i = 1; i <= 200; ++i)
        ramp.push_back(i / 1000.0);
    EXPECT_DOUBLE_EQ(FrameStats::Summarize(ramp).p99, 0.198);
    EXPECT_NEAR(FrameStats::Summarize(ramp).mean, 0.1005, 1e-12);
}

TEST(FrameStats, LogicAndRenderAreKeptApart) {
    FrameStats stats;
    stats.Add(0.001, 0.010);
    stats.Add(0.003, 0.020);
    EXPECT_EQ(stats.count(), 2u);
    EXPECT_DOUBLE_EQ(stats.logic().mean, 0.002);
    EXPECT_DOUBLE_EQ(stats.render().p99, 0.020);
    // The slower frame took 0.003 + 0.020 s.
    EXPECT_DOUBLE_EQ(stats.total().p99, 0.023);
    std::string report = stats.Report();
    EXPECT_NE(report.find("logic"), std::string::npos);
    EXPECT_NE(report.find("render"), std::string::npos);
    EXPECT_NE(report.find("2.00 ms"), std::string::npos) << report;
}

// A stall must not become a jump: the step is the real time, never more than MAX_STEP.
TEST(FrameClock, StepsAreRealTimeClamped) {
    FrameClock clock;
    // The first tick has no earlier time to measure from, so it returns a fixed step.
    EXPECT_DOUBLE_EQ(clock.Tick(100.0), FrameClock::FIRST_STEP);
    EXPECT_NEAR(clock.Tick(100.016), 0.016, 1e-9);
    EXPECT_DOUBLE_EQ(clock.Tick(103.0), FrameClock::MAX_STEP) << "three seconds in a debugger";
    EXPECT_DOUBLE_EQ(clock.Tick(102.5), 0) << "a clock that steps back gives no negative time";
    // Measured from 102.5, not 103.0: a backward step still becomes the new reference, or time
    // would stand still until the clock caught up.
    EXPECT_NEAR(clock.Tick(102.52), 0.02, 1e-9);
}

TEST(FrameClock, WaitHoldsTheFrameRate) {
    EXPECT_NEAR(FrameClock::WaitFor(10.0, 10.005, 60), 1.0 / 60 - 0.005, 1e-9);
    EXPECT_DOUBLE_EQ(FrameClock::WaitFor(10.0, 10.030, 60), 0) << "a slow frame waits no more";
    // A rate of zero or below means no wait, where 1 / rate would give an infinite or negative
    // one.
    EXPECT_DOUBLE_EQ(FrameClock::WaitFor(10.0, 10.0, 0), 0);
    EXPECT_DOUBLE_EQ(FrameClock::WaitFor(10.0, 10.0, -1), 0);
}

} // namespace
} // namespace ostrel
