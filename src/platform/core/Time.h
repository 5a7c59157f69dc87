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
    static constexpr float fixedDeltaTime() { return 1.0f / 60.0f; }

private:
    friend class Engine;
    static void Reset() {
        s_time = 0;
        s_deltaTime = 0;
        s_unscaledDeltaTime = 0;
        s_timeScale = 1;
        s_frameCount = 0;
        s_realtime = 0;
    }
    static void Advance(double unscaledDelta) {
        s_unscaledDeltaTime = static_cast<float>(unscaledDelta);
        double delta = unscaledDelta * s_timeScale;
        s_deltaTime = static_cast<float>(delta);
        s_time += delta;
        s_realtime += unscaledDelta;
        ++s_frameCount;
    }
    static inline double s_time = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline long long s_frameCount = 0;
    static inline double s_realtime = 0;
};

} // namespace ostrel
