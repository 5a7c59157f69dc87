/*
 * Checks that a resolution request waits for the next frame, and who then carries it out. Without
 * an applier the screen takes the new size itself. With one, the request is handed over and the
 * size stays as it was until SetSize reports a new one. The display's own resolution is separate
 * from both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/Screen.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(ScreenTest, ANewScreenIsThePortraitWindow) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{540, 960, 60}));
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, WithoutAWindowARequestTakesEffectAtTheNextFrame) {
    Screen::SetDisplayResolution({2160, 3840, 60});
    Screen::SetResolution(1512, 2688, true);
    EXPECT_EQ(Screen::width(), 540) << "a request never applies inside the call";
    world.StepFrames(1);
    EXPECT_EQ(Screen::width(), 1512);
    EXPECT_EQ(Screen::height(), 2688);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution().width, 2160) << "the display keeps its own mode";
}

TEST_F(ScreenTest, ABackendGetsTheLastRequestAndReportsTheSizeWhenItHasOne) {
    std::vector<Screen::Request> asked;
    Screen::SetApplier([&](const Screen::Request& r) { asked.push_back(r); });
    // Both requests come before a frame runs, so the second replaces the first and the applier is
    // called once.
    Screen::SetResolution(800, 600, false);
    Screen::SetResolution(1000, 1600, true);
    world.StepFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].width, 1000);
    EXPECT_TRUE(asked[0].fullScreen);
    EXPECT_EQ(Screen::width(), 540) << "the size changes only when the backend says so";
    // The request counts as done when it is handed over, even though the size has not changed yet.
    EXPECT_FALSE(Screen::pendingRequest());
    // A reported size applies at once, with no frame in between.
    Screen::SetSize(1000, 1600);
    EXPECT_EQ(Screen::width(), 1000);
}

TEST_F(ScreenTest, NonPositiveSizesAreRefused) {
    Screen::SetResolution(0, 100, false);
    Screen::SetSize(100, -1);
    // The frame shows that the refused request was not left pending.
    world.StepFrames(1);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_TRUE(world.Logged("SetResolution needs a positive size, got 0x100"));
    EXPECT_TRUE(world.Logged("SetSize needs a positive size, got 100x-1"));
}

} // namespace
} // namespace ostrel
