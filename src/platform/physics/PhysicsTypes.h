#pragma once

namespace ostrel {

/// Makes the collider classes known to content by their class names ("SphereCollider",
/// "CapsuleCollider", "BoxCollider"); calling it again is harmless.
void RegisterPhysicsTypes();

} // namespace ostrel
