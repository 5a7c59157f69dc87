/*
 * Runs one controller state at a time: a state is entered by name or by default, its normalised
 * time grows with each step, and the events inside the step's span are dispatched to the object's
 * components. Every entry route ends in Enter, which rebuilds the event order and bumps the serial
 * number. FireEvents compares that serial after each handler to see whether the state it is
 * walking is still current. State indices refer to _playing, which can lag behind controller until
 * EnsureState or Enter brings them together.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ostrel {

namespace {

// A step longer than this many passes of a state is a content fault (a state far too short); only
// the last passes fire, so one bad state cannot stall a frame.
constexpr long long kMaxPassesPerAdvance = 1000;

double Clamp01(double t) {
    return t > 0 ? (t < 1 ? t : 1) : 0;
} // NaN reads as 0

// The state's normalised time after `seconds` more of it.
double Forward(const AnimatorState& s, double time, double seconds) {
    // A length of zero, below zero or NaN leaves the time where it is. Otherwise 0.5 seconds of a
    // 2 second state add 0.25.
    if (!(s.length > 0)) return time;
    double next = time + seconds / s.length;
    return s.loop ? next : std::min(next, 1.0);
}

} // namespace

void Animator::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
}

void Animator::OnEnable() {
    EnsureState();
    Engine::Current().GetService<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    // FindService may yield null, and then there is no list to leave.
    if (auto* system = Engine::Current().FindService<AnimationSystem>()) system->Remove(this);
}

// --- Changing state ----------------------------------------------------------------------------------

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    int index = Resolve(stateName, layer, "Play");
    if (index < 0) return;
    Enter(index, Clamp01(normalizedTime), 0);
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int index = Resolve(stateName, layer, "CrossFade");
    if (index < 0) return;
    float length = controller->states[index].length;
    // The duration is a fraction of the new state's length: 0.25 of a 2 second state blends for
    // 0.5 seconds. Zero makes Enter cut without a blend.
    float blend = normalizedTransitionDuration > 0 && length > 0 ? normalizedTransitionDuration * length : 0;
    Enter(index, Clamp01(normalizedTimeOffset), blend);
}

int Animator::Resolve(const std::string& stateName, int layer, const char* call) const {
    const AnimatorController* c = controller.Get();
    int index = -1;
    if (layer != 0)
        Log::Error("Animator on " + GetName() + ": " + call + " on layer " + std::to_string(layer) +
                   "; only layer 0 exists");
    else if (!c)
        Log::Error("Animator on " + GetName() + ": " + call + " \"" + stateName + "\" without a controller");
    else if ((index = c->IndexOf(stateName)) < 0)
        Log::Error("Animator on " + GetName() + ": " + call + ": no state \"" + stateName +
                   "\" in controller " + c->GetName());
    return index;
}

void Animator::Enter(int index, double offset, float blendSeconds) {
    // Compared before _playing is overwritten below, because the old index can serve as a blend
    // source only within the same controller's list.
    bool sameController = _playing.Get() == controller.Get();
    if (blendSeconds > 0 && sameController && _state >= 0) {
        _previous = _state;
        _previousTime = _time;
        _blendElapsed = 0;
        _blendDuration = blendSeconds;
    } else {
        _previous = -1;
    }
    _playing = controller;
    const AnimatorState& s = controller->states[index];
    _state = index;
    _stateHash = StringToHash(s.name);
    _time = offset;
    ++_serial;
    if (!(s.length > 0))
        Log::Error("Animator on " + GetName() + ": state \"" + s.name + "\" has no length; it stays still");

    _eventOrder.resize(s.events.size());
    std::iota(_eventOrder.begin(), _eventOrder.end(), 0);
    // Stable, so events at the same clamped time keep their order in the state's list; times -0.5
    // and 0 count as equal.
    std::stable_sort(_eventOrder.begin(), _eventOrder.end(),
                     [&](int a, int b) { return Clamp01(s.events[a].time) < Clamp01(s.events[b].time); });
}

void Animator::Clear() {
    _playing.Reset();
    _state = -1;
    _stateHash = 0;
    _time = 0;
    _previous = -1;
    _eventOrder.clear();
}

bool Animator::EnsureState() {
    AnimatorController* c = controller.Get();
    if (!c) {
        if (_state >= 0) Clear();
        return false;
    }
    // The range check catches a state list that has shrunk under the index; the default state is
    // then entered anew.
    if (_playing.Get() == c && _state >= 0 && _state < static_cast<int>(c->states.size())) return true;
    if (_playing.Get() == c && _state < 0) return false; // this controller has nothing to start; said once
    Clear();
    // Remembered even when no default state is found, which keeps the error below from being
    // logged again on every frame.
    _playing = c;
    int index = c->DefaultIndex();
    if (index < 0) {
        Log::Error(
            "Animator on " + GetName() + ": controller " + c->GetName() +
            (c->states.empty() ? " has no states" : " has no default state \"" + c->defaultState + "\""));
        return false;
    }
    Enter(index, 0, 0);
    return true;
}

// --- Time and events -----------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!EnsureState()) return;
    double step = static_cast<double>(deltaTime) * std::max(speed, 0.0f);
    if (!(step > 0)) return;
    const AnimatorController& c = *_playing.Get();

    if (_previous >= 0) {
        _blendElapsed += static_cast<float>(step);
        if (_blendElapsed >= _blendDuration || _previous >= static_cast<int>(c.states.size()))
            _previous = -1;
        else
            _previousTime = Forward(c.states[_previous], _previousTime, step);
    }

    const AnimatorState& s = c.states[_state];
    double from = _time;
    double to = Forward(s, from, step);
    // A non-looping state already at 1 stops here, so its end events cannot fire again.
    if (to <= from) return;
    // Stored before the events fire: a handler calling Play sets its own _time, which a later
    // store would overwrite.
    _time = to;
    FireEvents(s, from, to);
}

void Animator::FireEvents(const AnimatorState& s, double from, double to) {
    if (_eventOrder.empty()) return;
    const uint64_t serial = _serial;
    // The span excludes its end, so a non-looping state stopping at exactly 1 would miss its
    // events at 1; this flag lets them through on the one advance that gets there.
    const bool endReached = !s.loop && from < 1.0 && to >= 1.0;
    // Starts one pass early because an event at 1 in pass k falls at k + 1. Going from 2.0 to 2.1,
    // the event at 1 of pass 1 sits at 2.0 and fires, ahead of pass 2's event at 0.
    long long first = s.loop ? std::max(0LL, static_cast<long long>(std::floor(from)) - 1) : 0;
    long long last = s.loop ? static_cast<long long>(std::floor(to)) : 0;
    if (last - first > kMaxPassesPerAdvance) {
        Log::Error("Animator on " + GetName() + ": state \"" + s.name +
                   "\" is too short for this step; only its last " + std::to_string(kMaxPassesPerAdvance) +
                   " passes fire");
        first = last - kMaxPassesPerAdvance;
    }
    for (long long pass = first; pass <= last; ++pass) {
        for (size_t n = 0; n < _eventOrder.size(); ++n) {
            const AnimationEvent& e = s.events[_eventOrder[n]];
            double t = Clamp01(e.time);
            double at = static_cast<double>(pass) + t;
            bool crossed = (at >= from && at < to) || (endReached && t >= 1.0);
            if (!crossed) continue;
            if (AnimationEvents::Dispatch(*gameObject(), e.handler) == 0) ReportMissing(e.handler);
            // The handler may have moved this animator on, switched it off or doomed its object.
            if (_serial != serial || !isActiveAndEnabled() || !AnimationEvents::Receiving(*gameObject()))
                return;
        }
    }
}

// Names stay listed across state and controller changes, so each missing handler is logged once
// per animator.
void Animator::ReportMissing(const std::string& handler) {
    if (std::find(_missingReported.begin(), _missingReported.end(), handler) != _missingReported.end())
        return;
    _missingReported.push_back(handler);
    Log::Error("Animator on " + GetName() + ": no component handles animation event \"" + handler + "\"");
}

// --- Reading -------------------------------------------------------------------------------------------

bool Animator::HasState(std::string_view stateName) const {
    const AnimatorController* c = controller.Get();
    return c && c->IndexOf(stateName) >= 0;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    const AnimatorController* c = _playing.Get();
    return c && _state >= 0 && _state < static_cast<int>(c->states.size()) ? c->states[_state].name : none;
}

AnimatorStateInfo Animator::InfoOf(int index, double time) const {
    AnimatorStateInfo info;
    const AnimatorController* c = _playing.Get();
    if (!c || index < 0 || index >= static_cast<int>(c->states.size())) return info;
    const AnimatorState& s = c->states[index];
    info.state = &s;
    info.nameHash = StringToHash(s.name);
    info.normalizedTime = time;
    // A loop at 2.25 gives 0.25; a non-looping state at 1 stays at 1, where taking the fraction
    // would jump back to its start.
    info.clipTime = static_cast<float>(s.loop ? time - std::floor(time) : Clamp01(time));
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return InfoOf(_state, _time);
}

AnimatorStateInfo Animator::GetPreviousStateInfo() const {
    return _previous >= 0 ? InfoOf(_previous, _previousTime) : AnimatorStateInfo{};
}

float Animator::blendWeight() const {
    // With 0.1 of 0.5 seconds elapsed the weight is 0.2; without a blend it is 1.
    return _previous >= 0 && _blendDuration > 0 ? std::min(_blendElapsed / _blendDuration, 1.0f) : 1.0f;
}

uint32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Read as unsigned so that bytes above 127 hash alike whether or not plain char is signed.
    for (unsigned char ch : name) {
        hash ^= ch;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace ostrel
