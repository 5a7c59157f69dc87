#pragma once
#include <cstdint>

#include "platform/camera/CameraView.h"
#include "platform/core/Component.h"

namespace ostrel {

/// A view the main camera can take: its object's pose plus a lens. Of the enabled virtual cameras
/// on active objects, the one with the highest priority is live (ties: the one enabled last), as long
/// as it reaches CameraDirector::OWN_VIEW_PRIORITY; the main camera takes its view in its LateUpdate.
class VirtualCamera : public Component {
public:
    int32_t priority = 10;      ///< higher wins; read every frame, so a change shows in the same frame
    float fieldOfView = 60;     ///< lens given to the main camera while live (degrees, vertical)
    float orthographicSize = 5; ///< for an orthographic main camera
    float nearClipPlane = 0.3f; ///< near plane given to the main camera while live
    float farClipPlane = 1000;  ///< far plane given to the main camera while live

    void Fields(FieldVisitor& v) override;
    /// Joins the candidates for the main camera's view (and becomes the latest enabled).
    void OnEnable() override;
    /// Leaves the candidates.
    void OnDisable() override;

    /// The view this camera offers now.
    CameraView View() const;
    /// Order in which virtual cameras were last enabled (breaks priority ties).
    uint64_t activation() const { return _activation; }

private:
    friend class CameraDirector;
    uint64_t _activation = 0;
};

} // namespace ostrel
