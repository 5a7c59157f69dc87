/*
 * Checks the translation between layer names, layer numbers and bit masks. The fixture installs a
 * list of names in which the position is the layer number, and the tests query LayerMask against
 * it. The world is there for its log, which shows whether a name was reported as unknown.
 */
#include <gtest/gtest.h>

#include "platform/core/LayerNames.h"
#include "platform/physics/LayerMask.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    LayerMaskTest() { LayerNames::Set({"Default", "", "Unit", "Squad", "Slot", "Ground"}); }
    test::TestWorld world;
};

TEST_F(LayerMaskTest, NamesAndMasksFollowTheContentList) {
    EXPECT_EQ(LayerMask::NameToLayer("Squad"), 3);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1); // unnamed layers are not found by the empty name
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Unit is layer 2 and Squad layer 3, so the mask is 4 + 8 = 12.
    EXPECT_EQ(LayerMask::GetMask({"Unit", "Squad"}), 0b1100u);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Ground"}), 0b100000u);
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 32));
    // The failed lookups above stay silent; only GetMask reports an unknown name, as the next test
    // shows.
    EXPECT_FALSE(world.Logged("unknown layer"));
}

TEST_F(LayerMaskTest, AnUnknownNameIsLoggedAndAddsNothing) {
    EXPECT_EQ(LayerMask::GetMask({"Unit", "Units"}), 0b100u);
    EXPECT_TRUE(world.Logged("unknown layer \"Units\""));
}

} // namespace
} // namespace ostrel
