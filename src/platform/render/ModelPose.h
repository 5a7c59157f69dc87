#pragma once
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ModelPart.h"

namespace ostrel {

/// How a figure moves in an animation state, chosen by the state's name: "Run" (or "Walk") steps
/// and bobs, "Attack" winds up and strikes, "Victory" jumps with raised arms, "Death" (or "Die")
/// falls; every other state, "Idle" included, breathes.
enum class MotionStyle { Idle, Run, Attack, Victory, Death };

/// What a pose is computed from: the animator's current state and the one it blends away from.
struct PoseInput {
    std::string_view state;         ///< the playing state's name
    double normalizedTime = 0;      ///< passes completed plus the fraction of the current one
    float hitTime = 0.5f;           ///< normalised time of the state's first event: when the strike lands
    std::string_view previousState; ///< the state being blended away from, empty when none
    double previousTime = 0;        ///< its normalised time
    float previousHitTime = 0.5f;   ///< its first event's time
    float blend = 1;                ///< weight of the playing state, 0 to 1
    double seconds = 0;             ///< game time, for motions that never stop (wings, hovering)
    bool floats = false;            ///< the model hovers (Model::floats)
};

/// The turn, shift and stretch of one limb, applied about the limb part's pivot.
struct LimbPose {
    glm::vec3 rotation{0, 0, 0}; ///< Euler degrees
    glm::vec3 offset{0, 0, 0};   ///< shift in model space
    glm::vec3 scale{1, 1, 1};    ///< stretch about the pivot
};

/// A posed figure: every limb's pose plus the whole model's, about its feet. Poses are pure
/// functions of their input, so the same animator time always draws the same picture.
struct ModelPose {
    LimbPose limbs[PART_ROLE_COUNT]; ///< by PartRole
    LimbPose root;                   ///< the whole figure, about its feet

    /// The motion style a state name asks for.
    static MotionStyle StyleOf(std::string_view stateName);
    /// The pose of one style at a normalised time; `hitTime` times the attack's strike.
    static ModelPose Of(MotionStyle style, double normalizedTime, float hitTime, double seconds, bool floats);
    /// The pose for an animator's state, blended from the previous state while a cross-fade runs.
    static ModelPose Evaluate(const PoseInput& input);
    /// The pose a fraction `t` of the way from `a` to `b`.
    static ModelPose Lerp(const ModelPose& a, const ModelPose& b, float t);

    /// Model-space matrix of the whole figure (about its feet).
    glm::mat4 RootMatrix() const;
    /// Model-space matrix moving a part of limb `role` about its `pivot`.
    glm::mat4 LimbMatrix(PartRole role, const glm::vec3& pivot) const;
};

} // namespace ostrel
