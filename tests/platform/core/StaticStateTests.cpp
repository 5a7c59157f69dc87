#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/StaticState.h"

namespace ostrel {
namespace {

StaticEvent<int> g_staticEvent;
int g_counter = 7;
const bool g_counterRegistered = StaticState::Register(&g_counter, [] { g_counter = 0; });

// The engine's end is the one reset point: a static event loses its subscribers and a registered piece
// of state goes back to its start, whichever engine they were set under.
TEST(StaticState, AnEnginesEndClearsEveryRegisteredPiece) {
    ASSERT_TRUE(g_counterRegistered);
    for (int round = 0; round < 2; ++round) {
        std::vector<int> heard;
        {
            Engine engine;
            g_counter = 7;
            g_staticEvent.Add([&](int v) { heard.push_back(v); });
            g_staticEvent.Invoke(1);
        }
        g_staticEvent.Invoke(2);
        EXPECT_EQ(heard, std::vector<int>{1})
            << "round " << round << ": the subscription went with the engine";
        EXPECT_EQ(g_counter, 0) << "round " << round;
    }
}

TEST(StaticState, AnEventThatGoesIsForgottenAndARegistrationIsReplaced) {
    const size_t before = StaticState::Count();
    auto local = std::make_unique<StaticEvent<>>();
    EXPECT_EQ(StaticState::Count(), before + 1);
    local.reset();
    EXPECT_EQ(StaticState::Count(), before);

    int resets = 0, other = 0;
    StaticState::Register(&resets, [&] { ++other; });
    StaticState::Register(&resets, [&] { ++resets; });
    EXPECT_EQ(StaticState::Count(), before + 1) << "one key, one reset";
    StaticState::ResetAll();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(other, 0);
    StaticState::Unregister(&resets);
    EXPECT_EQ(StaticState::Count(), before);
}

} // namespace
} // namespace ostrel
