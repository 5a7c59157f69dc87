/*
 * Emits particles and asks for their state at chosen times, comparing positions with the motion
 * formulas. No frames are stepped: GetParticles takes the time in seconds and works out where each
 * particle is at that moment.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class ParticlePositions : public ::testing::Test {
protected:
    // The effect is set up while inactive and then switched on with no emission of its own, so its
    // particles come from the tests' Emit calls alone.
    ParticleSystem* Effect(glm::vec3 at) {
        GameObject* go = GameObject::Create("Burst");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emissionRate = 0;
        ps->startLifetime = 2;
        ps->startSpeed = 3;
        go->SetActive(true);
        return ps;
    }
    test::TestWorld world;
};

// Particles leave from where the effect stood at their birth, at the effect's speed, spread out.
TEST_F(ParticlePositions, ParticlesFlyOutFromWhereTheyWereBorn) {
    ParticleSystem* ps = Effect({1, 2, 3});
    ps->Emit(32);
    ps->transform()->SetPosition({50, 0, 0}); // the effect moves on; its particles stay behind
    std::vector<ParticleSystem::ParticleState> now;
    ps->GetParticles(0, now);
    ASSERT_EQ(now.size(), 32u);
    std::vector<ParticleSystem::ParticleState> later;
    ps->GetParticles(0.5, later);
    glm::vec3 mean(0);
    for (size_t i = 0; i < later.size(); ++i) {
        // At speed 3, half a second takes a particle 1.5 from its birthplace, whichever way it
        // flies.
        EXPECT_NEAR(glm::length(later[i].position - glm::vec3(1, 2, 3)), 1.5f, 1e-4f);
        // Age is a fraction of the lifetime, not seconds: 0.5 s of 2 s is 0.25.
        EXPECT_NEAR(later[i].age, 0.25f, 1e-6f);
        mean += later[i].position;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::length(later[i].position - later[j].position), 0.05f);
    }
    // Particles flying one way would put the mean 1.5 from the centre. Staying under 0.3 means
    // that the directions largely cancel out.
    EXPECT_LT(glm::length(mean / 32.0f - glm::vec3(1, 2, 3)), 0.3f) << "spread over every direction";
}

TEST_F(ParticlePositions, GravityPullsAndNegativeGravityLifts) {
    ParticleSystem* ps = Effect({0, 0, 0});
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->Emit(1);
    std::vector<ParticleSystem::ParticleState> out;
    ps->GetParticles(1, out);
    // With no starting speed the fall is half of 9.81 times one second squared, or 4.905.
    EXPECT_NEAR(out[0].position.y, -4.905f, 1e-3f);
    // The modifier is changed after the birth and still counts for the living particle: half
    // gravity upwards lifts it about 2.45 in one second.
    ps->gravityModifier = -0.5f;
    out.clear();
    ps->GetParticles(1, out);
    EXPECT_GT(out[0].position.y, 2);
}

TEST_F(ParticlePositions, TheSameEmissionGivesTheSamePicture) {
    ParticleSystem* a = Effect({0, 0, 0});
    ParticleSystem* b = Effect({0, 0, 0});
    a->Emit(5);
    b->Emit(5);
    std::vector<ParticleSystem::ParticleState> pa, pb;
    a->GetParticles(0.3, pa);
    b->GetParticles(0.3, pb);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i)
        EXPECT_EQ(pa[i].position, pb[i].position);
}

} // namespace
} // namespace ostrel
