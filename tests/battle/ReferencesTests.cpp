/*
 * Checks the shared lists of living units and squads: the searches for the closest unit, the
 * events raised as units enter and leave, clearing, and the template lookups. Place spawns squads
 * of one unit, which registers them in the order of the calls; the tests then move, wound or kill
 * units and query the lists. Death and destruction are separate steps: a unit killed by damage
 * stays listed until a frame has run, so StepFrames marks the point where removals take effect.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

// The battlefield is switched off before the scene's first frame, so no battle is loaded: each test
// places exactly the squads it needs.
class ReferencesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        // The lines below need the objects of this scene, so a failed load ends the setup here.
        ASSERT_TRUE(world.LoadScene("Battle"));
        battlefield().SetEnabled(false);
        // Unturned enemy slots keep every placement below exact, so equal distances really are equal.
        for (Slot* slot : enemyBoard().Slots())
            slot->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // A level-0 squad of one unit on the next free slot of a board, its unit moved to `at`.
    UnitController* Place(bool player, glm::vec3 at, UnitType kind = UnitType::Gloom) {
        Squad* squad = board(player).SpawnSquad(kind, 0, nullptr, false);
        EXPECT_NE(squad, nullptr);
        UnitController* unit = squad->Units().front();
        unit->transform()->SetPosition(at);
        return unit;
    }
};

TEST_F(ReferencesTest, EqualDistancesGoToTheEarlierRegisteredEnemy) {
    struct Case {
        // Tells which of the two points the first enemy gets. Running both ways round shows that
        // the order of registration decides, and not something about the position.
        bool firstPlacedIsA;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        UnitController* origin = Place(true, {0, 0, 0});
        glm::vec3 a{3, 0, 4}, b{-4, 0, 3}; // both 25 away, squared
        UnitController* first = Place(false, c.firstPlacedIsA ? a : b);
        UnitController* second = Place(false, c.firstPlacedIsA ? b : a);
        ASSERT_EQ(first->transform()->position(), c.firstPlacedIsA ? a : b) << "placed exactly";
        ASSERT_EQ(second->transform()->position(), c.firstPlacedIsA ? b : a);
        EXPECT_EQ(References::GetClosestEnemyUnit(origin), first) << c.firstPlacedIsA;
        // The frame destroys what the lists held. Enemies left over from the first case would be
        // registered earlier and so win the tie in the second.
        References::ClearSquads();
        References::ClearUnits();
        world.StepFrames(1);
    }
}

TEST_F(ReferencesTest, DistanceCountsHeightAndSkipsTheOwnSide) {
    UnitController* origin = Place(true, {0, 0, 0});
    Place(true, {0.5f, 0, 0}); // an ally right beside: never an enemy
    UnitController* above = Place(false, {0, 4, 0});
    UnitController* aside = Place(false, {3.5f, 0, 0});
    EXPECT_EQ(References::GetClosestEnemyUnit(origin), aside) << "12.25 < 16: the height counts";
    above->transform()->SetPosition({0, 3, 0});
    // 3 units up is 9 squared, now less than the 12.25 of the unit to the side.
    EXPECT_EQ(References::GetClosestEnemyUnit(origin), above);
    // Seen from x 3.5, the ally at x 0.5 is 3 away (9 squared) and the origin unit 3.5 away
    // (12.25). Index 1 is that ally, the second unit placed.
    EXPECT_EQ(References::GetClosestEnemyUnit(aside), References::AliveUnits()[1].Get())
        << "the other way round, the ally beside the origin is closer";
}

TEST_F(ReferencesTest, ADeadUnitIsSkippedButStillCountedUntilItIsDestroyed) {
    UnitController* origin = Place(true, {0, 0, 0});
    UnitController* near = Place(false, {1, 0, 0});
    UnitController* far = Place(false, {5, 0, 0});
    near->ReceiveDamage(1000);
    ASSERT_EQ(near->UnitState, UnitState::Dead);
    EXPECT_EQ(References::AliveUnits().size(), 3u) << "still registered until the end of the frame";
    EXPECT_EQ(References::GetClosestEnemyUnit(origin), far);
    // No battle was started in this test, so the flag is set by hand to give the check something
    // to end.
    battlefield().BattleInProgress = true;
    far->ReceiveDamage(1000);
    battlefield().CheckForBattleEnd(nullptr);
    EXPECT_TRUE(battlefield().BattleInProgress) << "two dead enemies still count";
    EXPECT_EQ(References::GetClosestEnemyUnit(origin), nullptr);
    // Both dead enemies are destroyed in this frame and leave the list, so only the origin unit
    // remains and the battle can end.
    world.StepFrames(1);
    EXPECT_FALSE(battlefield().BattleInProgress) << "their destruction ends the battle";
    EXPECT_EQ(References::AliveUnits().size(), 1u);
}

TEST_F(ReferencesTest, AllySearchWantsAnotherLivingDamagedAlly) {
    UnitController* healer = Place(true, {0, 0, 0});
    UnitController* full = Place(true, {0.5f, 0, 0});
    UnitController* far = Place(true, {6, 0, 0});
    UnitController* dying = Place(true, {1, 0, 0});
    UnitController* enemy = Place(false, {0.2f, 0, 0});
    // The healer and the enemy get the lowest health, and both are nearer than any ally. If the
    // search did not rule them out, one of them would be returned.
    healer->SetHealth(1);
    enemy->SetHealth(1);
    EXPECT_EQ(References::GetClosestAlliedUnitWithoutMaxHealth(healer), nullptr)
        << "itself, an ally at full health and a wounded enemy are never returned";
    // Half a point below full health is enough to count as damaged.
    far->SetHealth(99.5f);
    EXPECT_EQ(References::GetClosestAlliedUnitWithoutMaxHealth(healer), far);
    // At a distance of 1 this ally comes before the one at 6, which is damaged as well.
    dying->SetHealth(50);
    EXPECT_EQ(References::GetClosestAlliedUnitWithoutMaxHealth(healer), dying);
    // No frame follows, so the search itself has to pass over a dead unit that has not been
    // destroyed yet.
    dying->Die();
    EXPECT_EQ(References::GetClosestAlliedUnitWithoutMaxHealth(healer), far) << "a dead ally is skipped";
    (void)full;
}

TEST_F(ReferencesTest, RemovingRaisesBothEventsInOrderEvenForAnUnknownUnit) {
    std::vector<std::string> calls;
    // Both handlers write to the same list, so it records the order between the two events as well
    // as their number.
    References::UnitRemovedEvent.Add([&](UnitController*) { calls.push_back("removed"); });
    References::UnitsChangedEvent.Add([&](UnitController*) { calls.push_back("changed"); });
    UnitController* unit = Place(true, {0, 0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"changed"})) << "entering raises only UnitsChangedEvent";
    calls.clear();
    References::RemoveDeadUnit(unit);
    // The first call has already taken the unit off the list. This one finds nothing to remove and
    // still raises both events, so a listener can hear of the same unit twice.
    References::RemoveDeadUnit(unit);
    EXPECT_EQ(calls, (std::vector<std::string>{"removed", "changed", "removed", "changed"}));
    EXPECT_TRUE(References::AliveUnits().empty());
}

TEST_F(ReferencesTest, ClearUnitsEmptiesAtOnceAndTheUnitsStillReportTheirDestruction) {
    Place(true, {0, 0, 0});
    Place(false, {1, 0, 0});
    int removed = 0;
    References::UnitRemovedEvent.Add([&](UnitController*) { ++removed; });
    References::ClearSquads();
    References::ClearUnits();
    EXPECT_TRUE(References::AliveUnits().empty());
    EXPECT_TRUE(References::AliveSquads().empty());
    // Clearing raises no removal event itself. The two events come in the next frame, as the units
    // are destroyed, and by then a listener finds the list already empty.
    EXPECT_EQ(removed, 0);
    world.StepFrames(1);
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(References::AliveSquads().empty()) << "the squads' own removal finds nothing";
}

TEST_F(ReferencesTest, PlayerSquadListIsACopy) {
    Place(true, {0, 0, 0});
    Place(false, {1, 0, 0});
    Place(true, {2, 0, 0});
    std::vector<Squad*> mine = References::GetPlayerAliveSquads();
    ASSERT_EQ(mine.size(), 2u);
    // The copy keeps the order of registration and leaves out the enemy squad at index 1, so its
    // entries match indices 0 and 2 of the full list.
    EXPECT_EQ(mine[0], References::AliveSquads()[0].Get());
    EXPECT_EQ(mine[1], References::AliveSquads()[2].Get());
    mine.clear();
    EXPECT_EQ(References::AliveSquads().size(), 3u);
}

TEST_F(ReferencesTest, TemplateLookups) {
    References& refs = *References::Instance();
    UnitController* gloom = refs.GetUnit(UnitType::Gloom, 0);
    ASSERT_NE(gloom, nullptr) << "a template is never on the player's side, so its level is 0";
    EXPECT_EQ(gloom->UnitType, UnitType::Gloom);
    // The kind exists, but a level that does not match gives null and not the nearest level.
    EXPECT_EQ(refs.GetUnit(UnitType::Gloom, 1), nullptr);
    EXPECT_EQ(refs.GetSquad(UnitType::Phantom), cards().SquadPrefabs[14].Get());
    EXPECT_EQ(refs.GetUnlockedSquadType(true), cards().SquadPrefabs[0].Get()) << "Infantry fights in melee";
    // No ranged squad is unlocked at the start, so the lookup gives null until Archer is unlocked
    // below.
    EXPECT_EQ(refs.GetUnlockedSquadType(false), nullptr);
    cards().DebugUnlockSquad(cards().GetSquad(UnitType::Archer));
    EXPECT_EQ(refs.GetUnlockedSquadType(false), cards().GetSquad(UnitType::Archer));
}

} // namespace
} // namespace ostrel
