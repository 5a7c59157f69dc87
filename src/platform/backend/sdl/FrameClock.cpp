/*
 * Turns clock readings into bounded frame steps and into the wait that holds a frame rate.
 */
#include "platform/backend/sdl/FrameClock.h"

#include <algorithm>

namespace ostrel {

double FrameClock::Tick(double now) {
    double step = _started ? now - _last : FIRST_STEP;
    _last = now;
    _started = true;
    return std::clamp(step, 0.0, MAX_STEP);
}

double FrameClock::WaitFor(double frameStart, double now, int framesPerSecond) {
    if (framesPerSecond <= 0) return 0;
    // At 50 frames per second, a frame begun at 2.000 and now at 2.015 waits another 0.005 s.
    return std::max(0.0, frameStart + 1.0 / framesPerSecond - now);
}

} // namespace ostrel
