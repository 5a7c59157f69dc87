#include "presentation/GlowRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

void GlowRotator::Update() {
    const glm::quat turn(glm::radians(speed * Time::deltaTime()));
    // About its own axes: the turn comes after the present rotation.
    transform()->SetLocalRotation(transform()->localRotation() * turn);
}

} // namespace ostrel
