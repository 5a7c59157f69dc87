#pragma once

namespace ostrel {

/// The real-time step of the window's frame loop: the real seconds between frames, clamped so that a
/// stall (a dragged window, a breakpoint, a slow first frame) becomes one long step of at most
/// MAX_STEP instead of a jump that would send units through walls. The engine scales it by the time
/// scale.
class FrameClock {
public:
    /// The longest step a frame may take, in seconds.
    static constexpr double MAX_STEP = 0.1;
    /// The first frame's step: one frame at 60 fps.
    static constexpr double FIRST_STEP = 1.0 / 60.0;

    /// The step of a frame starting at `now` (seconds on any steady clock).
    double Tick(double now);
    /// Seconds still to wait after a frame begun at `frameStart` to hold `framesPerSecond` (0 when it
    /// already took longer, or when the rate is not positive).
    static double WaitFor(double frameStart, double now, int framesPerSecond);

private:
    double _last = 0;
    bool _started = false;
};

} // namespace ostrel
