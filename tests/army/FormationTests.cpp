/*
 * Checks the unit offsets of the four formations against tables written by hand. Offsets builds a
 * formation with known spacings and asks it for one level, and FromSteps scales a table row by the
 * same spacings. The two lists are compared element by element, so the order of the units counts
 * as well as their places. Levels just outside a table's range must give an empty list, except for
 * the single formation, which ignores the level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "army/FormationOneToFour.h"
#include "army/FormationOneToNine.h"
#include "army/FormationSingle.h"
#include "army/FormationThreeToNine.h"

namespace ostrel {
namespace {

// Offsets written as (sideways steps, depth steps); X = 1 and Y = 10 keep the two axes apart.
using Steps = std::vector<std::pair<int, int>>;

// The formation type is the template argument, so one helper serves the four classes.
template <class F> std::vector<glm::vec3> Offsets(int level) {
    F formation;
    formation.XOffset = 1;
    formation.YOffset = 10;
    return formation.GetOffsets(level);
}

// The factor 10 has to match the YOffset set in Offsets, and the sideways factor is 1. The step
// (1, -1) becomes (1, 0, -10). Whole numbers this small are exact as floats, so plain equality
// works.
std::vector<glm::vec3> FromSteps(const Steps& steps) {
    std::vector<glm::vec3> offsets;
    for (auto [x, y] : steps)
        offsets.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(10 * y));
    return offsets;
}

struct Row {
    int level;
    Steps steps;
};

TEST(Formation, SingleIsOneCentreUnitAtEveryLevel) {
    for (int level : {-3, 0, 1, 8, 100})
        EXPECT_EQ(Offsets<FormationSingle>(level), FromSteps({{0, 0}})) << level;
}

// Levels 0 to 3 hold level + 1 units: level 2 is a triangle of three.
TEST(Formation, OneToFour) {
    const Row rows[] = {
        {-1, {}},
        {0, {{0, 0}}},
        {1, {{1, 0}, {-1, 0}}},
        {2, {{0, 1}, {1, -1}, {-1, -1}}},
        {3, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}}, // no centre unit
        {4, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Offsets<FormationOneToFour>(r.level), FromSteps(r.steps)) << r.level;
}

// Again level + 1 units, from 0 to 8. The centre comes and goes: level 3 has four corners without
// it, level 4 is a cross around it. A higher level does not simply append to the lower one.
TEST(Formation, OneToNine) {
    const Row rows[] = {
        {-1, {}},
        {0, {{0, 0}}},
        {1, {{1, 0}, {-1, 0}}},
        {2, {{0, 0}, {1, 0}, {-1, 0}}},
        {3, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {4, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
        {5, {{0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {6, {{0, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {7, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {8, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {9, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Offsets<FormationOneToNine>(r.level), FromSteps(r.steps)) << r.level;
}

// Two units are added per level, 2 * level + 3 in all: 3, 5, 7 and 9.
TEST(Formation, ThreeToNine) {
    const Row rows[] = {
        {-1, {}},
        {0, {{0, 0}, {1, 0}, {-1, 0}}},
        {1, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
        {2, {{0, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}}, // no units at (±X, 0)
        {3, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
        {4, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Offsets<FormationThreeToNine>(r.level), FromSteps(r.steps)) << r.level;
}

TEST(Formation, EachCallGivesANewList) {
    FormationOneToNine formation;
    std::vector<glm::vec3> first = formation.GetOffsets(2);
    // If the formation handed out a shared list, clearing it would leave the second call with
    // nothing instead of the three units of level 2.
    first.clear();
    EXPECT_EQ(formation.GetOffsets(2).size(), 3u);
}

} // namespace
} // namespace ostrel
