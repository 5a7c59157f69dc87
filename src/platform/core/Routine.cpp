#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace ostrel {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its caller goes on in the same resume.
        if (p.state) p.state->leaf = Routine::Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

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
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    if (childPromise.state) childPromise.state->leaf = child;
    return child; // the nested routine's first segment runs at once
}

namespace detail {
void BeginWait(Routine::Handle h, RoutineWait wait) {
    RoutineState* state = h.promise().state;
    if (!state) return;
    state->leaf = h;
    state->wait = std::move(wait);
}
} // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) {
    RoutineWait w;
    if (seconds > 0) {
        w.kind = RoutineWait::Kind::Seconds;
        w.until = Time::timeAsDouble() + seconds;
    } else {
        w.kind = RoutineWait::Kind::NextFrame;
        w.frame = Time::frameCount();
    }
    detail::BeginWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Realtime;
    w.until = Time::realtimeSinceStartup() + seconds;
    detail::BeginWait(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount();
    detail::BeginWait(h, std::move(w));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    w.frame = Time::frameCount();
    detail::BeginWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.frame = Time::frameCount();
    w.condition = condition;
    detail::BeginWait(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.frame = Time::frameCount();
    w.condition = condition;
    detail::BeginWait(h, std::move(w));
}

} // namespace ostrel
