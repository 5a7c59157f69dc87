// A full device: every failed write is told (to the caller, the log and the failure handler), nothing is
// reported as saved that was not, and once space returns the first batch writes again what the game holds.
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "support/FullDevice.h"

namespace ostrel::test {
namespace {

class StoreFullTest : public StoreFixture {
protected:
    FullDevice device; // before the store, so every file of it goes through the device
};

TEST_F(StoreFullTest, FailedWritesAreToldOnceAsTheDeviceFillingAndTheResaveFollowsSpace) {
    auto store = OpenHealthy();
    std::vector<StoreDatabase::WriteFailure> failures;
    store->SetFailureHandler([&](const StoreDatabase::WriteFailure& f) { failures.push_back(f); });
    // What the game holds in memory: the board, here one value.
    int board = 1, resaves = 0;
    store->SetResaveHandler([&] {
        ++resaves;
        store->Saves().SetInt("Board 0 0 Level", board);
    });
    ASSERT_TRUE(store->Saves().SetInt("Board 0 0 Level", board));
    ASSERT_TRUE(store->Preferences().SetInt("Money", 100));

    device.SetFull(true);
    EXPECT_FALSE(store->Preferences().SetInt("Money", 150)); // a single write
    board = 2;
    {
        StoreBatch batch = store->Batch(); // a batch: its commit fails
        store->Saves().SetInt("Board 0 0 Level", board);
        EXPECT_FALSE(batch.Commit());
    }
    ASSERT_GE(failures.size(), 2u);
    EXPECT_TRUE(failures[0].first);
    EXPECT_TRUE(failures[0].deviceFull) << failures[0].message;
    EXPECT_EQ(failures[0].message, "database or disk is full");
    EXPECT_FALSE(failures[1].first);
    EXPECT_TRUE(store->WritesLost());
    // What is read is what is stored, never what was only asked for.
    EXPECT_EQ(store->Preferences().GetInt("Money"), 100);
    EXPECT_EQ(store->Saves().GetInt("Board 0 0 Level", 0), 1);

    EXPECT_EQ(resaves, 1); // the batch on the full device tried too
    device.SetFull(false);
    EXPECT_TRUE(store->Preferences().SetInt("Money", 150)); // a single write does not resave
    EXPECT_EQ(resaves, 1);
    EXPECT_TRUE(store->WritesLost());
    {
        StoreBatch batch = store->Batch(); // the next batch stores the whole current state
        store->Preferences().SetInt("TutorialState", 3);
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(resaves, 2);
    EXPECT_FALSE(store->WritesLost());
    EXPECT_EQ(store->Saves().GetInt("Board 0 0 Level", 0), 2);
    store.reset();
    auto reopened = OpenHealthy();
    EXPECT_EQ(reopened->Saves().GetInt("Board 0 0 Level", 0), 2);
    EXPECT_EQ(reopened->Preferences().GetInt("Money"), 150);
}

// A full device at a clean stop leaves the log in place, noted, and the next start takes it whole.
TEST_F(StoreFullTest, AStopOnAFullDeviceKeepsTheLogAndItsNote) {
    auto store = OpenHealthy();
    for (int level = 1; level <= 8; ++level)
        ASSERT_TRUE(store->Preferences().SetInt("BattlefieldLevel", level));
    device.SetFull(true);
    store.reset();
    device.SetFull(false);
    EXPECT_EQ(OpenHealthy()->Preferences().GetInt("BattlefieldLevel"), 8);
}

} // namespace
} // namespace ostrel::test
