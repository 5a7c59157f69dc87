// Stored values out of range (an edited or damaged store) are bounded at load with one log line and
// never reach the game's arithmetic: the purchase counter that would overflow the price, levels, money
// and card counts below zero or far too high.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ShippedGameTest.h"
#include "army/Squad.h"
#include "army/UnitSpawner.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/storage/SaveStore.h"
#include "progression/CardsMgr.h"

namespace ostrel {
namespace {

// Writes raw values into the store, loads the main scene and checks that the game holds bounded
// ones while the log names the originals. The values must be stored before the load, since that is
// when they are bounded.
class StoredValueBoundsTest : public test::ShippedGameTest {
protected:
    bool Logged(const std::string& part) const {
        for (const std::string& line : world.logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StoredValueBoundsTest, ValuesOutOfRangeAreBoundedAtLoadWithALogLine) {
    struct Case {
        int32_t timesBought, level, money, cards;
        int32_t wantTimesBought, wantLevel, wantMoney, wantCards;
    };
    // The rows cover both ends: the first has purchases and level too high with money and cards
    // negative, the second the reverse for all but money, which is tested only below zero. So -7
    // money becomes 0, and INT32_MAX cards become MAX_CARD_COUNT.
    for (const Case& c : {
             Case{71582788, INT32_MAX, -7, -5, UnitSpawner::MAX_TIMES_BOUGHT, Storage::MAX_LEVEL, 0, 0},
             Case{-3, -1, INT32_MIN, INT32_MAX, 0, 0, 0, CardsMgr::MAX_CARD_COUNT},
         }) {
        SCOPED_TRACE("purchases " + std::to_string(c.timesBought));
        // Purchases and card counts go to the save store, level and money to the preferences.
        SaveStore& saves = *PlayerPrefs::Saves();
        saves.SetInt(UnitSpawner::TIMES_BOUGHT_KEY, c.timesBought);
        saves.SetInt(CardsMgr::CountKey(1), c.cards);
        PlayerPrefs::SetInt("BattlefieldLevel", c.level);
        PlayerPrefs::SetInt("Money", c.money);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(1);
        UnitSpawner* spawner = world.engine().FindObjectOfType<UnitSpawner>();
        CardsMgr* cards = CardsMgr::Instance();
        ASSERT_TRUE(spawner && cards);
        EXPECT_EQ(spawner->TimesBought, c.wantTimesBought);
        EXPECT_GT(spawner->Cost(), 0) << "the price never wraps negative";
        EXPECT_GT(spawner->NextCost(), 0);
        EXPECT_EQ(Storage::BattlefieldLevel.Value(), c.wantLevel);
        EXPECT_EQ(Storage::Money.Value(), c.wantMoney);
        // Guards the index 1 used next, the squad whose count was stored under CountKey(1).
        ASSERT_GT(cards->SquadPrefabs.size(), 1u);
        EXPECT_EQ(cards->GetCount(cards->SquadPrefabs[1]->UnitPrefab()->UnitType), c.wantCards);
        // The log must give the stored number, not the bounded one.
        EXPECT_TRUE(Logged("UnitSpawner: stored UnitSpawnerTimesBought " + std::to_string(c.timesBought)));
        EXPECT_TRUE(Logged("stored \"BattlefieldLevel\" is " + std::to_string(c.level)));
        EXPECT_TRUE(Logged("stored \"Money\" is " + std::to_string(c.money)));
        EXPECT_TRUE(Logged("CardsMgr: stored " + CardsMgr::CountKey(1) + " " + std::to_string(c.cards)));
        // Keeps this row's lines from satisfying the next row's checks.
        world.ClearLog();
    }
}

} // namespace
} // namespace ostrel
