#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

/// Plays an AnimatorController on its object: one state at a time (layer 0), its time advanced in the
/// frame's animation phase by the scaled frame time × `speed`, its events calling handlers by name on
/// the object's components (see AnimationEvents).
///
/// Timeline rule: one advance covers the normalised span [from, to) of the state's running time, and
/// an event at time t fires in pass k when k + t lies in that span. So every event fires once per
/// pass, in time order, also when one long step spans several passes; an event at 0 fires on the
/// first advance after the state starts at offset 0 (and at every later pass start); an event before
/// the starting offset waits for the next pass. A non-looping state stops at 1 and fires its events at
/// 1 once, when it gets there. Handlers read normalizedTime() as the end of the advance.
///
/// A state entered before the animation phase (in Update or a routine) moves in that frame's phase;
/// one entered by an event handler moves from the next frame. A disabled animator, or one on an
/// inactive object, keeps its state and time and fires nothing (it still takes Play and CrossFade);
/// enabled again it continues where it stopped. A handler that changes state, disables the animator,
/// or deactivates or destroys the object ends the rest of that advance.
class Animator : public Component {
public:
    Ref<AnimatorController> controller; ///< the states to play; a new controller starts in its default state
    float speed = 1;                    ///< multiplies the time step; negative counts as 0

    /// Editor fields "controller" and "speed".
    void Fields(FieldVisitor& v) override;
    /// Joins the AnimationSystem; the first time, the controller's default state starts at 0.
    void OnEnable() override;
    /// Leaves the AnimationSystem; state and time are kept.
    void OnDisable() override;

    /// Cuts to `stateName` at `normalizedTime` (clamped to 0..1), ending any transition. Only layer 0
    /// exists; an unknown state or layer is one log line and no change.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    /// Cuts to `stateName` at `normalizedTimeOffset` (clamped to 0..1) and records a blend from the
    /// state that was playing, lasting `normalizedTransitionDuration` × the new state's length. The new
    /// state's timeline (and its events) runs from the cut; the old one fires nothing more. Naming the
    /// state already playing restarts it. Unknown state or layer: one log line and no change.
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = 0,
                   float normalizedTimeOffset = 0);

    /// True if the controller has a state of that name.
    bool HasState(std::string_view stateName) const;
    /// The playing state's name, or empty when nothing plays (no controller).
    const std::string& currentStateName() const;
    /// StringToHash of the playing state's name, 0 when nothing plays.
    uint32_t currentStateHash() const { return _stateHash; }
    /// Passes completed plus the fraction of the current one (a non-looping state stops at 1).
    double normalizedTime() const { return _time; }
    /// The playing state and the point to draw.
    AnimatorStateInfo GetCurrentStateInfo() const;
    /// The state being blended away from while in transition; an empty info otherwise.
    AnimatorStateInfo GetPreviousStateInfo() const;
    /// True while a cross-fade's blend is under way.
    bool IsInTransition() const { return _previous >= 0; }
    /// The playing state's blend weight: from 0 at a cross-fade to 1 when it is over (the previous
    /// state has 1 minus this).
    float blendWeight() const;

    /// A stable 32-bit hash of a state name (FNV-1a), the same on every platform and run.
    static uint32_t StringToHash(std::string_view name);

private:
    friend class AnimationSystem;

    /// Moves time on by `deltaTime` seconds × speed and fires the events crossed (AnimationSystem).
    void Advance(float deltaTime);
    /// Follows `controller`: starts its default state when nothing from it plays yet. False when
    /// there is nothing to play.
    bool EnsureState();
    /// Cuts to state `index` of `controller` at `offset`, blending from the old state for
    /// `blendSeconds` when that is positive and a state of the same controller was playing.
    void Enter(int index, double offset, float blendSeconds);
    /// The index of `stateName` for Play/CrossFade, or -1 after logging why not.
    int Resolve(const std::string& stateName, int layer, const char* call) const;
    void FireEvents(const AnimatorState& state, double from, double to);
    AnimatorStateInfo InfoOf(int index, double time) const;
    void ReportMissing(const std::string& handler);
    void Clear();

    Ref<AnimatorController> _playing; // the controller the state indices belong to
    int _state = -1;
    uint32_t _stateHash = 0;
    double _time = 0;
    int _previous = -1; // blend source while in transition
    double _previousTime = 0;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    uint64_t _serial = 0;         // bumped by every state change, so an advance notices a handler's change
    std::vector<int> _eventOrder; // the playing state's events by time
    std::vector<std::string> _missingReported;
};

} // namespace ostrel
