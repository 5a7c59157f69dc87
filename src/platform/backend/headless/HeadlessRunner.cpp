/*
 * Steps an engine by hand, reducing frame counts and game seconds to single fixed-step frames.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include <cmath>

#include "platform/core/Time.h"

namespace ostrel {

void HeadlessRunner::Step() {
    _engine.FixedStepFrame();
}

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

int HeadlessRunner::StepSeconds(double seconds) {
    if (seconds <= 0 || Time::timeScale() <= 0) return 0;
    // The 1e-6 absorbs rounding noise before the ceil: a quotient of 3.0000000001 gives 3 frames,
    // 3.2 gives 4.
    int frames = static_cast<int>(std::ceil(seconds / Time::kFixedStep - 1e-6));
    StepFrames(frames);
    return frames;
}

} // namespace ostrel
