/*
 * Ages the list of fingers once per frame, then changes it event by event. BeginFrame has to run
 * before the frame's Apply calls: it removes the fingers whose lift has been shown and records
 * where the others stand, and Apply measures movement from there. _touches and _startPositions are
 * parallel arrays, so they must grow, shrink and shift together.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace ostrel {

namespace {
bool Gone(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
} // namespace

void TouchTracker::BeginFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < _touches.size(); ++i) {
        // Compacts in place: kept never passes i, so no unread finger is overwritten and landing
        // order survives.
        if (Gone(_touches[i].phase)) continue;
        _touches[kept] = _touches[i];
        _touches[kept].phase = TouchPhase::Stationary;
        _touches[kept].deltaPosition = {0, 0};
        _startPositions[kept] = _touches[i].position;
        ++kept;
    }
    _touches.resize(kept);
    _startPositions.resize(kept);
}

Touch* TouchTracker::Find(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool TouchTracker::AnyDown() const {
    return std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return !Gone(t.phase); });
}

TouchTracker::Outcome TouchTracker::Apply(const InputEvent& event, bool multiTouch) {
    const int id = event.fingerId;
    // Tested first, so an ignored finger stays ignored until its own lift, even if the first
    // finger has left by then.
    if (auto it = std::find(_ignored.begin(), _ignored.end(), id); it != _ignored.end()) {
        if (Gone(event.phase)) _ignored.erase(it);
        return Outcome::Ignored;
    }
    Touch* touch = Find(id);
    if (!touch) {
        if (event.phase != TouchPhase::Began) return Outcome::Rejected;
        if (!multiTouch && AnyDown()) {
            _ignored.push_back(id);
            return Outcome::Ignored;
        }
        // Must run before the push below, or the new finger would count as already down.
        if (!AnyDown()) _primary = id;
        _touches.push_back(Touch{id, event.position, {0, 0}, TouchPhase::Began});
        _startPositions.push_back(event.position);
        return Outcome::Applied;
    }

    // The finger already took a phase this frame that the event would hide: keep it for the next one.
    if (Gone(touch->phase)) return Outcome::Deferred;
    if (event.phase == TouchPhase::Began) return Outcome::Rejected; // the same finger cannot land twice
    if (touch->phase == TouchPhase::Began && Gone(event.phase)) return Outcome::Deferred;

    const size_t index = static_cast<size_t>(touch - _touches.data());
    if (event.phase != TouchPhase::Stationary) {
        touch->position = event.position;
        // Measured from the frame's start, so moves add up: from x 10, events at 12 and 15 leave a
        // delta of 5.
        touch->deltaPosition = event.position - _startPositions[index];
    }
    // A move in the landing frame updates the position but leaves Began visible.
    if (touch->phase != TouchPhase::Began && event.phase != TouchPhase::Stationary)
        touch->phase = event.phase;
    if (Gone(touch->phase) && _primary == id) _primary = -1;
    return Outcome::Applied;
}

} // namespace ostrel
