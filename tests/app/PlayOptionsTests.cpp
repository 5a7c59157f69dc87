/*
 * Checks that safe-area insets parse from exactly four comma-separated numbers, and that
 * malformed, negative, non-finite or oversized input is refused.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/PlayCommand.h"

namespace ostrel {
namespace {

TEST(PlayOptions, SafeAreaInsetsAreFourPixelCountsTopRightBottomLeft) {
    Screen::Insets insets;
    ASSERT_TRUE(PlayCommand::ParseInsets("110,0,60,12.5", insets));
    // The struct starts with left, the text with top, so 12.5 moves to the front.
    EXPECT_EQ(insets, (Screen::Insets{12.5f, 0, 110, 60}));
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,2,3,x", "-1,0,0,0", "nan,0,0,0", "9000,0,0,0", "1,2,3,4 "})
        EXPECT_FALSE(PlayCommand::ParseInsets(bad, insets)) << '"' << bad << '"';
}

} // namespace
} // namespace ostrel
