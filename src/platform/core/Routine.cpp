/*
 * Supplies the steps by which routines suspend, nest and finish. Each wait ends in BeginWait,
 * which records in the shared RoutineState the coroutine to resume and what it waits for. Awaiting
 * a nested routine hands that state to the child and makes it the leaf; when the child finishes,
 * its final awaiter makes the parent the leaf again and resumes it.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace ostrel {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held has no other owner here, so overwriting the handle without this
        // would leak it.
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its caller goes on in the same resume.
        if (p.state) p.state->leaf = Routine::Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // A top-level routine has no one to continue, so control returns to whoever resumed it, with
    // the frame left suspended at its end.
    return std::noop_coroutine();
}

// Once this returns, the coroutine goes on to its final suspend, so a parent waiting on it resumes
// as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    // Game code never throws; a routine that does is ended here rather than taking the frame down.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& childPromise = child.promise();
    // The child needs the state before it runs, because BeginWait records nothing for a routine
    // without one.
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    if (childPromise.state) childPromise.state->leaf = child;
    return child; // the nested routine's first segment runs at once
}

namespace detail {
void BeginWait(Routine::Handle h, RoutineWait::Kind kind, double until, std::function<bool()> condition) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->leaf = h;
    state->wait = RoutineWait{kind, until, Time::frameCount(), std::move(condition)};
}
} // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) {
    // A wait of no time resumes on the next frame.
    if (seconds > 0)
        detail::BeginWait(h, RoutineWait::Kind::Seconds, Time::timeAsDouble() + seconds);
    else
        detail::BeginWait(h, RoutineWait::Kind::NextFrame);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    // Zero or negative seconds get no special case here: the recorded time has then already been
    // reached.
    detail::BeginWait(h, RoutineWait::Kind::Realtime, Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) {
    detail::BeginWait(h, RoutineWait::Kind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    detail::BeginWait(h, RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    // The condition is copied into the state, so the recorded wait does not depend on this
    // awaiter.
    detail::BeginWait(h, RoutineWait::Kind::Until, 0, condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    detail::BeginWait(h, RoutineWait::Kind::While, 0, condition);
}

} // namespace ostrel
