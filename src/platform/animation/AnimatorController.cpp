/*
 * Finds states by a linear scan over their names and turns the configured default into an index,
 * with -1 for no match.
 */
#include "platform/animation/AnimatorController.h"

namespace ostrel {

void AnimatorController::Fields(FieldVisitor& v) {
    v("defaultState", defaultState);
    v("states", states);
}

int AnimatorController::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultIndex() const {
    // An empty name picks index 0, while a name that matches nothing gives -1 rather than falling
    // back to the first state.
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return IndexOf(defaultState);
}

} // namespace ostrel
