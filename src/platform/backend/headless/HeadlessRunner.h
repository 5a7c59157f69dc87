#pragma once
#include "platform/core/Engine.h"

namespace ostrel {

/// Drives an engine with no window and no sound: every frame advances game time by exactly one fixed
/// step (1/60 s) whatever the time scale, so fast-forward runs more frames per real second instead of
/// longer frames. With the time scale at 0 game time stands still while frames still run.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine) : _engine(engine) {}

    /// Runs one frame.
    void Step();
    /// Runs `frames` frames.
    void StepFrames(int frames);
    /// Runs frames until at least `seconds` of game time have passed (none for 0 or less); returns how
    /// many ran. At time scale 0 it runs no frame.
    int StepSeconds(double seconds);

    Engine& engine() { return _engine; }

private:
    Engine& _engine;
};

} // namespace ostrel
