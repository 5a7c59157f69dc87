#pragma once
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace ostrel {

/// A timeline of tweens and callbacks placed at times. Its loop lasts until the last step ends (or
/// the last interval or callback). Steps run in order of their time (ties in the order they were
/// added): when one frame passes several, each placed tween is brought to the new time, with its own
/// callbacks, before later steps run. A callback at time t fires when the timeline passes t; one at 0
/// fires whenever a loop begins. Restart (and Incremental) loops put every step back to its start
/// values, last step first, before the next loop; Yoyo loops play the timeline backwards and fire the
/// callbacks they pass on the way back too. A sequence cannot be changed once it has started playing,
/// nor once it is itself inside another sequence.
class SequenceTween final : public TweenCore {
public:
    /// Each returns false (and logs) when the step cannot be placed.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(_length, tween); }
    /// At the time of the last tween placed (appended, joined or inserted).
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(_lastTweenAt, tween); }
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, Callback callback);
    bool AppendCallback(Callback callback) { return InsertCallback(_length, std::move(callback)); }

    double LoopDuration() const override { return _length; }
    void Release() override;

protected:
    void Startup() override;
    void ApplyLoop(int loop, double local, bool callbacks) override;
    void Rewind() override;
    void OnKill() override;

private:
    struct Step {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::shared_ptr<const Callback> callback;
    };

    bool Editable(const char* what) const;
    void Place(Step step);
    bool Backwards(int loop) const { return loopType() == LoopType::Yoyo && (loop & 1); }
    /// Runs the steps between two times of the timeline; false when a callback interrupted it.
    bool Move(double from, double to, bool callbacks);
    void RewindSteps();

    std::vector<Step> _steps; // sorted by time, stable
    double _length = 0;
    double _lastTweenAt = 0;
    double _timeline = -1; // where the current loop is; -1 before it begins, so callbacks at 0 fire
    /// The last step passed at `_timeline` (steps share a time in their order), or every one of them.
    static constexpr size_t kAllSteps = static_cast<size_t>(-1);
    size_t _timelineStep = kAllSteps;
    int _loop = 0;
};

} // namespace ostrel
