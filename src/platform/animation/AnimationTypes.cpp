/*
 * Makes the animator component and its controller asset known to the type registry, for one call
 * at setup.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

void RegisterAnimationTypes() {
    TypeRegistry::RegisterComponent<Animator>();
    TypeRegistry::RegisterAsset<AnimatorController>();
}

} // namespace ostrel
