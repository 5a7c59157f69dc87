#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

/// A runner steered by swipes: it moves forward at a steady speed and sideways with the finger,
/// within a lane of ±ClampingWidth.
class PlayerController : public Component {
public:
    static constexpr float sidewaysSpeed = 0.25f;

    /// Editor fields "ClampingWidth", "forwardSpeed".
    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    float ClampingWidth = 0;
    float forwardSpeed = 0;
    glm::vec3 prevTouchPos{0, 0, 0};
    glm::vec3 touchPos{0, 0, 0};
    glm::vec3 delta{0, 0, 0};
    bool isDragging = false;
    float deltaX = 0;
    float playerObjectX = 0;
};

} // namespace ostrel
