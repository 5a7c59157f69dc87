#pragma once
#include <functional>
#include <memory>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace ostrel {

class Object;
class TweenCore;

/// A handle to a tween or a sequence, made by the Tween facade. Copy it freely. Every call is harmless
/// on an empty handle and on a tween that has ended (queries then report the ended state, changes do
/// nothing). Options are best set right after creation; a tween reads its start values when its delay
/// is over, so SetRelative must come before that. A tween inside a sequence is played by it: it cannot
/// be paused, restarted, completed or re-timed (delay, loops) on its own, only killed.
///
/// Completing, with callbacks, runs synchronously in this order: OnStart (if the tween had not started
/// yet), the end values (a sequence: every pending step in timeline order, with their callbacks and
/// the nested tweens' OnComplete), OnUpdate, OnComplete; then auto-kill. A tween that loops forever
/// completes at the end of its current loop.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    // --- Options (chainable) -------------------------------------------------------------------------------
    /// A named ease (the library default until set).
    TweenHandle& SetEase(Ease ease);
    /// A curve ease: its value at the progress (0..1) is the interpolation factor, unclamped.
    TweenHandle& SetEase(const AnimationCurve& curve);
    /// Waits `seconds` before the tween starts; applied once, before the first loop.
    TweenHandle& SetDelay(float seconds);
    /// Plays `loops` times (-1: forever; 0 is 1) in the given way.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value given at creation becomes a change from the start value. Restart loops go back
    /// to that same start.
    TweenHandle& SetRelative(bool relative = true);
    /// Whether the tween is killed when it completes (the library default, true, until set). A tween
    /// kept alive stays complete, not playing, until restarted or killed.
    TweenHandle& SetAutoKill(bool autoKill);
    /// The object Kill(target) finds the tween by; the tween ends quietly once it is destroyed.
    /// Transform tweens have their transform as the target already.
    TweenHandle& SetTarget(const Object* target);
    /// Fires once, when the tween starts after its delay.
    TweenHandle& OnStart(std::function<void()> callback);
    /// Fires after every step that changed the values.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Fires when the tween reaches its end (each time, for a tween kept alive and restarted).
    TweenHandle& OnComplete(std::function<void()> callback);

    // --- Control -------------------------------------------------------------------------------------------
    void Pause();
    void Play();
    /// Back to the start values, from time 0 (before the delay when `includeDelay`), playing again.
    void Restart(bool includeDelay = true);
    /// Jumps to the end (see above); with `withCallbacks` false nothing fires but the values still end.
    void Complete(bool withCallbacks = true);
    /// Stops the tween for good. With `complete` it completes first (see above); without, its values
    /// stay where they are and nothing more fires, for it or for the steps of a sequence.
    void Kill(bool complete = false);

    // --- Queries -------------------------------------------------------------------------------------------
    /// The handle names a tween (which may have ended since).
    bool IsValid() const { return _core != nullptr; }
    /// Not killed yet (a completed tween kept alive is still active).
    bool IsActive() const;
    /// Active, not paused, not complete.
    bool IsPlaying() const;
    /// Reached its end (and not restarted since).
    bool IsComplete() const;
    /// Seconds played, the delay included.
    float Elapsed() const;
    /// Seconds of one loop.
    float Duration() const;
    /// Loops finished so far.
    int CompletedLoops() const;

    /// Forgets the tween (the tween itself plays on).
    void Reset() { _core.reset(); }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a._core == b._core; }

    /// The tween itself, for the library.
    const std::shared_ptr<TweenCore>& core() const { return _core; }

protected:
    /// The tween for a change of timing or play state; null (and logs) when its sequence owns it.
    TweenCore* Controllable(const char* what) const;
    /// The tween for any other change; null once it has ended.
    TweenCore* Live() const;

    std::shared_ptr<TweenCore> _core;
};

} // namespace ostrel
