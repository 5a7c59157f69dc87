/*
 * Checks that a random point around an origin is moved onto the navmesh when a walkable area of
 * the mask lies within reach, and is handed back unchanged otherwise. One table drives the test,
 * and each row gets its own world, with or without a ground surface. The expected point is
 * computed from the same seed as the call under test, so the two can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "presentation/MathUtils.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

constexpr uint32_t SEED = 777;

struct NavSphereCase {
    const char* what;
    bool field; // the 14 × 32 m battlefield (area 0) stands
    glm::vec3 origin;
    float dist;
    int layermask;
    bool onMesh; // the result is the sampled navmesh point; otherwise the raw random point
};

TEST(RandomNavSphereTest, SamplesTheNavmeshNearARandomPointOrPassesThePointThrough) {
    const NavSphereCase cases[] = {
        {"every area", true, {1.0f, 0.0f, 2.0f}, 2.0f, -1, true},
        {"the ground's own area", true, {-3.0f, 0.0f, -5.0f}, 1.5f, 1 << 0, true},
        {"no navmesh at all", false, {1.0f, 0.0f, 2.0f}, 2.0f, -1, false},
        {"only areas the ground is not", true, {1.0f, 0.0f, 2.0f}, 2.0f, 1 << 3, false},
        {"nothing within reach", true, {30.0f, 0.0f, 0.0f}, 2.0f, -1, false},
    };
    for (const NavSphereCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        if (c.field) {
            GameObject* ground = GameObject::Create("Battlefield");
            // The object stays inactive until the size is set, so activation already sees the 14
            // by 32 surface.
            ground->SetActive(false);
            ground->AddComponent<NavMeshSurface>()->size = {14.0f, 32.0f};
            ground->SetActive(true);
        }
        // Seeding twice makes both lines draw the same sphere point, provided RandomNavSphere
        // takes that draw first from the shared generator.
        Random::InitState(SEED);
        const glm::vec3 raw = c.origin + Random::insideUnitSphere() * c.dist;
        Random::InitState(SEED);
        const glm::vec3 result = MathUtils::RandomNavSphere(c.origin, c.dist, c.layermask);

        if (!c.onMesh) {
            EXPECT_EQ(result, raw);
            continue;
        }
        const NavMesh* mesh = world.engine().GetService<NavigationSystem>().navMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->IsOnMesh(result));
        // In the first row x stays within -1..3 and z within 0..4, well inside the field, so
        // sampling changes only the height.
        EXPECT_NEAR(result.y, 0.0f, 0.05f);
        EXPECT_NEAR(result.x, raw.x, 0.05f) << "straight below or above the random point";
        EXPECT_NEAR(result.z, raw.z, 0.05f);
    }
}

} // namespace
} // namespace ostrel
