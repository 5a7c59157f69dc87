#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ostrel {

/// What a camera shows: its pose in the world and its lens. Virtual cameras offer one, the main
/// camera takes it.
struct CameraView {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// The view a fraction `t` (0 to 1) of the way from `a` to `b`; rotations take the short way.
    static CameraView Lerp(const CameraView& a, const CameraView& b, float t) {
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        CameraView v;
        v.position = a.position + (b.position - a.position) * t;
        v.rotation = glm::slerp(a.rotation, b.rotation, t);
        v.fieldOfView = mix(a.fieldOfView, b.fieldOfView);
        v.orthographicSize = mix(a.orthographicSize, b.orthographicSize);
        v.nearClipPlane = mix(a.nearClipPlane, b.nearClipPlane);
        v.farClipPlane = mix(a.farClipPlane, b.farClipPlane);
        return v;
    }
};

} // namespace ostrel
