/*
 * Moves one tween or sequence along its timeline. Goto does the work: it turns a position into a
 * loop and a time within it, runs Startup on first getting past the delay, shows the value through
 * ApplyLoop, then fires callbacks. Goto, Kill, Restart and RewindToStart raise _epoch, and a
 * running Goto compares it with its own number after each call that may run other code, so an
 * outer step stops once another has taken over.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace ostrel {

namespace {
// Game time is summed from float frame steps; a tween this close to its end has reached it.
constexpr double kEndTolerance = 1e-6;
} // namespace

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    _loopType = type;
}

void TweenCore::SetTarget(const Object* target) {
    // Kept apart from _target, which reads as null once its object is destroyed: TargetLost must
    // tell a lost target from none at all.
    _hasTarget = target != nullptr;
    _target = Ref<Object>(const_cast<Object*>(target));
}

double TweenCore::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + _loops * LoopDuration();
}

int TweenCore::CurrentLoop() const {
    double length = LoopDuration();
    double t = _position - _delay;
    if (!_started || length <= 0 || t <= 0) return 0;
    // With a delay of 1 and loops of 2 s, position 6 gives t = 5 and loop 2; completing an endless
    // tween there lands on 1 + 3 * 2 = 7.
    return static_cast<int>(std::floor(t / length));
}

void TweenCore::Goto(double position, bool callbacks, bool toEnd) {
    if (_killed) return;
    const uint32_t begun = ++_epoch;
    if (TargetLost()) return Kill();

    const double length = LoopDuration();
    const bool forever = _loops < 0;
    int loop = 0;
    double local = 0;
    bool done = false;
    if (toEnd) {
        loop = forever ? CurrentLoop() : _loops - 1;
        local = length;
        done = true;
        position = _delay + (loop + 1) * length;
    } else if (position < _delay) {
        _position = position;
        if (_started) Rewind(); // an enclosing sequence went back to before this tween began
        return;
    } else {
        double t = position - _delay;
        // Loops of no length finish at once, even endless ones, which also avoids dividing by zero
        // below.
        if (length <= 0) {
            loop = forever ? 0 : _loops - 1;
            done = true;
        } else if (!forever && t >= _loops * length - kEndTolerance) {
            // Overshoot is cut to the exact end of the last loop, though _position keeps it.
            loop = _loops - 1;
            local = length;
            done = true;
        } else {
            loop = static_cast<int>(std::floor(t / length));
            local = t - loop * length;
        }
    }
    _position = position;

    if (!_started) {
        // Set before Startup, so that a Goto made from within it or OnStart cannot start the tween
        // twice.
        _started = true;
        Startup();
        if (Interrupted(begun)) return;
        if (callbacks) Fire(_onStart);
        if (Interrupted(begun)) return;
    }
    ApplyLoop(loop, local, callbacks);
    if (Interrupted(begun)) return;
    _completedLoops = done ? loop + 1 : loop;
    // Marked complete before OnUpdate, so that an OnUpdate completing this very tween finds it done
    // instead of stepping it to its end again (and firing itself again, without end).
    const bool wasCompleted = _completed;
    _completed = done;
    if (callbacks) Fire(_onUpdate);
    if (Interrupted(begun)) return;
    // Stepping a tween that was already complete still updates it, but OnComplete needs a fresh
    // arrival at the end.
    if (!done || wasCompleted) return;
    if (callbacks) Fire(_onComplete);
    if (Interrupted(begun)) return;
    if (_autoKill && !_nested) Kill();
}

void TweenCore::Complete(bool withCallbacks) {
    if (_killed || _completed) return;
    Goto(_position, withCallbacks, true);
}

void TweenCore::Kill() {
    if (_killed) return;
    _killed = true;
    ++_epoch;
    OnKill();
}

void TweenCore::Restart(bool includeDelay) {
    if (_killed) return;
    ++_epoch;
    // _started stays true, so the start values read by the first Startup are used again.
    if (_started && !TargetLost()) Rewind();
    _position = includeDelay ? 0 : _delay;
    _completed = false;
    _completedLoops = 0;
    _paused = false;
}

void TweenCore::RewindToStart() {
    if (_killed || !_started) return;
    ++_epoch;
    _position = 0;
    _completed = false;
    _completedLoops = 0;
    if (!TargetLost()) Rewind();
}

void TweenCore::Release() {
    _onStart.reset();
    _onUpdate.reset();
    _onComplete.reset();
}

void TweenCore::Fire(const std::shared_ptr<const Callback>& callback) {
    if (!callback) return;
    std::shared_ptr<const Callback> keep = callback;
    (*keep)();
}

std::shared_ptr<const TweenCore::Callback> TweenCore::Wrap(Callback f) {
    // An empty function becomes null, which clears the callback and lets Fire skip it.
    return f ? std::make_shared<const Callback>(std::move(f)) : nullptr;
}

} // namespace ostrel
