/*
 * Registers the three collider classes with TypeRegistry, one template call for each; a further
 * class would need its own call here.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace ostrel {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<SphereCollider>();
    TypeRegistry::RegisterComponent<CapsuleCollider>();
    TypeRegistry::RegisterComponent<BoxCollider>();
}

} // namespace ostrel
