/*
 * These tests pin down how a unit takes damage, heals, burns, freezes, dies and shows its effects.
 * The first fixture spawns units through a board with the battlefield switched off, so health,
 * money and state change only through the test's own calls and the simulated clock. The second
 * places units in the world, so that agents, animators and pooled effects can be checked as well.
 * Time moves only when a test steps it, which lets checks sit just before and just after a
 * deadline.
 */
#include <gtest/gtest.h>

#include "battle/StatVariable.h"
#include "persistence/Storage.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/CoinAnimation.h"
#include "shell/GamePool.h"
#include "support/FightFixture.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

// A level outside the table takes the nearest end: -1 reads entry 0 and gives 10, while 7 reads
// entry 2 and gives 30.
TEST(StatVariable, LevelsAreClampedIntoTheTable) {
    StatVariable stat;
    stat.Values = {10, 20, 30};
    struct Case {
        int level;
        float value;
    } cases[] = {{-1, 10}, {0, 10}, {1, 20}, {2, 30}, {7, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(stat.GetValue(c.level), c.value) << c.level;
}

class UnitControllerTest : public GameTest {
protected:
    // The game has to be loaded before the scene is. Disabling the battlefield comes last because
    // it needs the scene's own object.
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        ASSERT_TRUE(world.LoadScene("Battle"));
        battlefield().SetEnabled(false);
    }
    // Spawns a fresh squad on the chosen side and hands out its first unit, so two calls in one
    // test give two separate units.
    UnitController* Unit(bool player) {
        return board(player).SpawnSquad(UnitType::Gloom, 0, nullptr, false)->Units().front();
    }
};

// Health goes 100, 40, 0, and the third hit raises no event because the unit is already dead.
// Health is not clamped at zero: one hit of 150 leaves -50.
TEST_F(UnitControllerTest, DamageToZeroKillsAndTheNegativeHealthIsReported) {
    UnitController* unit = Unit(false);
    std::vector<float> reported;
    unit->HealthChangedEvent.Add([&] { reported.push_back(unit->Health()); });
    unit->ReceiveDamage(60);
    EXPECT_EQ(unit->UnitState, UnitState::Idle);
    unit->ReceiveDamage(40);
    EXPECT_EQ(unit->UnitState, UnitState::Dead) << "exactly 0 kills";
    unit->ReceiveDamage(40);
    EXPECT_EQ(reported, (std::vector<float>{40, 0})) << "a dead unit takes no more damage";
    UnitController* other = Unit(false);
    other->ReceiveDamage(150);
    EXPECT_FLOAT_EQ(other->Health(), -50);
}

// The money is checked without stepping a frame, so the payment has to happen inside Die itself.
// The total stays at 10 after the player's unit dies.
TEST_F(UnitControllerTest, AnEnemyPaysItsKillMoneyAtOnceAndAPlayerUnitNothing) {
    Unit(false)->Die();
    EXPECT_EQ(Storage::Money.Value(), 10);
    Unit(true)->Die();
    EXPECT_EQ(Storage::Money.Value(), 10);
}

TEST_F(UnitControllerTest, HealingToTheMaximumReportsTwiceAndStopsThere) {
    UnitController* unit = Unit(true);
    unit->ReceiveDamage(30);
    int reports = 0;
    // The listener is added after the damage, so only what follows is counted. Healing from 70 to
    // 100 gives two reports, and the three later calls add just two more between them.
    unit->HealthChangedEvent.Add([&] { ++reports; });
    unit->Heal(30);
    EXPECT_EQ(reports, 2);
    EXPECT_FLOAT_EQ(unit->Health(), 100);
    unit->Heal(5);
    EXPECT_FLOAT_EQ(unit->Health(), 100);
    unit->Die();
    unit->Heal(5);
    EXPECT_EQ(reports, 4);
}

TEST_F(UnitControllerTest, ADeadUnitIsNeitherActivatedNorStopped) {
    UnitController* unit = Unit(true);
    unit->Die();
    unit->Activate();
    EXPECT_TRUE(world.Logged("warning: Trying to activate dead unit!"));
    // The activation warning is expected, so it is cleared from the log before the next call.
    world.ClearLog();
    unit->StopFight(true);
    EXPECT_EQ(unit->UnitState, UnitState::Dead);
}

// Each burn deals 5 damage a second for 3 seconds. The second starts at 1.0 s and ends at 4.0 s,
// so by 4.1 s six ticks have taken 30 health.
TEST_F(UnitControllerTest, BurnsStackOneTickASecond) {
    UnitController* unit = Unit(false);
    unit->SetOnFire(5, 3);
    world.StepSeconds(1.0);
    unit->SetOnFire(5, 3);
    EXPECT_EQ(unit->BurningCount(), 2);
    world.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(unit->Health(), 100 - 6 * 5);
    EXPECT_EQ(unit->BurningCount(), 0);
    unit->SetOnFire(5, 0);
    EXPECT_EQ(unit->BurningCount(), 0) << "a burn of no duration ends at once";
}

// The first freeze alone would end at 2.0 s. The second replaces it at 1.0 s and ends at 2.5 s, so
// the unit is still frozen at 2.4 s and free at 2.55 s.
TEST_F(UnitControllerTest, ANewFreezeStartsAgainFromNow) {
    UnitController* unit = Unit(false);
    unit->Freeze(2);
    world.StepSeconds(1.0);
    unit->Freeze(1.5f);
    world.StepSeconds(1.4);
    EXPECT_TRUE(unit->IsFrozen());
    world.StepSeconds(0.15);
    EXPECT_FALSE(unit->IsFrozen());
}

// --- The effects a unit shows, on units with an agent and an animator ------------------------------

using test::FightTest;

using UnitEffectsTest = FightTest;

TEST_F(UnitEffectsTest, OneFlameShowsFromTheFirstBurnUntilTheLastTickOfTheLast) {
    UnitController* unit = Place(UnitType::Gloom, false, {1, 0, 2});
    unit->SetOnFire(5, 3);
    ASSERT_NE(unit->BurningEffect(), nullptr);
    EXPECT_EQ(unit->BurningEffect()->Target.Get(), unit->transform());
    world.StepSeconds(1.0);
    unit->SetOnFire(5, 3);
    EXPECT_EQ(InUse("FireFlame"), 1) << "burns stack under one flame";
    // This reaches 3.95 s, after the first burn's end at 3.0 s but before the second's last tick
    // at 4.0 s. The next step crosses that tick.
    world.StepSeconds(2.95);
    EXPECT_NE(unit->BurningEffect(), nullptr) << "the second burn has one tick left";
    world.StepSeconds(0.1);
    EXPECT_EQ(unit->BurningEffect(), nullptr);
    EXPECT_EQ(InUse("FireFlame"), 0);
    EXPECT_FLOAT_EQ(unit->Health(), 100 - 6 * 5);

    unit->SetOnFire(5, 0);
    EXPECT_EQ(unit->BurningEffect(), nullptr) << "a burn of no duration returns its flame at once";
    EXPECT_EQ(InUse("FireFlame"), 0);
    world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(unit->Health(), 100 - 6 * 5) << "and does no damage";
}

TEST_F(UnitEffectsTest, AFreezeStopsAnimationAndAgentAndEndsAtTheMovementSpeed) {
    UnitController* unit = Place(UnitType::Gloom, false, {1, 0, 2});
    auto* agent = unit->GetComponent<NavMeshAgent>();
    auto* animator = unit->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(agent->speed(), 3) << "the template's agent speed counts until a freeze ends";
    unit->Freeze(1);
    ASSERT_NE(unit->FreezeEffect(), nullptr);
    Transform* ice = unit->FreezeEffect()->transform();
    EXPECT_EQ(ice->position(), glm::vec3(1, 0, 2));
    float yaw = ice->eulerAngles().y;
    // The yaw is a whole degree from 0 to 179. The bounds leave room for rounding in the
    // conversion to Euler angles, yet still exclude 180.
    EXPECT_GE(yaw, -0.01f);
    EXPECT_LT(yaw, 179.5f);
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3) << "a whole number of degrees";
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(agent->speed(), 0);

    // The unit moves away so that ice following it, or placed anew by the second freeze, would
    // show up as a changed position.
    unit->transform()->SetPosition({4, 0, 4});
    world.StepSeconds(0.5);
    unit->Freeze(1);
    EXPECT_EQ(unit->FreezeEffect()->transform(), ice) << "a new freeze keeps the ice where it stands";
    EXPECT_EQ(ice->position(), glm::vec3(1, 0, 2));
    // The second freeze began at 0.5 s and ends at 1.5 s; this step reaches 1.55 s. The agent then
    // gets the unit's movement speed of 3.5, not the 3 it had before.
    world.StepSeconds(1.05);
    EXPECT_EQ(unit->FreezeEffect(), nullptr);
    EXPECT_EQ(InUse("FrozenObject"), 0);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(agent->speed(), 3.5f);
}

TEST_F(UnitEffectsTest, ADestroyedUnitGivesItsIceAndFlameBack) {
    UnitController* unit = Place(UnitType::Gloom, false, {0, 0, 2});
    unit->Freeze(5);
    unit->SetOnFire(1, 5);
    EXPECT_EQ(InUse("FrozenObject") + InUse("FireFlame"), 2);
    unit->Die();
    // The effects are checked one frame after the death, once the destruction has been carried
    // out.
    world.StepFrames(1);
    EXPECT_EQ(InUse("FrozenObject") + InUse("FireFlame"), 0);
}

TEST_F(UnitEffectsTest, APlayerUnitLeavesAPuffAndAnEnemyACoinAndItsMoney) {
    UnitController* player = Place(UnitType::Gloom, true, {1, 0, -3});
    player->Die();
    ASSERT_EQ(InUse("GenericDeath"), 1);
    EXPECT_EQ(InUse("CoinAnimation"), 0);
    EXPECT_EQ(Storage::Money.Value(), 0);
    UnitController* enemy = Place(UnitType::Gloom, false, {-1, 0, 3});
    enemy->ReceiveDamage(500);
    EXPECT_EQ(InUse("CoinAnimation"), 1);
    EXPECT_EQ(Storage::Money.Value(), 10);
    Ref<GameObject> coin;
    // A record that is not ready is a copy in use, and the count above has shown that there is
    // exactly one.
    for (const PoolObject& record : *GamePool::Instance()->CopiesOf("CoinAnimation"))
        if (!record.ready) coin = record.gob;
    ASSERT_TRUE(coin);
    // The coin stands 2 units above the unit and shows the kill money.
    EXPECT_EQ(coin->transform()->position(), glm::vec3(-1, 2, 3));
    ASSERT_TRUE(coin->GetComponent<CoinAnimation>()->CountText);
    EXPECT_EQ(coin->GetComponent<CoinAnimation>()->CountText->text(), "+10");
    // It rises 1.25 and goes back to the pool 1.5 s after its sequence starts (at most 0.2 s late).
    world.StepSeconds(1.45);
    EXPECT_EQ(InUse("CoinAnimation"), 1);
    EXPECT_NEAR(coin->transform()->position().y, 3.25f, 1e-3);
    EXPECT_FLOAT_EQ(coin->transform()->localScale().x, 1);
    // This reaches 1.75 s, just past the latest return at 1.7 s.
    world.StepSeconds(0.3);
    EXPECT_EQ(InUse("CoinAnimation"), 0);
    EXPECT_FALSE(coin->activeSelf());
    for (const PoolObject& record : *GamePool::Instance()->CopiesOf("GenericDeath")) {
        // Copies already back in the pool are skipped. A puff still in use stands 1 unit above the
        // place where the player's unit died.
        if (record.ready) continue;
        EXPECT_EQ(record.gob->transform()->position(), glm::vec3(1, 1, -3));
    }
}

TEST_F(UnitEffectsTest, ANeverActivatedUnitCanBeKilledByALateProjectile) {
    // A projectile still in flight after a new load meets units whose agents were never enabled.
    UnitController* unit = Place(UnitType::Gloom, false, {0, 0, 2});
    Ref<UnitController> ref = unit; // raw pointers never outlive a destruction pass
    EXPECT_FALSE(unit->GetComponent<NavMeshAgent>()->enabled());
    // Two ticks of 60 make 120, more than the unit's 100 health, so the second tick kills it.
    unit->SetOnFire(60, 2);
    world.StepSeconds(2.1);
    EXPECT_FALSE(ref) << "the burn killed it and it was destroyed at the end of that frame";
    world.StepFrames(1);
    EXPECT_EQ(UnitsOf(false), 0);
}

TEST_F(UnitEffectsTest, AnEnemyFightsAtLevelZeroWhateverThePlayersCards) {
    // Repeated unlocks raise the card above level 0; otherwise the enemy and player levels could
    // not be told apart.
    for (int i = 0; i < 4; ++i)
        cards().DebugUnlockSquad(cards().GetSquad(UnitType::Gloom));
    ASSERT_GE(cards().GetLevel(UnitType::Gloom), 1);
    EXPECT_EQ(Place(UnitType::Gloom, false, {0, 0, 2})->Level(), 0);
    UnitController* player = Place(UnitType::Gloom, true, {0, 0, -2});
    EXPECT_EQ(player->Level(), cards().GetLevel(UnitType::Gloom));
    // The raised level shows in health too: 120 instead of the 100 a unit has at level 0.
    EXPECT_FLOAT_EQ(player->Health(), 120);
}

} // namespace
} // namespace ostrel
