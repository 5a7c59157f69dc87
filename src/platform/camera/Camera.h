#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

namespace ostrel {

/// A view into the world, drawn over the whole screen: perspective or orthographic, looking along its
/// object's forward (+Z) with its up (+Y). Screen points are in pixels with the origin at the
/// bottom-left corner; viewport points run from (0, 0) there to (1, 1) at the top-right; the z of a
/// screen or viewport point is the distance in world units in front of the camera, along its forward.
class Camera : public Component {
public:
    /// Tag of the scene's main camera.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    /// Cameras run their LateUpdate after every ordinary component, so virtual cameras moved in a
    /// LateUpdate are seen in the same frame.
    static constexpr int EXECUTION_ORDER = 10000;

    bool orthographic = false;  ///< orthographic projection instead of perspective
    float fieldOfView = 60;     ///< vertical angle of a perspective view, in degrees
    float orthographicSize = 5; ///< half the visible height of an orthographic view, in world units
    float nearClipPlane = 0.3f; ///< nearest distance drawn
    float farClipPlane = 1000;  ///< farthest distance drawn
    float depth = -1;           ///< draw order among cameras: lower first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; ///< what the screen is cleared to
    float virtualCameraBlend = 0; ///< seconds a switch between virtual camera views takes here; 0 cuts
    /// Widens (above 1) or narrows a perspective view beyond fieldOfView: the visible half-height is
    /// tan(fieldOfView / 2) x lensScale. Game code that frames a scene for the screen's shape sets it;
    /// virtual cameras and their blends leave it alone.
    float lensScale = 1;
    /// Moves a perspective image across the screen without turning the camera, in halves of the view
    /// (x right, y up): (0, 0.2) shows what was a tenth of the screen's height higher at the centre.
    glm::vec2 lensShift{0, 0};

    void Fields(FieldVisitor& v) override;
    /// Joins the cameras already when created, so that the components created after it in the same
    /// load (the screen's measures on its own object) find the main camera in their own Awake, before
    /// any OnEnable of the load has run.
    void Awake() override;
    /// Joins the enabled cameras (the last in enabling order).
    void OnEnable() override;
    /// Leaves the enabled cameras.
    void OnDisable() override;
    /// Leaves them for good (also a camera whose object was deactivated between its Awake and OnEnable).
    void OnDestroy() override;
    /// As the main camera, takes the pose and lens of the live virtual camera view.
    void LateUpdate() override;
    /// EXECUTION_ORDER: after every ordinary component.
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    /// The first enabled camera, on an active object, tagged MAIN_CAMERA_TAG (in enabling order), or null.
    static Camera* main();
    /// Every enabled camera on an active object, in enabling order.
    static std::vector<Camera*> allCameras();

    /// Width over height of the screen; every camera fills the screen, so this is the view's too.
    float aspect() const;
    /// Screen width in pixels.
    int pixelWidth() const;
    /// Screen height in pixels.
    int pixelHeight() const;

    /// tan(fieldOfView / 2) x lensScale: half the visible height one unit in front of a perspective view.
    float tanHalfHeight() const;

    // --- Conversions ----------------------------------------------------------------------------------
    /// Pixel position of a world point; z is its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// Viewport position of a world point; z is its distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The world point at viewport (x, y) and distance z in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    /// Pixels to viewport units (z unchanged).
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    /// Viewport units to pixels (z unchanged).
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// The ray through a pixel, from the near plane into the scene.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    /// The ray through a viewport point, from the near plane into the scene.
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    // --- For the renderer -----------------------------------------------------------------------------
    /// World to camera space (left-handed: +Z ahead, +Y up); the object's scale is ignored.
    glm::mat4 viewMatrix() const;
    /// Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    glm::mat4 projectionMatrix() const;

private:
    glm::vec3 ViewToWorld(const glm::vec3& view) const;
    glm::vec3 WorldToView(const glm::vec3& world) const;
};

} // namespace ostrel
