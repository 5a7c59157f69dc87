#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/render/Primitive.h"

namespace ostrel {

/// Which limb a part of a model belongs to; an animation pose moves every part of a limb together,
/// turning it about the part's pivot.
enum class PartRole { Fixed, Torso, Head, ArmR, ArmL, LegL, LegR, WingL, WingR, Count };

/// Number of limb roles.
inline constexpr int PART_ROLE_COUNT = static_cast<int>(PartRole::Count);

/// One piece of a procedural model, in model space (feet on y = 0, facing +Z, one unit a metre).
struct ModelPart {
    Primitive shape = Primitive::Cube; ///< the shape it is made of
    glm::vec3 position{0, 0, 0};       ///< centre of the shape
    glm::vec3 rotation{0, 0, 0};       ///< Euler angles in degrees (Z, then X, then Y, as transforms)
    glm::vec3 scale{1, 1, 1};          ///< size of the shape
    Color color = Color::White();      ///< the part's own colour
    float tint = 0;                    ///< how much of the renderer's tint replaces the own colour, 0 to 1
    bool lit = true;                   ///< false for glowing parts (flames, orbs), drawn at full colour
    PartRole role = PartRole::Fixed;   ///< the limb it moves with
    glm::vec3 pivot{0, 0, 0};          ///< the joint the limb turns about (shoulder, hip, neck)
};

} // namespace ostrel
