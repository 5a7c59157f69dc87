/*
 * Drives the enabled animators from a handler registered for the engine's animation phase, which
 * the destructor removes because it captures this object.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace ostrel {

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
    _phaseId = engine.AddPhaseHandler(FramePhase::Animation, [this] { Step(Time::deltaTime()); });
}

AnimationSystem::~AnimationSystem() {
    _engine.RemovePhaseHandler(_phaseId);
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end())
        _animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    // Erasing now would shift later animators down one place, and the running loop would skip one;
    // a null keeps every index steady.
    if (_stepping)
        *it = nullptr;
    else
        _animators.erase(it);
}

size_t AnimationSystem::count() const {
    // Holes left during a step are not counted.
    return static_cast<size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Step(float deltaTime) {
    _stepping = true;
    // Handlers may enable animators (appended, left for the next frame) or disable them (holes).
    const size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = _animators[i]) a->Advance(deltaTime);
    _stepping = false;
    // Closes the holes only after the loop has finished with its indices.
    std::erase(_animators, nullptr);
}

} // namespace ostrel
