/*
 * Registers ParticleSystem as a component type with the type registry.
 */
#include "platform/fx/FxTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"

namespace ostrel {

void RegisterFxTypes() {
    TypeRegistry::RegisterComponent<ParticleSystem>();
}

} // namespace ostrel
