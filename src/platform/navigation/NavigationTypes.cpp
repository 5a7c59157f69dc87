/*
 * Passes the navigation component classes to the type registry, with one call for each class.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace ostrel {

void RegisterNavigationTypes() {
    TypeRegistry::RegisterComponent<NavMeshSurface>();
    TypeRegistry::RegisterComponent<NavMeshAgent>();
}

} // namespace ostrel
