/*
 * Turns one capped physics query into a list of opposing units, filtering only after the cap has
 * been applied.
 */
#include "battle/UnitOverlap.h"

#include "battle/UnitController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ostrel {

std::vector<UnitController*> UnitOverlap::Enemies(const glm::vec3& centre, float radius, int maxColliders,
                                                  bool playerSide, int excludedId) {
    std::vector<UnitController*> enemies;
    // Leaves before the cast to size_t, which would turn a cap of -1 into a huge one.
    if (maxColliders <= 0) return enemies;
    const uint32_t mask = LayerMask::GetMask({UNIT_LAYER});
    for (Collider* collider :
         PhysicsWorld::Current().OverlapSphere(centre, radius, mask, static_cast<size_t>(maxColliders))) {
        UnitController* unit = collider->gameObject()->GetComponent<UnitController>();
        // Allies use up the cap too: with a cap of 3 and two allies nearest, at most one enemy is
        // returned.
        if (unit && unit->PlayerSide() != playerSide && unit->GetInstanceID() != excludedId)
            enemies.push_back(unit);
    }
    return enemies;
}

} // namespace ostrel
