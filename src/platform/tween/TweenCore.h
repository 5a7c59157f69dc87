#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace ostrel {

/// The timeline shared by tweens and sequences: a delay (once, before the first loop), loops of one
/// loop's duration, callbacks, play state and an optional target whose lifetime bounds the tween.
/// Shared between the TweenEngine, the sequence holding it and any number of handles, so a handle
/// still answers after its tween ended. Internal to the library: game code holds TweenHandles.
///
/// Every callback may kill, complete or restart this or any other tween; the tween notices and stops
/// its own step at once. Nothing is freed while a callback runs.
class TweenCore {
public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;

    // --- Options -------------------------------------------------------------------------------------------
    void SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0; }
    /// `loops` < 0 loops forever; 0 is taken as 1.
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative) { _relative = relative; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    /// The object the tween belongs to (kill by target); once it is destroyed the tween ends quietly.
    void SetTarget(const Object* target);
    void SetOnStart(Callback f) { _onStart = Wrap(std::move(f)); }
    void SetOnUpdate(Callback f) { _onUpdate = Wrap(std::move(f)); }
    void SetOnComplete(Callback f) { _onComplete = Wrap(std::move(f)); }
    /// Eases a tween's interpolation; sequences are not eased and ignore these.
    virtual void SetEase(Ease) {}
    virtual void SetEase(const AnimationCurve&) {}

    // --- Playing -------------------------------------------------------------------------------------------
    /// Moves on by `seconds`, firing the callbacks passed on the way.
    void Advance(double seconds) { Goto(_position + seconds, true, false); }
    /// Puts the tween at `position` seconds from its start (delay included), or at its end with
    /// `toEnd` (the end of the current loop when it loops forever).
    void Goto(double position, bool callbacks, bool toEnd = false);
    /// Jumps to the end (see Goto); auto-kill applies as on a normal end.
    void Complete(bool withCallbacks);
    /// Stops for good; nothing more fires. Kills a sequence's steps with it.
    void Kill();
    /// Back to the start values and time 0 (or the end of the delay), playing, the loops counted
    /// afresh; OnStart does not fire again. Nothing for a killed tween.
    void Restart(bool includeDelay);
    /// Back to the start values and time 0 without any callback (a sequence replaying a loop).
    void RewindToStart();
    void SetPaused(bool paused) { _paused = paused; }
    /// Taken into a sequence: the sequence plays it from now on.
    void MarkNested() { _nested = true; }
    /// Frees callbacks, drivers and steps (and so any reference cycle through them); the flags stay
    /// readable. Only for killed tweens, outside every callback.
    virtual void Release();

    // --- State ---------------------------------------------------------------------------------------------
    bool started() const { return _started; }
    bool completed() const { return _completed; }
    bool killed() const { return _killed; }
    bool paused() const { return _paused; }
    bool nested() const { return _nested; }
    bool relative() const { return _relative; }
    /// Seconds from the start, delay included.
    double position() const { return _position; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    int completedLoops() const { return _completedLoops; }
    /// Length of one loop.
    virtual double LoopDuration() const = 0;
    /// Delay plus every loop; infinite when it loops forever.
    double FullDuration() const;
    bool HasTarget() const { return _hasTarget; }
    bool IsTarget(const Object* target) const {
        return _hasTarget && target && _target.GetObject() == target;
    }

protected:
    /// Reads start values; runs once, when the delay is over (or at an early completion).
    virtual void Startup() {}
    /// Shows loop `loop` at `local` seconds into it.
    virtual void ApplyLoop(int loop, double local, bool callbacks) = 0;
    /// Shows the start values (after Startup only).
    virtual void Rewind() = 0;
    virtual void OnKill() {}

    /// The target, or null (also when it has been destroyed).
    Object* Target() const { return _target.GetObject(); }
    bool TargetLost() const { return _hasTarget && !_target.GetObject(); }
    uint32_t epoch() const { return _epoch; }
    /// True once the step begun at `epoch` must stop: the tween was killed, moved or restarted.
    bool Interrupted(uint32_t epoch) const { return _killed || epoch != _epoch; }
    /// Calls a callback, keeping it alive through the call even if it is replaced meanwhile.
    static void Fire(const std::shared_ptr<const Callback>& callback);
    static std::shared_ptr<const Callback> Wrap(Callback f);

private:
    int CurrentLoop() const;

    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _relative = false;
    bool _autoKill = true;
    bool _hasTarget = false;
    Ref<Object> _target;
    std::shared_ptr<const Callback> _onStart, _onUpdate, _onComplete;

    double _position = 0;
    int _completedLoops = 0;
    uint32_t _epoch = 0;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _paused = false;
    bool _nested = false;
};

} // namespace ostrel
