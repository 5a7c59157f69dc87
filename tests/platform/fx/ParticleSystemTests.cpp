/*
 * Drives effects through play, stop, clear and emission, and checks their state, particle counts
 * and the records kept by the FX system. Calls on an effect reach its descendants unless given
 * false. Particles age in game time as the world is stepped, while bursts at time 0 and Emit calls
 * show in the count at once. Activation starts an effect whose playOnAwake is set, and
 * deactivation stops and clears it without a Stop record.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/FxTypes.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

using Kind = FxRecordKind;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The time scale is static, and one test ends with it at 0, so it is restored here for the
    // tests that follow.
    ~ParticleSystemTest() override { Time::SetTimeScale(1); }

    /// A quiet effect (no emission, no play on awake) on a new object, under `parent` when given.
    ParticleSystem* Effect(const std::string& name, ParticleSystem* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false); // or the default playOnAwake would start it inside AddComponent
        if (parent) go->transform()->SetParent(parent->transform());
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emissionRate = 0;
        ps->startLifetime = 1;
        go->SetActive(true);
        return ps;
    }
    FxSystem& fx() { return FxSystem::Get(); }

    test::TestWorld world;
};

// Flame, heal and explosion effects are trees of effects played from their root.
TEST_F(ParticleSystemTest, PlayAndStopReachActiveDescendants) {
    ParticleSystem* root = Effect("Flame");
    ParticleSystem* sparks = Effect("Sparks", root);
    ParticleSystem* embers = Effect("Embers", sparks);
    ParticleSystem* hidden = Effect("Hidden", root);
    ParticleSystem* off = Effect("Off", root);
    // Two ways of being left out: this one has an inactive object, the next a disabled component
    // on an active object.
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(embers->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    // One Play record for each effect that started: root, sparks and embers.
    EXPECT_EQ(fx().Count(Kind::Play), 3u);

    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(sparks->isPlaying()) << "without children only the root stops";
    sparks->Stop();
    EXPECT_FALSE(embers->isPlaying());

    // Play never reaches upwards, so the parent effect stays stopped.
    embers->Play(false);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(embers->isPlaying());
    // With false the root answers for itself alone. By default it also counts descendants, and the
    // embers two levels down are playing.
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive());
}

TEST_F(ParticleSystemTest, PlayingAgainDoesNotRestart) {
    ParticleSystem* ps = Effect("Orb");
    ps->Play();
    world.StepSeconds(0.5);
    // The effect is already playing, so this call is ignored: the time runs on from 0.5 and the
    // play count stays at 1.
    ps->Play();
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4);
}

// Stop lets particles live out their lifetime; stop with clear, or Clear, removes them at once.
TEST_F(ParticleSystemTest, StopAndClearWithChildren) {
    ParticleSystem* hand = Effect("TapBurst");
    ParticleSystem* ring = Effect("Ring", hand);
    for (ParticleSystem* ps : {hand, ring}) {
        ps->emissionRate = 60;
        ps->startLifetime = 0.5f;
    }
    hand->Play();
    // 60 a second for 0.5 s makes 30, the most that can live at once with a lifetime of 0.5 s.
    world.StepSeconds(0.5);
    EXPECT_EQ(hand->particleCount(), 30);
    EXPECT_EQ(ring->particleCount(), 30);

    hand->Stop();
    EXPECT_FALSE(ring->isPlaying());
    // Half of the lifetime passes without new births, so the older half of the 30 is gone.
    world.StepSeconds(0.25);
    EXPECT_EQ(ring->particleCount(), 15) << "the oldest died; none were born";

    hand->Play();
    // The first argument includes the children and the second removes the living particles.
    hand->Stop(true, true);
    EXPECT_EQ(hand->particleCount(), 0);
    EXPECT_EQ(ring->particleCount(), 0);
    EXPECT_FALSE(hand->IsAlive());

    hand->Play();
    // 0.25 s at 60 a second gives the 15 particles that the last Clear record reports.
    world.StepSeconds(0.25);
    hand->Clear();
    EXPECT_EQ(ring->particleCount(), 0);
    EXPECT_TRUE(ring->isPlaying()) << "Clear does not stop";
    // One record for each of the two effects that were cleared. The earlier Stop with clear added
    // none.
    EXPECT_EQ(fx().Count(Kind::Clear), 2u);
    EXPECT_EQ(fx().records().back().count, 15) << "the record says how many went";
}

TEST_F(ParticleSystemTest, EmitAddsUpToTheCapPlayingOrNot) {
    // With a cap of 60, the first 50 fit and the second call adds just 10. Zero and negative
    // counts add nothing.
    struct Case {
        int maxParticles;
        std::vector<int> emits;
        int alive;
    } cases[] = {
        {1000, {1}, 1}, {1000, {100}, 100}, {1000, {50, 50}, 100}, {60, {50, 50}, 60}, {10, {0, -5}, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Effect("Chest");
        ps->maxParticles = c.maxParticles;
        for (int n : c.emits)
            ps->Emit(n);
        EXPECT_EQ(ps->particleCount(), c.alive) << "cap " << c.maxParticles;
        // The emitted count holds the particles that were born, not the number asked for.
        EXPECT_EQ(ps->emittedCount(), c.alive);
        EXPECT_FALSE(ps->isPlaying()) << "emitting is not playing";
    }
    // The cases above left Emit records behind, which would spoil the count at the end.
    fx().ClearRecords();
    ParticleSystem* ps = Effect("Key");
    ps->Emit(50);
    ASSERT_EQ(fx().Count(Kind::Emit, "Key"), 1u);
    EXPECT_EQ(fx().records().back().count, 50);

    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "deactivation clears";
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 0) << "an inactive effect emits nothing";
    // The refused call leaves no record, so the one from before is still the only one.
    EXPECT_EQ(fx().Count(Kind::Emit), 1u);
}

// Particles die at exactly their lifetime of game time, so slow motion stretches and a pause holds them.
TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeOfGameTime) {
    struct Case {
        float timeScale;
        // A frame is worth scale/60 s of game time: at 0.5 a second takes 120 frames, at 3 it
        // takes 20.
        int framesToDie; // real frames of 1/60 s for a 1 s lifetime
    } cases[] = {{1, 60}, {0.5f, 120}, {3, 20}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        world.StepRealtime(1.0 / 60);
        ParticleSystem* ps = Effect("Puff");
        ps->Emit(5);
        // Stopping one frame short, with all 5 alive, and then stepping once fixes the exact frame
        // of death.
        world.StepRealtime(1.0 / 60, c.framesToDie - 1);
        EXPECT_EQ(ps->particleCount(), 5) << "scale " << c.timeScale;
        world.StepRealtime(1.0 / 60);
        EXPECT_EQ(ps->particleCount(), 0) << "scale " << c.timeScale;
    }
    ParticleSystem* ps = Effect("Frozen");
    ps->Emit(3);
    Time::SetTimeScale(0);
    // Ten real seconds, ten times the lifetime, yet no game time passes.
    world.StepRealtime(1.0 / 60, 600);
    EXPECT_EQ(ps->particleCount(), 3);
}

// A pass emits its rate and bursts; one that does not loop stops when its last particle dies.
TEST_F(ParticleSystemTest, PassEmitsRateAndBurstsThenEnds) {
    ParticleSystem* ps = Effect("Explosion");
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->emissionRate = 10;
    ps->bursts = {{0, 30}, {0.5f, 20}, {2.0f, 99}}; // the last one lies beyond the pass
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 30) << "a burst at 0 comes with the play";
    world.StepSeconds(0.5);
    // Half a second at 10 a second gives 5, and the burst due at exactly 0.5 is already included.
    EXPECT_EQ(ps->emittedCount(), 30 + 5 + 20);
    world.StepSeconds(0.5);
    // Emission ends with the pass at 1 s, so the burst of 99 set for 2 s never comes.
    EXPECT_EQ(ps->emittedCount(), 30 + 10 + 20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "its last particles still live";
    // The last particles are born near 1 s and live 0.5 s, so by 1.5 s none are left and playing
    // ends.
    world.StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->emittedCount(), 60);
}

TEST_F(ParticleSystemTest, LoopingPassesRepeatTheirBursts) {
    ParticleSystem* ps = Effect("Heal");
    ps->duration = 1;
    ps->bursts = {{0, 5}, {1.0f, 100}}; // a burst at the very end of a looping pass never comes
    ps->emissionRate = 2;
    ps->Play();
    world.StepSeconds(2.5);
    // Passes start at 0, 1 and 2 s and bring three bursts of 5. The rate adds 2 in each full pass
    // and 1 in the half pass, 20 in all.
    EXPECT_EQ(ps->emittedCount(), 3 * 5 + 2 + 2 + 1);
    EXPECT_TRUE(ps->isEmitting());
    // The time is the position within the current pass, so 2.5 s reads as 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4);
}

// The chest's landing effect and pooled effects play by being switched on.
TEST_F(ParticleSystemTest, PlayOnAwakeAtEveryActivation) {
    GameObject* landing = GameObject::Create("ChestLanding");
    landing->SetActive(false);
    // playOnAwake keeps its default here, and the inactive object is what stops the effect from
    // starting already.
    auto* ps = landing->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->bursts = {{0, 40}};
    GameObject* child = GameObject::Create("Dust");
    child->transform()->SetParent(landing->transform());
    auto* dust = child->AddComponent<ParticleSystem>();
    dust->playOnAwake = false;
    EXPECT_FALSE(ps->isPlaying());

    // The burst at 0 comes with the activation itself, so all 40 exist before any frame runs.
    landing->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_FALSE(dust->isPlaying()) << "each effect follows its own playOnAwake";

    landing->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(fx().Count(Kind::Stop), 0u) << "deactivation is not a Stop call";
    landing->SetActive(true);
    // A second activation is a second play from the start: 40 new particles, not 80.
    EXPECT_EQ(ps->playCount(), 2);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, ContentNamesTheEffectAndCopiesPlayOnAwake) {
    // Makes the effect types known by name, so it has to come before the content that mentions
    // "ParticleSystem" is loaded.
    RegisterFxTypes();
    ContentLoader loader(world.engine());
    loader.AddText("templates/GamePoolPrefabs/HealBurst", R"({"components": [{"type": "ParticleSystem",
        "duration": 1, "loop": false, "startLifetime": 0.8, "emissionRate": 0, "bursts": [{"time": 0, "count": 25}],
        "startSize": 0.2, "startColor": "#40FF40", "maxParticles": 100, "playOnAwake": true}]})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();
    auto* tmpl = Resources::Load<ParticleSystem>("templates/GamePoolPrefabs/HealBurst");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->isPlaying()) << "templates are inert";

    // Given a component, Instantiate copies its whole object and returns the matching component.
    // The copy plays within this call, so its 25 particles are there at once.
    ParticleSystem* copy = Instantiate(tmpl);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->particleCount(), 25);
    EXPECT_FLOAT_EQ(copy->startSize, 0.2f);
    EXPECT_EQ(copy->maxParticles, 100);
    // The record is found under the copy's name, not the template's.
    EXPECT_EQ(fx().Count(Kind::Play, "HealBurst(Clone)"), 1u);
    // One second covers both the single pass and the 0.8 s lifetime of the burst, so nothing is
    // left alive.
    world.StepSeconds(1.0);
    EXPECT_FALSE(copy->IsAlive());
}

} // namespace
} // namespace ostrel
