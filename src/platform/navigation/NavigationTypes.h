#pragma once

namespace ostrel {

/// Registers the navigation room's content classes: the NavMeshSurface and NavMeshAgent components.
void RegisterNavigationTypes();

} // namespace ostrel
