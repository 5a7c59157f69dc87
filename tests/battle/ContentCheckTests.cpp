/*
 * Runs the unit template check over loaded game content and compares its whole report as text, so
 * an empty string means that nothing was found wanting.
 */
#include <gtest/gtest.h>

#include "battle/BattleContentCheck.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

using BattleContentCheckTest = GameTest;

TEST_F(BattleContentCheckTest, AUnitKindWithoutAttackSoundsIsRefused) {
    test::GameContentOptions options;
    // Emptying the list for one kind gives two report lines, one for each side's template.
    options.unitExtras[UnitType::Ghost].unitData = {{"AttackSounds", nlohmann::json::array()}};
    LoadGame(options);
    EXPECT_EQ(BattleContentCheck::UnitTemplates(world.engine().resources()),
              "templates/units/GhostEnemy: UnitData has no AttackSounds\n"
              "templates/units/GhostPlayer: UnitData has no AttackSounds\n");
}

TEST_F(BattleContentCheckTest, TheFixtureContentPasses) {
    LoadGame();
    EXPECT_EQ(BattleContentCheck::UnitTemplates(world.engine().resources()), "");
}

} // namespace
} // namespace ostrel
