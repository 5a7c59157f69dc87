/*
 * Turns the calls that animate something into tweens registered with the current TweenEngine, and
 * gives back handles to them. Calls on a transform check it for null, pick an accessor or a driver
 * and end in Make, which builds the PropertyTween; calls on plain functions check those functions
 * instead. Sequences bypass Make and are added directly. A refused call logs its name and returns
 * an empty handle, with nothing registered. No value moves here: that happens later, when the
 * tween is stepped.
 */
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/PunchDriver.h"
#include "platform/tween/RotationDriver.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/ShakeDriver.h"
#include "platform/tween/TweenAccessors.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/ValueDriver.h"

namespace ostrel {

namespace ta = tween_access;

namespace {

// Takes over the driver and fixes the ease at creation, so a later change of the engine's default
// does not reach this tween. The target is set before the engine receives the tween; it is null
// for tweens that belong to no object.
TweenHandle Make(std::unique_ptr<TweenDriver> driver, float duration, const Object* target) {
    TweenEngine& engine = Tween::Service();
    auto tween = std::make_shared<PropertyTween>(std::move(driver), duration, engine.defaultEase());
    tween->SetTarget(target);
    engine.Add(tween);
    return TweenHandle(tween);
}

// T is named by the caller and Access is deduced, so each pair gets its own ValueDriver type. The
// driver's Capture is called from PropertyTween::Startup, not here, so a tween that waits first
// works from the value it finds when it starts.
template <class T, class Access>
TweenHandle MakeValue(Access access, const T& to, float duration, const Object* target) {
    return Make(std::make_unique<ValueDriver<T, Access>>(std::move(access), to), duration, target);
}

// Must run before a driver is built for the transform; on false the caller returns an empty
// handle. `what` serves only to name the failing call in the log.
bool Present(const Transform* transform, const char* what) {
    if (transform) return true;
    Log::Error(std::string("Tween.") + what + ": no transform");
    return false;
}

// The transform goes in as the tween's target, which lets PropertyTween end the tween once that
// target is lost.
template <class Access>
TweenHandle TransformFloat(Transform* t, Access access, float to, float duration, const char* what) {
    if (!Present(t, what)) return {};
    return MakeValue<float>(access, to, duration, t);
}

template <class Access>
TweenHandle TransformVector(Transform* t, Access access, const glm::vec3& to, float duration,
                            const char* what) {
    if (!Present(t, what)) return {};
    return MakeValue<glm::vec3>(access, to, duration, t);
}

using Channel = VibrationDriver::Channel;

// The driver never sees the duration, only progress, so `vibrato` counts half-waves over the whole
// tween: 10 over 2 seconds is 5 per second.
TweenHandle Punch(Transform* t, Channel channel, const glm::vec3& punch, float duration, int vibrato,
                  float elasticity, const char* what) {
    if (!Present(t, what)) return {};
    return Make(std::make_unique<PunchDriver>(channel, punch, vibrato, elasticity), duration, t);
}

// The duration is needed twice: the driver derives its number of points from it, and the tween
// runs for that long. Both must get the same value, or the density of points per second would be
// off.
TweenHandle Shake(Transform* t, Channel channel, float duration, const glm::vec3& strength, int vibrato,
                  float randomness, bool fadeOut, const char* what) {
    if (!Present(t, what)) return {};
    return Make(std::make_unique<ShakeDriver>(channel, duration, strength, vibrato, randomness, fadeOut),
                duration, t);
}

} // namespace

// Looked up afresh on each call, so tweens go to whichever Engine is current at that moment; one
// must exist before the functions here are used.
TweenEngine& Tween::Service() {
    return Engine::Current().GetService<TweenEngine>();
}

// --- Moves -------------------------------------------------------------------------------------------------

TweenHandle Tween::Move(Transform* t, const glm::vec3& to, float d) {
    return TransformVector(t, ta::Position{}, to, d, "Move");
}
// The accessor's index selects the axis: 0 is x, and the Y and Z variants pass 1 and 2.
TweenHandle Tween::MoveX(Transform* t, float to, float d) {
    return TransformFloat(t, ta::PositionAxis{0}, to, d, "MoveX");
}
TweenHandle Tween::MoveY(Transform* t, float to, float d) {
    return TransformFloat(t, ta::PositionAxis{1}, to, d, "MoveY");
}
TweenHandle Tween::MoveZ(Transform* t, float to, float d) {
    return TransformFloat(t, ta::PositionAxis{2}, to, d, "MoveZ");
}

TweenHandle Tween::LocalMove(Transform* t, const glm::vec3& to, float d) {
    return TransformVector(t, ta::LocalPosition{}, to, d, "LocalMove");
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalPositionAxis{0}, to, d, "LocalMoveX");
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalPositionAxis{1}, to, d, "LocalMoveY");
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalPositionAxis{2}, to, d, "LocalMoveZ");
}

// --- Scales ------------------------------------------------------------------------------------------------

TweenHandle Tween::Scale(Transform* t, float to, float d) {
    // One number is spread over all three axes: a `to` of 2 aims at (2, 2, 2).
    return TransformVector(t, ta::LocalScale{}, glm::vec3(to), d, "Scale");
}
TweenHandle Tween::Scale(Transform* t, const glm::vec3& to, float d) {
    return TransformVector(t, ta::LocalScale{}, to, d, "Scale");
}
TweenHandle Tween::ScaleX(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalScaleAxis{0}, to, d, "ScaleX");
}
TweenHandle Tween::ScaleY(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalScaleAxis{1}, to, d, "ScaleY");
}
TweenHandle Tween::ScaleZ(Transform* t, float to, float d) {
    return TransformFloat(t, ta::LocalScaleAxis{2}, to, d, "ScaleZ");
}

// --- Rotations ---------------------------------------------------------------------------------------------

TweenHandle Tween::LocalRotate(Transform* t, const glm::vec3& to, float d, RotateMode mode) {
    // Euler mode tweens the three angles as a plain vector, so -360 about z is a full turn. As a
    // quaternion that end would equal no turn at all, and RotationDriver would stand still. The
    // null check for this branch is made inside TransformVector.
    if (mode == RotateMode::Euler) return TransformVector(t, ta::LocalEuler{}, to, d, "LocalRotate");
    if (!Present(t, "LocalRotate")) return {};
    return Make(std::make_unique<RotationDriver>(to), d, t);
}

// --- Punches and shakes ------------------------------------------------------------------------------------

TweenHandle Tween::PunchPosition(Transform* t, const glm::vec3& punch, float d, int vibrato,
                                 float elasticity) {
    // There is no end value to aim for: PunchDriver's offset is back at zero when progress reaches
    // 1. The scale and rotation variants differ only in the channel.
    return Punch(t, Channel::LocalPosition, punch, d, vibrato, elasticity, "PunchPosition");
}
TweenHandle Tween::PunchScale(Transform* t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalScale, punch, d, vibrato, elasticity, "PunchScale");
}
TweenHandle Tween::PunchRotation(Transform* t, const glm::vec3& punch, float d, int vibrato,
                                 float elasticity) {
    return Punch(t, Channel::LocalRotation, punch, d, vibrato, elasticity, "PunchRotation");
}
// The duration comes before the strength here, while the punches take their vector first.
TweenHandle Tween::ShakePosition(Transform* t, float d, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Shake(t, Channel::LocalPosition, d, strength, vibrato, randomness, fadeOut, "ShakePosition");
}
TweenHandle Tween::ShakeRotation(Transform* t, float d, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Shake(t, Channel::LocalRotation, d, strength, vibrato, randomness, fadeOut, "ShakeRotation");
}
TweenHandle Tween::ShakeScale(Transform* t, float d, const glm::vec3& strength, int vibrato, float randomness,
                              bool fadeOut) {
    return Shake(t, Channel::LocalScale, d, strength, vibrato, randomness, fadeOut, "ShakeScale");
}

// --- Any value ---------------------------------------------------------------------------------------------

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    // Calling an empty std::function throws, and that would surface only once the tween plays;
    // checking now reports it at the call that caused it.
    if (!getter || !setter) {
        Log::Error("Tween.To: no getter or setter");
        return {};
    }
    // With no target, the tween is not tied to the life of any object. Whatever the two functions
    // refer to must stay valid while it runs, unless the caller sets a target on the handle.
    return MakeValue<float>(ta::Functions<float>{std::move(getter), std::move(setter)}, to, d, nullptr);
}

TweenHandle Tween::ToVector(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                            const glm::vec3& to, float d) {
    if (!getter || !setter) {
        Log::Error("Tween.ToVector: no getter or setter");
        return {};
    }
    return MakeValue<glm::vec3>(ta::Functions<glm::vec3>{std::move(getter), std::move(setter)}, to, d,
                                nullptr);
}

TweenHandle Tween::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                           float d) {
    if (!getter || !setter) {
        Log::Error("Tween.ToColor: no getter or setter");
        return {};
    }
    // The colour travels as four floats sharing one factor, so alpha moves to `to.a` along with
    // the rest. Use ToAlpha to leave red, green and blue alone.
    return MakeValue<glm::vec4>(ta::ColorFunctions{std::move(getter), std::move(setter)},
                                glm::vec4(to.r, to.g, to.b, to.a), d, nullptr);
}

TweenHandle Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                           float d) {
    if (!getter || !setter) {
        Log::Error("Tween.ToAlpha: no getter or setter");
        return {};
    }
    auto get = [getter] { return getter().a; };
    // The colour is read again before each write, so changes made elsewhere to red, green or blue
    // during the fade survive. This relies on the getter returning the current colour: a fixed one
    // would overwrite them each time. Both lambdas therefore hold their own copy of the getter.
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return MakeValue<float>(ta::Functions<float>{get, set}, to, d, nullptr);
}

// --- Sequences ---------------------------------------------------------------------------------------------

SequenceHandle Tween::Sequence() {
    auto sequence = std::make_shared<SequenceTween>();
    // The sequence is registered while still empty, so the caller has to add its steps before it
    // starts playing; after that SequenceTween refuses them.
    Service().Add(sequence);
    return SequenceHandle(sequence);
}

TweenHandle Tween::DelayedCall(float delay, std::function<void()> call) {
    // The callback stretches the empty timeline to its own time: a delay of 2.5 makes a sequence
    // 2.5 seconds long that fires at its end. A negative delay counts as 0. The result is a plain
    // TweenHandle, so no further steps can be chained onto it.
    return Sequence().InsertCallback(delay, std::move(call));
}

// --- The whole library -------------------------------------------------------------------------------------

int Tween::Kill(const Object* target, bool complete) {
    // This and the calls below keep no state of their own; they reach only the tweens of the
    // current Engine's service.
    return Service().Kill(target, complete);
}
int Tween::Complete(const Object* target, bool withCallbacks) {
    return Service().Complete(target, withCallbacks);
}
int Tween::KillAll(bool complete) {
    return Service().KillAll(complete);
}
bool Tween::IsTweening(const Object* target) {
    return Service().IsTweening(target);
}

} // namespace ostrel
