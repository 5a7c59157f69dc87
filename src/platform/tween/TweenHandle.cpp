/*
 * Forwards each handle call to the shared TweenCore. Live gives null for an empty handle or a
 * killed tween, so calls on those do nothing and chained setters still return the handle.
 * Controllable also refuses tweens inside a sequence, guarding the calls that change timing or
 * play state. Some state getters read _core directly and so still answer after a kill.
 */
#include "platform/tween/TweenHandle.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"

namespace ostrel {

TweenCore* TweenHandle::Live() const {
    return _core && !_core->killed() ? _core.get() : nullptr;
}

TweenCore* TweenHandle::Controllable(const char* what) const {
    TweenCore* core = Live();
    // Killed tweens are already filtered out by Live, so a late call on a finished nested tween
    // logs nothing.
    if (core && core->nested()) {
        Log::Error(std::string("Tween.") + what + ": the tween is played by its sequence");
        return nullptr;
    }
    return core;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenCore* c = Live()) c->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = Live()) c->SetEase(curve);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenCore* c = Controllable("SetDelay")) c->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Controllable("SetLoops")) c->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenCore* c = Live()) c->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live()) c->SetAutoKill(autoKill);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (TweenCore* c = Live()) c->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    // Has no effect once the tween has started, as the core fires OnStart only on the first start,
    // even after a Restart.
    if (TweenCore* c = Live()) c->SetOnStart(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Live()) c->SetOnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Live()) c->SetOnComplete(std::move(callback));
    return *this;
}

void TweenHandle::Pause() {
    if (TweenCore* c = Controllable("Pause")) c->SetPaused(true);
}

void TweenHandle::Play() {
    // Lifts the pause only; a completed tween needs Restart to run again.
    if (TweenCore* c = Controllable("Play")) c->SetPaused(false);
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenCore* c = Controllable("Restart")) c->Restart(includeDelay);
}

void TweenHandle::Complete(bool withCallbacks) {
    if (TweenCore* c = Controllable("Complete")) c->Complete(withCallbacks);
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = Live();
    if (!c) return;
    // A nested tween is killed where it stands, without completing or logging an error.
    if (complete && !c->nested()) c->Complete(true);
    c->Kill();
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenCore* c = Live();
    // Also true during the delay; for a nested tween it does not tell whether the sequence is
    // paused.
    return c && !c->paused() && !c->completed();
}

bool TweenHandle::IsComplete() const {
    // Not through Live: auto-kill ends a tween as it completes, and it would then never read as
    // complete.
    return _core && _core->completed();
}

float TweenHandle::Elapsed() const {
    // Counts the delay and all loops, unlike Duration: with a delay of 1 and three loops of 2 s,
    // this reaches about 7 while Duration gives 2.
    return _core ? static_cast<float>(_core->position()) : 0;
}

float TweenHandle::Duration() const {
    return _core ? static_cast<float>(_core->LoopDuration()) : 0;
}

int TweenHandle::CompletedLoops() const {
    return _core ? _core->completedLoops() : 0;
}

} // namespace ostrel
