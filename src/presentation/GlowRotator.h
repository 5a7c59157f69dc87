#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

/// Turns its object about its own axes at `speed` degrees per second (glows behind rewards).
class GlowRotator : public Component {
public:
    glm::vec3 speed{0, 0, 0};

    /// Editor field "speed".
    void Fields(FieldVisitor& v) override { v("speed", speed); }
    void Update() override;
};

} // namespace ostrel
