/*
 * Runs coroutines across frames. Start runs a routine at once up to its first suspension; after
 * that the two resume passes test each stored wait and continue the routines whose wait is over. A
 * stop aimed at a routine that is inside a resume only sets stopRequested, and Resume finishes it
 * once control returns. Finishing destroys the coroutine but leaves its entry marked in _states,
 * and Compact erases the marked entries when no pass is looping.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

namespace ostrel {

namespace {
// Game time is a sum of frame steps; a wait of exactly n steps must not miss its frame to rounding.
constexpr double kTimeTolerance = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _states)
        if (!s->finished) Finish(*s);
}

RoutineHandle RoutineScheduler::Start(Object& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = _nextId++;
    state->owner = owner.GetHandle();
    state->root = routine.Release();
    state->leaf = state->root;
    state->root.promise().state = state.get();
    // The first segment may start more routines and make the vector grow; that moves the
    // unique_ptrs, not the states, so this reference stays good.
    RoutineState& s = *state;
    _states.push_back(std::move(state));
    RoutineHandle handle{s.id};
    Resume(s);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Cleared before the resume, so the wait found afterwards is the one set during this segment.
    s.wait = RoutineWait{};
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.root.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    // Set before the frame is destroyed: a destructor in it that stops this same routine then
    // finds it finished and does nothing.
    s.finished = true;
    s.wait = RoutineWait{};
    // Destroying the outermost frame destroys the nested routines it holds.
    if (s.root) s.root.destroy();
    s.root = {};
    s.leaf = {};
    _dirty = true;
}

void RoutineScheduler::Stop(RoutineHandle handle, const Object* owner) {
    if (!handle) return;
    for (auto& s : _states) {
        if (s->id != handle.id || s->finished) continue;
        if (owner && !(s->owner == owner->GetHandle())) return;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
        return;
    }
}

void RoutineScheduler::StopAll(Handle owner) {
    StopWhere([&](Handle h) { return h == owner; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& s : _states)
        if (s->id == handle.id) return !s->finished;
    return false;
}

void RoutineScheduler::ResumeTimed(double time, double realtime, long long frame) {
    // Only routines that exist now take part; ones started while resuming wait for the next frame.
    size_t count = _states.size();
    // Holds off Compact while indices are in use, also when a resumed routine calls StopAll. It is
    // a count, so a nested pass that ends does not release the outer one.
    ++_iterating;
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *_states[i];
        if (s.finished || s.running) continue;
        const RoutineWait& w = s.wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::None:
            ready = true;
            break;
        case RoutineWait::Kind::Seconds:
            // With until at 2.0, a summed time of 1.9999995 already counts as reached.
            ready = time >= w.until - kTimeTolerance;
            break;
        case RoutineWait::Kind::Realtime:
            ready = realtime >= w.until - kTimeTolerance;
            break;
        case RoutineWait::Kind::NextFrame:
            ready = frame > w.frame;
            break;
        case RoutineWait::Kind::EndOfFrame:
            ready = false;
            break;
        case RoutineWait::Kind::Until:
            ready = frame > w.frame && w.condition && w.condition();
            // The frame test comes first, so the condition is not called in the frame stored with
            // the wait. A missing condition never ends an Until wait, but ends a While wait.
            break;
        case RoutineWait::Kind::While:
            ready = frame > w.frame && !(w.condition && w.condition());
            break;
        }
        if (ready) Resume(s);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t count = _states.size();
    ++_iterating;
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *_states[i];
        if (!s.finished && !s.running && s.wait.kind == RoutineWait::Kind::EndOfFrame) Resume(s);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_dirty || _iterating > 0) return;
    _dirty = false;
    std::erase_if(_states, [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->running; });
}

} // namespace ostrel
