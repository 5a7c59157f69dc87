#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace ostrel {

namespace {
// A loop so short that one frame spans many of them: replay the last ones only.
constexpr int kMaxLoopsPerStep = 64;
} // namespace

bool SequenceTween::Editable(const char* what) const {
    if (killed()) return false; // an ended sequence: harmless
    if (nested() || started() || position() > 0) {
        Log::Error(std::string("Sequence.") + what +
                   ": the sequence is already playing or inside another sequence");
        return false;
    }
    return true;
}

void SequenceTween::Place(Step step) {
    auto at = std::upper_bound(_steps.begin(), _steps.end(), step.at,
                               [](double t, const Step& s) { return t < s.at; });
    _steps.insert(at, std::move(step));
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable("Insert")) return false;
    if (!tween || tween.get() == this) {
        Log::Error("Sequence.Insert: no tween to place");
        return false;
    }
    if (tween->killed() || tween->nested() || tween->started() || tween->position() > 0) {
        Log::Error("Sequence.Insert: the tween has already played, ended or is in another sequence");
        return false;
    }
    if (tween->loops() < 0) {
        Log::Error("Sequence.Insert: a tween inside a sequence cannot loop forever; it plays once");
        tween->SetLoops(1, tween->loopType());
    }
    at = std::max(at, 0.0);
    tween->MarkNested();
    _lastTweenAt = at;
    _length = std::max(_length, at + tween->FullDuration());
    Place({at, tween, nullptr});
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (!Editable("AppendInterval")) return false;
    _length += std::max(seconds, 0.0);
    return true;
}

bool SequenceTween::InsertCallback(double at, Callback callback) {
    if (!Editable("InsertCallback")) return false;
    at = std::max(at, 0.0);
    _length = std::max(_length, at);
    Place({at, nullptr, Wrap(std::move(callback))});
    return true;
}

void SequenceTween::Release() {
    for (Step& s : _steps)
        if (s.tween) s.tween->Release();
    _steps.clear();
    TweenCore::Release();
}

void SequenceTween::Startup() {
    _timeline = -1;
    _timelineStep = kAllSteps;
    _loop = 0;
}

void SequenceTween::OnKill() {
    for (Step& s : _steps)
        if (s.tween) s.tween->Kill();
}

void SequenceTween::RewindSteps() {
    for (size_t i = _steps.size(); i-- > 0;)
        if (_steps[i].tween) _steps[i].tween->RewindToStart();
}

void SequenceTween::Rewind() {
    RewindSteps();
    _timeline = -1;
    _timelineStep = kAllSteps;
    _loop = 0;
}

void SequenceTween::ApplyLoop(int loop, double local, bool callbacks) {
    if (loop < _loop) { // an enclosing sequence went back: replay this loop from its start
        RewindSteps();
        _timeline = -1;
        _timelineStep = kAllSteps;
        _loop = loop;
    }
    if (loop - _loop > kMaxLoopsPerStep) {
        RewindSteps();
        _timeline = Backwards(loop - 1) ? _length : -1;
        _timelineStep = kAllSteps;
        _loop = loop - 1;
    }
    while (_loop < loop) {
        if (!Move(_timeline, Backwards(_loop) ? 0 : _length, callbacks)) return;
        ++_loop;
        if (loopType() == LoopType::Yoyo) continue; // turns round where it stands
        RewindSteps();
        _timeline = -1;
        _timelineStep = kAllSteps;
    }
    Move(_timeline, Backwards(loop) ? _length - local : local, callbacks);
}

bool SequenceTween::Move(double from, double to, bool callbacks) {
    // The timeline is moved onto each step before the step runs, so that a callback which completes,
    // kills or restarts this sequence (stepping it again from inside) finds itself and every step
    // before it already passed, and fires none of them a second time.
    const uint32_t begun = epoch();
    const size_t fromStep = _timelineStep;
    // A step at the time the timeline stands on is still ahead only if it comes after the last step
    // passed there (ahead going forwards, behind going backwards).
    auto aheadAtFrom = [&](size_t i, bool forwards) {
        return fromStep != kAllSteps && (forwards ? i > fromStep : i < fromStep);
    };
    if (to >= from) {
        for (size_t i = 0; i < _steps.size(); ++i) {
            Step& s = _steps[i];
            const bool reached = s.at <= to && (s.at > from || (s.at == from && aheadAtFrom(i, true)));
            if (reached) {
                _timeline = s.at;
                _timelineStep = i;
            }
            if (s.callback) {
                if (callbacks && reached) Fire(s.callback);
            } else if (to >= s.at && !s.tween->killed()) {
                double span = s.tween->FullDuration();
                double local = std::min(to - s.at, span);
                if (!(s.tween->completed() && local >= span)) s.tween->Goto(local, callbacks);
            }
            if (Interrupted(begun)) return false;
        }
    } else {
        for (size_t i = _steps.size(); i-- > 0;) {
            Step& s = _steps[i];
            const bool reached = to <= s.at && (s.at < from || (s.at == from && aheadAtFrom(i, false)));
            if (reached) {
                _timeline = s.at;
                _timelineStep = i;
            }
            if (s.callback) {
                if (callbacks && reached) Fire(s.callback);
            } else if (from > s.at && s.tween->started() && !s.tween->killed()) {
                s.tween->Goto(std::max(to - s.at, 0.0), callbacks);
            }
            if (Interrupted(begun)) return false;
        }
    }
    _timeline = to;
    _timelineStep = kAllSteps;
    return true;
}

} // namespace ostrel
