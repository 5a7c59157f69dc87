#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/SweepBroadPhase.h"

namespace ostrel {
namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

Pairs BruteForce(const std::vector<Aabb>& boxes) {
    Pairs pairs;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Overlaps(boxes[j])) pairs.insert({i, j});
    return pairs;
}

Pairs Found(SweepBroadPhase& sweep, const std::vector<Aabb>& boxes) {
    std::vector<std::pair<uint32_t, uint32_t>> found;
    sweep.FindPairs(boxes, found);
    Pairs pairs(found.begin(), found.end());
    EXPECT_EQ(pairs.size(), found.size()) << "a pair was reported twice";
    for (auto [a, b] : found)
        EXPECT_LT(a, b);
    return pairs;
}

Aabb Around(const glm::vec3& c, const glm::vec3& half) {
    return {c - half, c + half};
}

TEST(SweepBroadPhaseTest, FindsExactlyTheOverlappingPairsOfABattlefield) {
    // Units on a 14 x 32 field over a floor, squads bunched in slots, boxes that only share a face or
    // a corner, identical boxes, and a box with a broken (not finite) pose.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-7, 7), z(-16, 16), r(0.3f, 0.5f), jitter(-1, 1);
    std::vector<Aabb> boxes;
    boxes.push_back({{-7, -0.2f, -16}, {7, 0, 16}});
    for (int i = 0; i < 300; ++i) {
        float radius = r(rng);
        boxes.push_back(Around({x(rng), 0.8f, z(rng)}, {radius, 0.8f, radius}));
    }
    for (int slot = 0; slot < 15; ++slot)
        for (int unit = 0; unit < 9; ++unit)
            boxes.push_back(
                Around({-2.4f + 2.4f * (slot % 3) + jitter(rng), 0.8f, -3.0f * (slot / 3) + jitter(rng)},
                       {0.3f, 0.8f, 0.3f}));
    boxes.push_back({{20, 0, 0}, {21, 1, 1}});
    boxes.push_back({{21, 0, 0}, {22, 1, 1}}); // shares a face with the previous one
    boxes.push_back({{22, 1, 1}, {23, 2, 2}}); // shares only a corner with it
    boxes.push_back({{20, 0, 0}, {21, 1, 1}}); // the same box twice
    const float nan = std::numeric_limits<float>::quiet_NaN();
    boxes.push_back({{nan, 0, 0}, {nan, 1, 1}});

    SweepBroadPhase sweep;
    EXPECT_EQ(Found(sweep, boxes), BruteForce(boxes));
    EXPECT_EQ(sweep.brokenCount(), 1u);
    EXPECT_EQ(sweep.axis(), 2); // along the field
}

TEST(SweepBroadPhaseTest, StaysExactFromStepToStepAsBoxesMoveComeAndGo) {
    // The kept order meets boxes that moved a little, boxes whose index now names another box (a removal
    // moves the last one into the gap), fewer and more boxes, and an axis that changes.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-7, 7), z(-16, 16), step(-0.2f, 0.2f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 200; ++i)
        boxes.push_back(Around({x(rng), 0.8f, z(rng)}, {0.4f, 0.8f, 0.4f}));
    SweepBroadPhase sweep;
    for (int frame = 0; frame < 40; ++frame) {
        for (Aabb& b : boxes) {
            const glm::vec3 move(step(rng), 0, step(rng));
            b.min += move;
            b.max += move;
        }
        if (frame % 5 == 1) {
            boxes[frame] = boxes.back();
            boxes.pop_back();
        }
        if (frame % 7 == 3)
            for (int k = 0; k < 30; ++k)
                boxes.push_back(Around({x(rng), 0.8f, z(rng)}, {0.4f, 0.8f, 0.4f}));
        if (frame == 20) // the field turned a quarter: the sweep changes axis
            for (Aabb& b : boxes) {
                b = {{b.min.z, b.min.y, b.min.x}, {b.max.z, b.max.y, b.max.x}};
            }
        EXPECT_EQ(Found(sweep, boxes), BruteForce(boxes)) << "frame " << frame;
    }
}

TEST(SweepBroadPhaseTest, StaysExactWhenBoxesLieFarApartOrAllInOnePlace) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> far(-1e5f, 1e5f);
    std::vector<Aabb> scattered;
    for (int i = 0; i < 50; ++i) {
        glm::vec3 c(far(rng), 0, far(rng));
        scattered.push_back(Around(c, {0.5f, 0.5f, 0.5f}));
        scattered.push_back(Around(c + glm::vec3(0.9f, 0, 0), {0.5f, 0.5f, 0.5f})); // a close neighbour
    }
    SweepBroadPhase sweep;
    EXPECT_EQ(Found(sweep, scattered).size(), 50u);
    EXPECT_EQ(Found(sweep, scattered), BruteForce(scattered));

    std::vector<Aabb> stacked(20, Around({1, 2, 3}, {0, 0, 0})); // points in one place: every pair
    EXPECT_EQ(Found(sweep, stacked).size(), 190u);
}

TEST(SweepBroadPhaseTest, FewerThanTwoBoxesGiveNoPairs) {
    SweepBroadPhase sweep;
    std::vector<std::pair<uint32_t, uint32_t>> pairs{{0, 1}};
    sweep.FindPairs({}, pairs);
    EXPECT_TRUE(pairs.empty());
    sweep.FindPairs({Aabb{{0, 0, 0}, {1, 1, 1}}}, pairs);
    EXPECT_TRUE(pairs.empty());
}

} // namespace
} // namespace ostrel
