#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"

namespace ostrel {

class TweenCore;

/// The tween service: owns every running tween and sequence and advances them in the frame's Tweens
/// phase (after routines, navigation and animation, before LateUpdate) by Time::deltaTime() times the
/// library's own time scale. A tween made during a frame before that phase takes its first step in
/// it; one made during the phase (by a tween's callback) waits for the next frame. Tweens play on
/// whether their targets are active or not, and end quietly at the first step after their target is
/// destroyed.
class TweenEngine : public EngineService {
public:
    explicit TweenEngine(Engine& engine);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // --- Settings ------------------------------------------------------------------------------------------
    /// The library-wide time scale, on top of the engine's (1 by default; negative is taken as 0).
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
    /// The ease of every tween made without one (OutQuad by default).
    Ease defaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    /// Whether new tweens are killed when they complete (true by default).
    bool defaultAutoKill() const { return _defaultAutoKill; }
    void SetDefaultAutoKill(bool autoKill) { _defaultAutoKill = autoKill; }
    /// How many tweens and sequences to make room for up front; a reserve, not a limit.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _tweenCapacity; }
    int sequenceCapacity() const { return _sequenceCapacity; }

    // --- Tweens --------------------------------------------------------------------------------------------
    /// Takes a new tween or sequence, with the library defaults applied.
    void Add(const std::shared_ptr<TweenCore>& tween);
    /// Advances every playing tween by `seconds` (the Tweens phase passes Time::deltaTime() × timeScale());
    /// a step of no time does nothing.
    void Step(float seconds);
    /// Kills every tween and sequence whose target is `target` (tweens inside sequences belong to
    /// their sequence and are not looked at), in the order they were made; those made meanwhile by
    /// callbacks are left alone. With `complete` each one completes, callbacks fired, before it is
    /// killed, and before the next one is looked at. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    /// Completes (with or without callbacks) the tweens of `target`, as Kill does; auto-kill applies.
    int Complete(const Object* target, bool withCallbacks = true);
    /// Kills every tween, completing each first when asked.
    int KillAll(bool complete = false);
    /// True while a tween or sequence with this target is active.
    bool IsTweening(const Object* target) const;
    /// Tweens and sequences that are not killed (not counting those inside sequences).
    int ActiveCount() const;

private:
    template <class F> int ForEachOf(const Object* target, F&& f);
    void Compact();

    Engine& _engine;
    int _phaseHandler = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens; // in creation order
    int _stepping = 0;
    float _timeScale = 1;
    Ease _defaultEase = Ease::OutQuad;
    bool _defaultAutoKill = true;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
};

} // namespace ostrel
