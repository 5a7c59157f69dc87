#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

/// A shot of the built-in demo scene: flies again and again from `from` to `to` on a high arc while
/// `flying`, its model switched off otherwise; its model turns along its flight.
class DemoProjectile : public Component {
public:
    glm::vec3 from{0, 1.2f, 0}; ///< where each flight starts
    glm::vec3 to{0, 1.0f, 6};   ///< where it lands
    float seconds = 1.1f;       ///< one flight
    float arc = 2.5f;           ///< metres above the straight line at the middle
    bool flying = false;        ///< shooting, or put away

    /// Moves along the arc.
    void Update() override;

private:
    float _t = 0;
};

} // namespace ostrel
