#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

namespace ostrel {

/// Run state of one started routine: its owner, its outermost and innermost coroutines, and its wait.
struct RoutineState {
    uint64_t id = 0;
    Handle owner;         // the component the routine belongs to
    Routine::Handle root; // the started coroutine (owned here)
    Routine::Handle leaf; // the innermost running coroutine (root or a nested routine)
    RoutineWait wait;
    bool running = false; // inside a resume: stopping is deferred until it suspends
    bool stopRequested = false;
    bool finished = false;
};

/// Keeps the running routines and resumes them, in the order they were started, when their waits end.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    /// Starts `routine` for `owner`; runs its first segment before returning.
    RoutineHandle Start(Object& owner, Routine routine);
    /// Ends the routine if it is still running and belongs to `owner` (any owner when null).
    void Stop(RoutineHandle handle, const Object* owner = nullptr);
    /// Ends every routine of an owner.
    void StopAll(Handle owner);
    /// Ends every routine whose owner is no longer alive (or that `isDead` says is going away).
    template <class Pred> void StopWhere(Pred isDead);

    /// Resumes routines whose game-time, real-time, next-frame or condition wait is over.
    void ResumeTimed(double time, double realtime, long long frame);
    /// Resumes routines that wait for the end of this frame.
    void ResumeEndOfFrame();

    size_t Count() const { return _states.size(); }
    bool IsRunning(RoutineHandle handle) const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> _states;
    uint64_t _nextId = 1;
    bool _dirty = false;
    int _iterating = 0; // resume loops in progress: entries are only erased outside them
};

template <class Pred> void RoutineScheduler::StopWhere(Pred isDead) {
    for (auto& s : _states)
        if (!s->finished && isDead(s->owner)) {
            if (s->running)
                s->stopRequested = true;
            else
                Finish(*s);
        }
    Compact();
}

} // namespace ostrel
