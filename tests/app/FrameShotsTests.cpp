// The frames to picture in a window run, as `ostrel play --screenshot-at FRAME:FILE` reads them.
#include <gtest/gtest.h>

#include "app/FrameShots.h"

namespace ostrel {
namespace {

TEST(FrameShots, ReadsFrameAndFileAndNamesTheFirstBadText) {
    std::vector<std::pair<long long, std::string>> shots;
    std::string error;
    ASSERT_TRUE(FrameShots::Parse({"0:a.png", "95:/tmp/x:y.png"}, shots, error)) << error;
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], (std::pair<long long, std::string>{0, "a.png"}));
    EXPECT_EQ(shots[1], (std::pair<long long, std::string>{95, "/tmp/x:y.png"}))
        << "only the first colon splits";
    for (const char* bad : {"a.png", ":a.png", "12:", "-1:a.png", "1x:a.png", "99999999999999999999:a.png"}) {
        shots.clear();
        error.clear();
        EXPECT_FALSE(FrameShots::Parse({"3:ok.png", bad}, shots, error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

} // namespace
} // namespace ostrel
