#pragma once

namespace ostrel {

/// The engine's clocks, advanced once per frame before any component runs. Game time is scaled
/// seconds since start-up and continues across scene loads.
class Time {
public:
    /// Game time at the start of this frame, in seconds.
    static float time() { return static_cast<float>(s_time); }
    /// Game time without rounding to float (for long runs and exact comparisons).
    static double timeAsDouble() { return s_time; }
    /// Scaled duration of this frame.
    static float deltaTime() { return s_deltaTime; }
    /// Real duration of this frame.
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    /// Factor from real to game time: 1 is normal speed, 0 pauses game time.
    static float timeScale() { return s_timeScale; }
    /// Sets the time scale (negative values are taken as 0); it applies from the next frame on.
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    /// Frames started since start-up; 0 until the first frame.
    static long long frameCount() { return s_frameCount; }
    /// Real seconds since start-up (the headless engine counts its frames' real durations).
    static double realtimeSinceStartup() { return s_realtime; }
    /// The fixed step of the headless engine and of fixed updates.
    static constexpr float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static constexpr double kFixedStep = 1.0 / 60.0;

private:
    friend class Engine;
    static void Reset() {
        s_time = 0;
        s_deltaTime = 0;
        s_unscaledDeltaTime = 0;
        s_timeScale = 1;
        s_frameCount = 0;
        s_realtime = 0;
        s_fixedSteps = 0;
        s_otherTime = 0;
    }
    static void Advance(double unscaledDelta, double delta) {
        s_unscaledDeltaTime = static_cast<float>(unscaledDelta);
        s_deltaTime = static_cast<float>(delta);
        // Whole fixed steps are counted, not summed, so that n steps of 1/60 s read exactly n/60 s.
        if (delta == kFixedStep)
            ++s_fixedSteps;
        else
            s_otherTime += delta;
        s_time = static_cast<double>(s_fixedSteps) / 60.0 + s_otherTime;
        s_realtime += unscaledDelta;
        ++s_frameCount;
    }
    static inline double s_time = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline long long s_frameCount = 0;
    static inline double s_realtime = 0;
    static inline long long s_fixedSteps = 0;
    static inline double s_otherTime = 0;
};

} // namespace ostrel
