/*
 * Passes each building call on to the SequenceTween behind the handle and returns the handle, so
 * calls chain. When Editable yields null the call does nothing, and a step the sequence refuses
 * does not break the chain, since its false result is dropped.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/SequenceTween.h"

namespace ostrel {

SequenceHandle::SequenceHandle(std::shared_ptr<SequenceTween> sequence) : TweenHandle(std::move(sequence)) {}

// The cast gives null for a tween that is not a sequence. Whether the sequence has already started
// is checked by SequenceTween itself, not here.
SequenceTween* SequenceHandle::Editable() const {
    return dynamic_cast<SequenceTween*>(Live());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (SequenceTween* s = Editable()) s->Append(tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (SequenceTween* s = Editable()) s->Join(tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    if (SequenceTween* s = Editable()) s->Insert(at, tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (SequenceTween* s = Editable()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (SequenceTween* s = Editable()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    if (SequenceTween* s = Editable()) s->InsertCallback(at, std::move(callback));
    return *this;
}

} // namespace ostrel
