/*
 * Holds the tweens and advances them from a handler registered for the Tweens phase. A killed
 * tween stays in _tweens until Compact drops it, and the calls by target work on a copied list, so
 * callbacks may add or kill tweens meanwhile. Tweens taken into a sequence are passed over here
 * and leave the list in the same sweep.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/tween/TweenCore.h"

namespace ostrel {

TweenEngine::TweenEngine(Engine& engine) : _engine(engine) {
    _phaseHandler =
        engine.AddPhaseHandler(FramePhase::Tweens, [this] { Step(Time::deltaTime() * _timeScale); });
}

TweenEngine::~TweenEngine() {
    // The handler captures this, so it must be gone before the engine's members are.
    _engine.RemovePhaseHandler(_phaseHandler);
    // Callbacks may hold handles to their own tweens; releasing breaks those cycles.
    for (auto& t : _tweens) {
        t->Kill();
        t->Release();
    }
}

void TweenEngine::SetCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(tweens, 0);
    _sequenceCapacity = std::max(sequences, 0);
    _tweens.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
}

void TweenEngine::Add(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return;
    // Overwrites an earlier setting, so a tween's own auto-kill choice has to be made after Add.
    tween->SetAutoKill(_defaultAutoKill);
    _tweens.push_back(tween);
}

void TweenEngine::Step(float seconds) {
    // With time standing still the tweens stand still too: no value is rewritten, no callback fires.
    if (seconds <= 0) return Compact();
    // Tweens added by callbacks during the pass go after `count` and take their first step next frame.
    const size_t count = _tweens.size();
    ++_stepping;
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = _tweens[i]; // kept alive through its callbacks
        // A completed tween with auto-kill off stays listed but idle until Restart clears its
        // completed flag.
        if (t->killed() || t->nested() || t->paused() || t->completed()) continue;
        t->Advance(seconds);
    }
    --_stepping;
    // When a callback calls Step with time to advance, the inner pass finds 1 here and skips the
    // sweep, which would shift entries under the outer loop's index.
    if (_stepping == 0) Compact();
}

void TweenEngine::Compact() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) {
        // A nested tween is only dropped from this list; its sequence still holds it and needs its
        // callbacks and drivers.
        if (t->killed() && !t->nested()) t->Release();
        return t->killed() || t->nested();
    });
}

template <class F> int TweenEngine::ForEachOf(const Object* target, F&& f) {
    if (!target) return 0;
    // Matches are gathered before f runs, because a callback may append to _tweens and invalidate
    // its iterators. If the first of three matches kills the third, the result is 2.
    std::vector<std::shared_ptr<TweenCore>> found;
    for (const auto& t : _tweens)
        if (!t->killed() && !t->nested() && t->IsTarget(target)) found.push_back(t);
    int n = 0;
    for (const auto& t : found) {
        if (t->killed()) continue; // an earlier one's callback killed it
        f(*t);
        ++n;
    }
    return n;
}

int TweenEngine::Kill(const Object* target, bool complete) {
    return ForEachOf(target, [complete](TweenCore& t) {
        if (complete) t.Complete(true);
        // Does nothing if auto-kill has already ended the tween on completion; with auto-kill off,
        // this is what ends it.
        t.Kill();
    });
}

int TweenEngine::Complete(const Object* target, bool withCallbacks) {
    return ForEachOf(target, [withCallbacks](TweenCore& t) { t.Complete(withCallbacks); });
}

int TweenEngine::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> all = _tweens;
    int n = 0;
    for (const auto& t : all) {
        if (t->killed() || t->nested()) continue;
        if (complete) t->Complete(true);
        t->Kill();
        ++n;
    }
    return n;
}

bool TweenEngine::IsTweening(const Object* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const std::shared_ptr<TweenCore>& t) {
        return !t->killed() && !t->nested() && t->IsTarget(target);
    });
}

int TweenEngine::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return !t->killed() && !t->nested(); }));
}

} // namespace ostrel
