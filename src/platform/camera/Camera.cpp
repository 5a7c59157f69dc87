/*
 * Converts points between world, view, viewport and screen space, and builds the matrices that
 * draw the same picture. Screen conversions go through viewport units, and viewport conversions
 * through view space, where the transform's position and rotation count but not its scale.
 * tanHalfHeight, aspect and lensShift feed both the point conversions and projectionMatrix, so a
 * change to the lens formula has to be made in both or picking and drawing drift apart. The
 * component callbacks keep the CameraDirector's list up to date and let it move the main camera.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/CameraDirector.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"

namespace ostrel {

namespace {
// Keeps a perspective division finite for points in the camera's own plane.
float SafeDepth(float z) {
    // The sign is kept so that a point just behind the camera stays behind: 0 becomes 0.000001 and
    // -0.000000001 becomes -0.000001.
    constexpr float kTiny = 1e-6f;
    if (std::abs(z) >= kTiny) return z;
    return z < 0 ? -kTiny : kTiny;
}
} // namespace

void Camera::Fields(FieldVisitor& v) {
    v("orthographic", orthographic);
    v("fieldOfView", fieldOfView);
    // Both ends are excluded: at 0 the visible height would be zero and the conversions would
    // divide by it, and towards 180 the tangent of the half angle grows without bound.
    v.Require("fieldOfView", fieldOfView > 0 && fieldOfView < 180,
              "must be more than 0 and less than 180 degrees");
    v.InRange("orthographicSize", orthographicSize, 0, 1e5);
    v.InRange("nearClipPlane", nearClipPlane, 0, 1e5);
    v.InRange("farClipPlane", farClipPlane, 0, 1e6);
    v("depth", depth);
    v("backgroundColor", backgroundColor);
    v("virtualCameraBlend", virtualCameraBlend);
}

void Camera::Awake() {
    // A camera that starts disabled must not join here, or it could be chosen as main. OnEnable
    // adds the camera again, which is harmless because the director keeps it once.
    if (enabled()) CameraDirector::Get().AddCamera(this);
}

void Camera::OnEnable() {
    CameraDirector::Get().AddCamera(this);
}

void Camera::OnDisable() {
    // Find, unlike Get, does not make a director, so a camera that goes away during shutdown does
    // not create one just to leave it.
    if (CameraDirector* director = CameraDirector::Find()) director->RemoveCamera(this);
}

void Camera::OnDestroy() {
    if (CameraDirector* director = CameraDirector::Find()) director->RemoveCamera(this);
}

void Camera::LateUpdate() {
    if (main() == this) CameraDirector::Get().Drive(*this);
}

Camera* Camera::main() {
    CameraDirector* director = CameraDirector::Find();
    return director ? director->Main() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    CameraDirector* director = CameraDirector::Find();
    return director ? director->cameras() : std::vector<Camera*>{};
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
float Camera::tanHalfHeight() const {
    // A scale that is zero, negative or not finite counts as 1, which keeps the visible height
    // positive. With a 60 degree view and scale 1 the result is tan(30°), about 0.577.
    const float scale = std::isfinite(lensScale) && lensScale > 0 ? lensScale : 1.0f;
    return std::tan(glm::radians(fieldOfView) * 0.5f) * scale;
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

// --- Conversions ------------------------------------------------------------------------------------

glm::vec3 Camera::WorldToView(const glm::vec3& world) const {
    const Transform* t = transform();
    // Undoes ViewToWorld in reverse order: the position is taken off first, then the rotation. As
    // scale plays no part, view z stays a distance in world units.
    return glm::inverse(t->rotation()) * (world - t->position());
}

glm::vec3 Camera::ViewToWorld(const glm::vec3& view) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    // Example: orthographic with size 5 and aspect 2 gives a half width of 10, so a point 5 units
    // to the right lands at x = 0.5 + 0.5 x 0.5 = 0.75. Behind a perspective camera z is negative
    // and x and y come out mirrored, so callers should look at z before using them.
    glm::vec3 view = WorldToView(world);
    // Half the visible height and width at the point's depth.
    float halfHeight = orthographic ? orthographicSize : SafeDepth(view.z) * tanHalfHeight();
    float halfWidth = halfHeight * aspect();
    const glm::vec2 shift = orthographic ? glm::vec2(0) : lensShift;
    return {0.5f + 0.5f * (view.x / halfWidth - shift.x), 0.5f + 0.5f * (view.y / halfHeight - shift.y),
            view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The inverse of WorldToViewportPoint. It multiplies by the depth instead of dividing, so it
    // needs no SafeDepth; at depth 0 every point of a perspective view falls on the camera's own
    // position.
    float halfHeight = orthographic ? orthographicSize : viewport.z * tanHalfHeight();
    float halfWidth = halfHeight * aspect();
    const glm::vec2 shift = orthographic ? glm::vec2(0) : lensShift;
    return ViewToWorld({(viewport.x * 2 - 1 + shift.x) * halfWidth,
                        (viewport.y * 2 - 1 + shift.y) * halfHeight, viewport.z});
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({viewport.x, viewport.y});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel: the viewport point moves only their origin, never their
    // direction.
    if (orthographic) return Ray(origin, transform()->forward());
    // Every perspective ray comes from the eye; a point one unit ahead gives its direction even when
    // the near plane sits at the eye.
    glm::vec3 ahead = ViewportToWorldPoint({viewport.x, viewport.y, 1});
    return Ray(origin, ahead - transform()->position());
}

// --- For the renderer -------------------------------------------------------------------------------

glm::mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    // Read from right to left: move the camera to the origin, then undo its rotation, the same
    // steps as WorldToView.
    return glm::mat4_cast(glm::inverse(t->rotation())) * glm::translate(glm::mat4(1), -t->position());
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    // perspectiveLH_NO wants a full angle, so the scaled tangent is turned back into one: 90
    // degrees with lensScale 2 gives 2 x atan(2), about 127 degrees. The shift is applied to the
    // left of this matrix, in clip space, where w is the depth; the later division by w leaves the
    // constant offset that WorldToViewportPoint subtracts.
    const glm::mat4 lens =
        glm::perspectiveLH_NO(2 * std::atan(tanHalfHeight()), a, nearClipPlane, farClipPlane);
    // The shift moves every point across the screen by the same share of the view, whatever its depth.
    return glm::translate(glm::mat4(1), glm::vec3(-lensShift, 0)) * lens;
}

} // namespace ostrel
