#pragma once

namespace ostrel {

/// Registers the animation room's content classes: the Animator component and the
/// AnimatorController asset.
void RegisterAnimationTypes();

} // namespace ostrel
