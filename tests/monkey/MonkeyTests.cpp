// Random gestures on the main scene: whatever a player does, the game's state holds together.
// make test plays a short run; make monkey plays long runs of many seeds under the sanitizers
// (OSTREL_MONKEY_SEEDS and OSTREL_MONKEY_GESTURES set their size).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "monkey/Monkey.h"

namespace ostrel::test {
namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return (*end == '\0' && value > 0 && value < 100000000) ? static_cast<int>(value) : fallback;
}

std::string Recent(const Monkey& monkey) {
    std::string text;
    for (const std::string& step : monkey.History())
        text += "\n  " + step;
    return text;
}

TEST(Monkey, RandomGesturesNeverBreakTheGamesState) {
    const int seeds = FromEnvironment("OSTREL_MONKEY_SEEDS", 2);
    const int gestures = FromEnvironment("OSTREL_MONKEY_GESTURES", 1000);
    const int firstSeed = FromEnvironment("OSTREL_MONKEY_FIRST_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        Monkey monkey(static_cast<uint32_t>(seed));
        ASSERT_EQ(monkey.Open(), "") << "seed " << seed;
        for (int g = 0; g < gestures; ++g) {
            monkey.Gesture();
            std::vector<std::string> broken = monkey.Check();
            if (!broken.empty()) {
                std::string lines;
                for (const std::string& line : broken)
                    lines += "\n  " + line;
                FAIL() << "seed " << seed << ", gesture " << g << ":" << lines
                       << "\nlast gestures:" << Recent(monkey);
            }
        }
        std::vector<std::string> problems = monkey.Problems();
        EXPECT_TRUE(problems.empty()) << "seed " << seed << " logged " << problems.size()
                                      << " problems, first: " << (problems.empty() ? "" : problems.front());
        std::printf("seed %d: %d gestures, %d battles, %d purchases, invariants held\n", seed, gestures,
                    monkey.BattlesStarted(), monkey.Purchases());
    }
}

} // namespace
} // namespace ostrel::test
