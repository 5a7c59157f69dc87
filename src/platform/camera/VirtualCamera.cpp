/*
 * Offers its object's pose and its own lens as a view, and competes for the main camera by joining
 * the director's list while enabled. It never moves a camera itself: the director calls View when
 * this one is live.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraDirector.h"
#include "platform/core/Transform.h"

namespace ostrel {

void VirtualCamera::Fields(FieldVisitor& v) {
    v("priority", priority);
    v("fieldOfView", fieldOfView);
    v("orthographicSize", orthographicSize);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
}

void VirtualCamera::OnEnable() {
    CameraDirector::Get().AddVirtualCamera(this);
}

void VirtualCamera::OnDisable() {
    if (CameraDirector* director = CameraDirector::Find()) director->RemoveVirtualCamera(this);
}

// Built afresh on each call, so movement of the object shows in the director's next Drive.
CameraView VirtualCamera::View() const {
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
