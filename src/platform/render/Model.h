#pragma once
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ModelPart.h"

namespace ostrel {

/// A procedural model: named parts made of primitives, with its bounds in model space.
struct Model {
    std::string name;             ///< what mesh renderers call it, e.g. "unit/Archer"
    std::vector<ModelPart> parts; ///< drawn in this order
    glm::vec3 boundsMin{0, 0, 0}; ///< lower corner of the box around every part (at rest)
    glm::vec3 boundsMax{0, 0, 0}; ///< upper corner
    /// Hovers instead of walking: the pose bobs it in the air rather than stepping.
    bool floats = false;
    /// Each part's PartMatrix, in part order (filled by Prepare).
    std::vector<glm::mat4> partMatrices;

    /// Size of the bounds.
    glm::vec3 size() const { return boundsMax - boundsMin; }
    /// Radius of the shadow the model casts: half its larger ground extent.
    float footprintRadius() const;
    /// Matrix from a part's unit shape to model space (at rest).
    static glm::mat4 PartMatrix(const ModelPart& part);
    /// Computes the bounds and the part matrices from the parts; run after changing parts.
    void Prepare();
};

} // namespace ostrel
