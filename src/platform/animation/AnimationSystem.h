#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"

namespace ostrel {

class Animator;

/// Advances every enabled animator on an active object once per frame, in the animation phase (after
/// Update, timed routines and navigation), by the frame's scaled time step, in the order they were
/// enabled. An animator enabled during the phase first moves in the next frame; one disabled or
/// destroyed during it is not touched again.
class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    /// Starts advancing an animator (its OnEnable); adding it twice is harmless.
    void Add(Animator* animator);
    /// Stops advancing an animator (its OnDisable); harmless when it is not there.
    void Remove(Animator* animator);
    /// How many animators are advanced each frame.
    size_t count() const;

private:
    void Step(float deltaTime);

    Engine& _engine;
    int _phaseId = 0;
    std::vector<Animator*> _animators; // removals during a step leave null holes, closed after it
    bool _stepping = false;
};

} // namespace ostrel
