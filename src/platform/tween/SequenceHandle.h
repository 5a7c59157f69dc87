#pragma once
#include <functional>
#include <memory>

#include "platform/tween/TweenHandle.h"

namespace ostrel {

class SequenceTween;

/// A handle to a sequence (see SequenceTween for how its timeline plays). Tweens placed in it are
/// taken over by it: they must be fresh (not yet played) and are played, looped, completed and killed
/// with the sequence. Build a sequence in one go: once it has started playing it cannot be changed.
/// A sequence has no target unless given one, so it outlives whatever objects its callbacks touch;
/// those callbacks should reach objects through Ref.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceTween> sequence);

    // --- Building ------------------------------------------------------------------------------------------
    /// Places a tween at the current end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    /// Places a tween at the start time of the last tween appended, joined or inserted.
    SequenceHandle& Join(const TweenHandle& tween);
    /// Places a tween at `at` seconds.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    /// Lengthens the timeline by `seconds` of nothing.
    SequenceHandle& AppendInterval(float seconds);
    /// A callback at the current end of the timeline.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    /// A callback at `at` seconds (lengthening the timeline to `at` if needed).
    SequenceHandle& InsertCallback(float at, std::function<void()> callback);

    // --- Options, chainable as a sequence ------------------------------------------------------------------
    SequenceHandle& SetDelay(float seconds) { return TweenHandle::SetDelay(seconds), *this; }
    SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return TweenHandle::SetLoops(loops, type), *this;
    }
    SequenceHandle& SetAutoKill(bool autoKill) { return TweenHandle::SetAutoKill(autoKill), *this; }
    SequenceHandle& SetTarget(const Object* target) { return TweenHandle::SetTarget(target), *this; }
    SequenceHandle& OnStart(std::function<void()> f) { return TweenHandle::OnStart(std::move(f)), *this; }
    SequenceHandle& OnUpdate(std::function<void()> f) { return TweenHandle::OnUpdate(std::move(f)), *this; }
    SequenceHandle& OnComplete(std::function<void()> f) {
        return TweenHandle::OnComplete(std::move(f)), *this;
    }
    /// A sequence's timeline is not eased, and its steps hold their own end values.
    SequenceHandle& SetEase(Ease) = delete;
    SequenceHandle& SetEase(const AnimationCurve&) = delete;
    SequenceHandle& SetRelative(bool) = delete;

private:
    SequenceTween* Editable() const;
};

} // namespace ostrel
