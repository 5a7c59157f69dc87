/*
 * Exercises the two object pools through spawning, growing, giving back and idling. The fixture
 * loads templates whose counts and flags each set up one situation, then a scene whose object
 * carries both pools, so the pools are filled before a test body starts. Tests take copies with
 * Spawn and return them with Despawn, or let a poolable's lifetime or lost target do it, then read
 * active state, position or parent to see whether a copy is out or idle.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "shell/FollowingPoolable.h"
#include "shell/GamePool.h"
#include "shell/GenericPoolable.h"
#include "shell/ManualPoolable.h"
#include "shell/MenuPool.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Counts its hooks, to see that a second give-back calls nothing.
class CountingPoolable : public ManualPoolable {
public:
    int spawned = 0, despawned = 0;
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
};

class PoolTest : public ::testing::Test {
protected:
    // The order matters: content names components by their registered type, and the pools find
    // their templates while the scene is created, so types come first, then content, then the
    // scene.
    void SetUp() override {
        TypeRegistry::RegisterComponent<GamePool>();
        TypeRegistry::RegisterComponent<MenuPool>();
        TypeRegistry::RegisterComponent<GenericPoolable>();
        TypeRegistry::RegisterComponent<FollowingPoolable>();
        TypeRegistry::RegisterComponent<CountingPoolable>();
        TypeRegistry::RegisterComponent<ParticleSystem>();
        // Counted holds two copies so that a third spawn must grow it. Burst holds one, so a
        // second spawn reuses the copy just returned. Parked switches deactivation off, and Unused
        // has a count of zero.
        ASSERT_EQ(
            world.LoadContent({
                {"templates/GamePoolPrefabs/Counted",
                 R"({"components": [{"type": "CountingPoolable", "poolCount": 2}]})"},
                {"templates/GamePoolPrefabs/Death",
                 R"({"components": [{"type": "GenericPoolable", "poolCount": 1}]})"},
                {"templates/GamePoolPrefabs/Flame",
                 R"({"components": [{"type": "FollowingPoolable", "poolCount": 1}]})"},
                {"templates/GamePoolPrefabs/Parked",
                 R"({"components": [{"type": "CountingPoolable", "poolCount": 1, "poolDeactivation": false}]})"},
                {"templates/GamePoolPrefabs/Burst",
                 R"({"components": [{"type": "GenericPoolable", "poolCount": 1, "LifeTime": 0.5},
                    {"type": "ParticleSystem", "loop": false, "emissionRate": 0, "startSpeed": 0,
                     "bursts": [{"time": 0, "count": 3}]}]})"},
                {"templates/GamePoolPrefabs/Unused",
                 R"({"components": [{"type": "CountingPoolable", "poolCount": 0}]})"},
                {"templates/MenuPoolPrefabs/Menu",
                 R"({"components": [{"type": "CountingPoolable", "poolCount": 1}]})"},
                {"scenes/Main",
                 R"({"objects": [{"name": "Pools", "components": [{"type": "GamePool"}, {"type": "MenuPool"}]}]})"},
            }),
            "");
        ASSERT_TRUE(world.LoadScene("Main"));
        pool = GamePool::Instance();
        ASSERT_NE(pool, nullptr);
    }
    test::TestWorld world;
    GamePool* pool = nullptr;
};

TEST_F(PoolTest, GrowsByOneWhenEveryCopyIsOutAndHandsOutTheFirstIdleOne) {
    EXPECT_TRUE(world.Logged("Loading GamePoolPrefabs from Resources, path: GamePoolPrefabs"));
    // Unused is one of the six although it gets no copies; Menu is not, as it lies under
    // MenuPoolPrefabs.
    EXPECT_TRUE(world.Logged("Loaded GamePoolPrefabs: 6"));
    GameObject* a = pool->Spawn("Counted");
    GameObject* b = pool->Spawn("Counted");
    GameObject* c = pool->Spawn("Counted");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool->CopiesOf("Counted")->size(), 3u);
    EXPECT_EQ(c->GetName(), "Counted") << "copies carry their template's name";
    // All three are idle after this loop. The next spawn yields a, the first in the pool's list,
    // and not c, the last one returned.
    for (GameObject* g : {a, b, c})
        pool->Despawn(g);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->Spawn("Counted"), a);
}

TEST_F(PoolTest, GivingBackTwiceIsHarmless) {
    GameObject* a = pool->Spawn("Counted");
    auto* counter = a->GetComponent<CountingPoolable>();
    // Only the difference is checked later, so the test holds whether or not filling the pool
    // already called the hook.
    int before = counter->despawned;
    pool->Despawn(a);
    pool->Despawn(a);
    EXPECT_EQ(counter->despawned, before + 1);
    EXPECT_EQ(counter->spawned, 1);
}

TEST_F(PoolTest, UnknownNamesAndForeignObjectsAreLoggedNotFatal) {
    EXPECT_EQ(pool->Spawn("Nothing"), nullptr);
    EXPECT_EQ(pool->Spawn("Unused"), nullptr) << "a count of 0 keeps the template out of the game pool";
    GameObject* stranger = GameObject::Create("stranger");
    pool->Despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(world.Logged("has no template named Nothing"));
    EXPECT_TRUE(world.Logged("did not make stranger"));
}

TEST_F(PoolTest, GenericPoolableReturnsAfterItsLifetime) {
    GameObject* d = pool->Spawn("Death");
    // Death sets no LifeTime, so the default of 5 s applies. A copy returns only once its age
    // exceeds that: at exactly 5 s it is still out, one frame later it is back.
    world.StepSeconds(5.0);
    EXPECT_TRUE(d->activeSelf()) << "not yet more than 5 s";
    world.StepFrames(1);
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(PoolTest, FollowingPoolableFollowsAndReturnsWhenItsTargetDies) {
    GameObject* target = GameObject::Create("unit");
    target->transform()->SetPosition({3, 0, 4});
    GameObject* f = pool->Spawn("Flame");
    f->GetComponent<FollowingPoolable>()->Target = target->transform();
    world.StepFrames(1);
    EXPECT_EQ(f->transform()->position(), glm::vec3(3, 0, 4));
    Destroy(target);
    world.StepFrames(2);
    EXPECT_FALSE(f->activeSelf());
}

TEST_F(PoolTest, ParkedCopiesStayActiveFarAway) {
    // With deactivation off, an idle copy is told apart by its far position, not by its active
    // state, so both are checked before the spawn and after the return.
    GameObject* p = pool->CopiesOf("Parked")->front().gob.Get();
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(p->transform()->position(), glm::vec3(10000, 10000, 0));
    GameObject* spawned = pool->Spawn("Parked", glm::vec3(1, 2, 3), glm::vec3(0, 90, 0));
    EXPECT_EQ(spawned, p);
    EXPECT_EQ(p->transform()->position(), glm::vec3(1, 2, 3));
    pool->Despawn(p);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(p->transform()->position(), glm::vec3(10000, 10000, 0));
}

TEST_F(PoolTest, AnEffectThatPlaysOnWakingBurstsWhereItIsSpawned) {
    // Two places are needed because the second pass reuses the copy returned by the first, and
    // would show particles emitted at the old position. A start speed of 0 keeps the particles
    // where they were emitted, and no frame runs between the spawn and the reading, so their
    // positions can be compared exactly.
    for (glm::vec3 at : {glm::vec3(5, 0, 5), glm::vec3(-4, 1, 2)}) {
        GameObject* burst = pool->Spawn("Burst", at, glm::vec3(0));
        ASSERT_NE(burst, nullptr);
        std::vector<ParticleSystem::ParticleState> particles;
        burst->GetComponent<ParticleSystem>()->GetParticles(Time::timeAsDouble(), particles);
        ASSERT_EQ(particles.size(), 3u);
        for (const ParticleSystem::ParticleState& p : particles)
            EXPECT_EQ(p.position, at) << "not where the copy stood before, nor at the origin";
        world.StepSeconds(1);
        EXPECT_FALSE(burst->activeSelf()) << "back in the pool for the next spawn";
    }
}

TEST_F(PoolTest, MenuPoolKeepsIdleCopiesUnderItsObject) {
    MenuPool* menu = MenuPool::Instance();
    ASSERT_NE(menu, nullptr);
    GameObject* m = menu->Spawn("Menu");
    ASSERT_NE(m, nullptr);
    // A spawned menu copy is a root; only giving it back puts it under the pool's object.
    EXPECT_EQ(m->transform()->parent(), nullptr);
    menu->Despawn(m);
    EXPECT_EQ(m->transform()->parent(), menu->transform());
    EXPECT_FALSE(m->activeSelf());
}

} // namespace
} // namespace ostrel
