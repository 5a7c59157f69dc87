#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"

namespace ostrel {

class Object;
class Transform;
class TweenEngine;

/// Game code's way into the tween library: each call makes a tween on the current engine's
/// TweenEngine and returns its handle, e.g. `Tween::MoveY(transform(), 5, 1).SetEase(Ease::OutCubic)`.
/// A tween starts from the value its target has when the tween's delay is over. Transform tweens have
/// the transform as their target; a null transform logs an error and gives an empty handle.
///
/// For a widget value (a canvas group's alpha, an image's colour, a slider's value) use To / ToColor /
/// ToAlpha with the widget's getter and setter and SetTarget(widget): the setter may capture the
/// widget's pointer, because a tween never calls it once its target is destroyed, and
/// Tween::Kill(widget) then finds the tween.
class Tween {
public:
    // --- Moves ---------------------------------------------------------------------------------------------
    static TweenHandle Move(Transform* transform, const glm::vec3& to, float duration);
    /// World x only; the other axes are left to whatever else moves the object.
    static TweenHandle MoveX(Transform* transform, float to, float duration);
    static TweenHandle MoveY(Transform* transform, float to, float duration);
    static TweenHandle MoveZ(Transform* transform, float to, float duration);
    static TweenHandle LocalMove(Transform* transform, const glm::vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform* transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform* transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* transform, float to, float duration);

    // --- Scales (local scale) ------------------------------------------------------------------------------
    /// All three axes to `to`.
    static TweenHandle Scale(Transform* transform, float to, float duration);
    static TweenHandle Scale(Transform* transform, const glm::vec3& to, float duration);
    static TweenHandle ScaleX(Transform* transform, float to, float duration);
    static TweenHandle ScaleY(Transform* transform, float to, float duration);
    static TweenHandle ScaleZ(Transform* transform, float to, float duration);

    // --- Rotations (local rotation) ------------------------------------------------------------------------
    /// To the Euler angles `to` (degrees); relative, they are a turn from the start. RotateMode::Euler
    /// with (0, 0, -360) relative makes one whole turn about z.
    static TweenHandle LocalRotate(Transform* transform, const glm::vec3& to, float duration,
                                   RotateMode mode = RotateMode::Shortest);

    // --- Punches and shakes (local pose; each ends where it began) -----------------------------------------
    /// Swings the local position by `punch` and back, `vibrato` times, fading; `elasticity` 0..1 is
    /// how far the backswings go past the start.
    static TweenHandle PunchPosition(Transform* transform, const glm::vec3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Transform* transform, const glm::vec3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1);
    /// `punch` in Euler degrees.
    static TweenHandle PunchRotation(Transform* transform, const glm::vec3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1);
    /// Shakes the local position within `strength` per axis, about `vibrato` jumps per second, each
    /// 180° ± up to `randomness` degrees from the last, shrinking to nothing with `fadeOut`.
    static TweenHandle ShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    /// `strength` in Euler degrees.
    static TweenHandle ShakeRotation(Transform* transform, float duration, const glm::vec3& strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform* transform, float duration, const glm::vec3& strength,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // --- Any value -----------------------------------------------------------------------------------------
    /// A float through a getter and a setter (no target unless SetTarget gives one).
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle ToVector(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                                const glm::vec3& to, float duration);
    /// A colour, all four channels.
    static TweenHandle ToColor(std::function<Color()> getter, std::function<void(Color)> setter,
                               const Color& to, float duration);
    /// Only the alpha of a colour; the other channels are read afresh each step and kept.
    static TweenHandle ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                               float duration);

    // --- Sequences and delayed calls -----------------------------------------------------------------------
    /// An empty sequence, playing (it starts with the next Tweens phase once it has steps).
    static SequenceHandle Sequence();
    /// Calls `call` after `delay` seconds of tween time.
    static TweenHandle DelayedCall(float delay, std::function<void()> call);

    // --- The whole library (see TweenEngine) ---------------------------------------------------------------
    /// Kills the tweens whose target is `target`, completing each first when asked; how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target, bool withCallbacks = true);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    /// The current engine's tween service (settings: time scale, default ease, capacity).
    static TweenEngine& Service();
};

} // namespace ostrel
