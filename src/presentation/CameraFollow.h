#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

class Transform;

/// Keeps its object (a camera) at an offset from a target, closing a fixed share of the distance
/// every frame, with axes that can be frozen.
class CameraFollow : public Component {
public:
    Ref<Transform> target;

    /// Editor fields "target", "smoothSpeed", "offset", "extraOffset", "ExtraOffsetMultiplier",
    /// "freezeX", "freezeY", "freezeZ".
    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;

    /// Puts the object at its desired place at once.
    void LerpImmediately();

private:
    glm::vec3 Desired() const;

    float smoothSpeed = 0.1f;
    glm::vec3 offset{0, 0, 0};
    glm::vec3 extraOffset{0, 0, 0};
    float ExtraOffsetMultiplier = 1;
    bool freezeX = false, freezeY = false, freezeZ = false;
};

} // namespace ostrel
