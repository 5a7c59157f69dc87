#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace ostrel {

struct RoutineState;

/// A timed routine: a coroutine that returns `Routine` and waits with `co_await` on the waits below
/// or on another routine (which then runs as part of this one). It does nothing until started with
/// `Component::StartCoroutine`, which runs its first segment at once. A routine made by one object
/// can be started on (and so owned by) another.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation; // the routine waiting for this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True when this object holds a routine that has not been started.
    bool Valid() const { return static_cast<bool>(_handle); }
    /// Gives the coroutine up to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    /// Waiting for a nested routine: it starts at once and the caller resumes when it has finished.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{_handle}; }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{_handle}; }

private:
    Handle _handle;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, While };
    Kind kind = Kind::None;
    double until = 0;    // Seconds: game time; Realtime: real time
    long long frame = 0; // NextFrame: the frame in which the wait began
    std::function<bool()> condition;
};

namespace detail {
/// Shared by every wait: records the wait (stamped with the current frame) in the routine's state.
void BeginWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0,
               std::function<bool()> condition = {});
} // namespace detail

/// Resumes on the first frame at which at least `seconds` of game (scaled) time have passed since
/// the wait began. A wait of 0 or less resumes on the next frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Like WaitForSeconds, in real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, where routines resume.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after rendering and before the destruction pass.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes on the first frame (from the next one on) at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes on the first frame (from the next one on) at which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace ostrel
