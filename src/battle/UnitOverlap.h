#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace ostrel {

class UnitController;

/// The area search of strikes and explosions: the units hit by a sphere on the physics layer "Unit".
class UnitOverlap {
public:
    /// Name of the physics layer that units' bodies are on.
    static constexpr const char* UNIT_LAYER = "Unit";

    /// For each of the first `maxColliders` colliders on the "Unit" layer that overlap the sphere (nearest
    /// first), the unit on its object when that unit's side is not `playerSide` and its instance id is not
    /// `excludedId`, in that order. Dead units are listed too (they ignore what they get).
    static std::vector<UnitController*> Enemies(const glm::vec3& centre, float radius, int maxColliders,
                                                bool playerSide, int excludedId);
};

} // namespace ostrel
