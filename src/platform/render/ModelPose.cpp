#include "platform/render/ModelPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math3D.h"

namespace ostrel {

namespace {

constexpr float TAU = 6.2831853f;

LimbPose& Limb(ModelPose& pose, PartRole role) {
    return pose.limbs[static_cast<int>(role)];
}

// A limb hanging down (or standing up) swings towards +Z, the figure's front, by `degrees`. Turning
// about +X takes -Y towards -Z, so a forward swing of a hanging limb is a negative turn.
glm::vec3 Swing(float degrees) {
    return {-degrees, 0, 0};
}

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

float Fraction(double normalizedTime) {
    double f = normalizedTime - std::floor(normalizedTime);
    return static_cast<float>(f);
}

// The swing of the striking arm through one attack pass: wind up behind, strike through the front at
// the hit time, settle back.
float StrikeAngle(float p, float hit) {
    const float windupEnd = hit * 0.7f;
    if (p < windupEnd) return -110.0f * Smooth(p / windupEnd);
    if (p < hit) return -110.0f + 185.0f * Smooth((p - windupEnd) / (hit - windupEnd));
    return 75.0f * (1 - Smooth((p - hit) / (1 - hit)));
}

} // namespace

MotionStyle ModelPose::StyleOf(std::string_view name) {
    if (name == "Run" || name == "Walk") return MotionStyle::Run;
    if (name == "Attack") return MotionStyle::Attack;
    if (name == "Victory") return MotionStyle::Victory;
    if (name == "Death" || name == "Die") return MotionStyle::Death;
    return MotionStyle::Idle;
}

ModelPose ModelPose::Of(MotionStyle style, double normalizedTime, float hitTime, double seconds,
                        bool floats) {
    ModelPose pose;
    const float p = Fraction(normalizedTime);
    const float wave = std::sin(TAU * p);
    const float secs = static_cast<float>(std::fmod(seconds, 1000.0));
    float flapRate = 3.0f;

    switch (style) {
    case MotionStyle::Idle: {
        // One breath per pass: the chest swells, the head rises with it, the arms drift out.
        Limb(pose, PartRole::Torso).scale = {1 + 0.015f * wave, 1 + 0.03f * wave, 1 + 0.015f * wave};
        Limb(pose, PartRole::Head).offset = {0, 0.016f * wave, 0};
        Limb(pose, PartRole::ArmR).rotation = {0, 0, 3 * wave};
        Limb(pose, PartRole::ArmL).rotation = {0, 0, -3 * wave};
        break;
    }
    case MotionStyle::Run: {
        // One stride per pass: legs and arms swing against each other, the body bobs at every step.
        Limb(pose, PartRole::LegL).rotation = Swing(35 * wave);
        Limb(pose, PartRole::LegR).rotation = Swing(-35 * wave);
        Limb(pose, PartRole::ArmL).rotation = Swing(-30 * wave);
        Limb(pose, PartRole::ArmR).rotation = Swing(30 * wave);
        pose.root.offset = {0, 0.07f * std::fabs(wave), 0};
        pose.root.rotation = {7, 0, 0};
        flapRate = 5.0f;
        break;
    }
    case MotionStyle::Attack: {
        const float hit = std::clamp(hitTime, 0.1f, 0.9f);
        const float strike = StrikeAngle(p, hit);
        Limb(pose, PartRole::ArmR).rotation = Swing(strike);
        Limb(pose, PartRole::ArmL).rotation = Swing(20);
        // The body leans into the blow and springs back.
        float lunge = std::exp(-std::pow((p - hit) / 0.12f, 2.0f));
        pose.root.offset = {0, 0, 0.10f * lunge};
        Limb(pose, PartRole::Torso).rotation = {10 * lunge, -12 * (strike / 110.0f), 0};
        Limb(pose, PartRole::Head).offset = {0, 0, 0.05f * lunge};
        flapRate = 4.0f;
        break;
    }
    case MotionStyle::Victory: {
        // One jump per pass, arms up, legs tucked at the top.
        float up = std::sin(3.14159265f * p);
        pose.root.offset = {0, 0.45f * up, 0};
        Limb(pose, PartRole::ArmR).rotation = Swing(160 - 20 * up);
        Limb(pose, PartRole::ArmL).rotation = Swing(160 - 20 * up);
        Limb(pose, PartRole::LegL).rotation = Swing(25 * up);
        Limb(pose, PartRole::LegR).rotation = Swing(25 * up);
        Limb(pose, PartRole::Torso).scale = {1, 1 + 0.04f * up, 1};
        break;
    }
    case MotionStyle::Death: {
        // The figure tips over backwards once and lies still.
        float fall = Smooth(static_cast<float>(std::min(1.0, normalizedTime * 1.5)));
        pose.root.rotation = {-85 * fall, 0, 0};
        pose.root.offset = {0, 0.05f * fall, 0};
        break;
    }
    }

    if (floats) {
        // Flyers hover above their feet and never stop beating their wings.
        pose.root.offset.y += 0.25f + 0.06f * std::sin(TAU * 0.8f * secs);
        float flap = 35 * std::sin(TAU * flapRate * secs);
        Limb(pose, PartRole::WingL).rotation = {0, 0, flap};
        Limb(pose, PartRole::WingR).rotation = {0, 0, -flap};
    }
    return pose;
}

ModelPose ModelPose::Evaluate(const PoseInput& in) {
    ModelPose now = Of(StyleOf(in.state), in.normalizedTime, in.hitTime, in.seconds, in.floats);
    if (in.previousState.empty() || in.blend >= 1) return now;
    ModelPose before =
        Of(StyleOf(in.previousState), in.previousTime, in.previousHitTime, in.seconds, in.floats);
    return Lerp(before, now, std::clamp(in.blend, 0.0f, 1.0f));
}

ModelPose ModelPose::Lerp(const ModelPose& a, const ModelPose& b, float t) {
    auto mix = [t](const LimbPose& x, const LimbPose& y) {
        LimbPose l;
        l.rotation = x.rotation + (y.rotation - x.rotation) * t;
        l.offset = x.offset + (y.offset - x.offset) * t;
        l.scale = x.scale + (y.scale - x.scale) * t;
        return l;
    };
    ModelPose out;
    for (int i = 0; i < PART_ROLE_COUNT; ++i)
        out.limbs[i] = mix(a.limbs[i], b.limbs[i]);
    out.root = mix(a.root, b.root);
    return out;
}

glm::mat4 ModelPose::RootMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), root.offset);
    m *= glm::mat4_cast(EulerToQuat(root.rotation));
    return glm::scale(m, root.scale);
}

glm::mat4 ModelPose::LimbMatrix(PartRole role, const glm::vec3& pivot) const {
    const LimbPose& l = limbs[static_cast<int>(role)];
    if (role == PartRole::Fixed ||
        (l.rotation == glm::vec3(0) && l.offset == glm::vec3(0) && l.scale == glm::vec3(1)))
        return glm::mat4(1);
    glm::mat4 m = glm::translate(glm::mat4(1), pivot + l.offset);
    m *= glm::mat4_cast(EulerToQuat(l.rotation));
    m = glm::scale(m, l.scale);
    return glm::translate(m, -pivot);
}

} // namespace ostrel
