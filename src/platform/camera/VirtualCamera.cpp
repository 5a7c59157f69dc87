/*
 * Offers an object's pose and lens as a candidate view for the main camera. The component only
 * joins and leaves the CameraDirector's candidates; the director chooses among them and asks View
 * for the values.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraDirector.h"
#include "platform/core/Transform.h"

namespace ostrel {

void VirtualCamera::Fields(FieldVisitor& v) {
    v("priority", priority);
    v("fieldOfView", fieldOfView);
    v.Require("fieldOfView", fieldOfView > 0 && fieldOfView < 180,
              "must be more than 0 and less than 180 degrees");
    v.InRange("orthographicSize", orthographicSize, 0, 1e5);
    v.InRange("nearClipPlane", nearClipPlane, 0, 1e5);
    v.InRange("farClipPlane", farClipPlane, 0, 1e6);
}

void VirtualCamera::OnEnable() {
    CameraDirector::Get().AddVirtualCamera(this);
}

void VirtualCamera::OnDisable() {
    // Find does not create a director, so leaving during shutdown makes nothing new.
    if (CameraDirector* director = CameraDirector::Find()) director->RemoveVirtualCamera(this);
}

CameraView VirtualCamera::View() const {
    // Built afresh from the transform and fields at each call, so later changes to them do not
    // reach a view already taken.
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.fieldOfView = fieldOfView;
    v.orthographicSize = orthographicSize;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    return v;
}

} // namespace ostrel
