#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

/// A solid model in the world: a procedural model named by `mesh` (a built-in model such as
/// "unit/Archer", or a primitive such as "cube"; see ModelCatalog) in its object's pose, its tinted
/// parts taking `color`. When an Animator sits on the object or above it, the model is posed from the
/// animator's state (see ModelPose).
class MeshRenderer : public Component {
public:
    std::string mesh = "cube";    ///< the model's name in the ModelCatalog
    Color color = Color::White(); ///< tint of the model's tinted parts (alpha is ignored: models are opaque)
    bool castShadows = true;      ///< a soft round shadow on the ground under the model
    /// Turns the drawn model so that it faces the way its object moved since the last frame
    /// (projectiles); its own rotation is used while it stands still.
    bool faceMotion = false;

    void Fields(FieldVisitor& v) override;
    /// Joins the render world.
    void OnEnable() override;
    /// Leaves the render world.
    void OnDisable() override;

    /// The facing a faceMotion model is drawn with, updated from its world position once per drawn
    /// frame; false while it has not moved yet.
    bool MotionDirection(glm::vec3& direction);

private:
    glm::vec3 _lastPosition{0, 0, 0};
    glm::vec3 _motion{0, 0, 0};
    bool _hasLast = false;
};

} // namespace ostrel
