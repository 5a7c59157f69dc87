/*
 * Keeps the lists of cameras and virtual cameras and, once a frame, writes the winning view into
 * the main camera. Drive asks Live for the winner, compares it with what was shown last frame, and
 * then cuts, blends or leaves the camera alone. The lists hold plain pointers, so cameras must
 * remove themselves before they die; the shown and driven ones are held as Ref and may vanish
 * between frames.
 */
#include "platform/camera/CameraDirector.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

CameraDirector& CameraDirector::Get() {
    return Engine::Current().GetService<CameraDirector>();
}

CameraDirector* CameraDirector::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<CameraDirector>() : nullptr;
}

// --- Cameras ----------------------------------------------------------------------------------------

void CameraDirector::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void CameraDirector::RemoveCamera(Camera* camera) {
    std::erase(_cameras, camera);
}

Camera* CameraDirector::Main() const {
    // A camera joins the list in its Awake, possibly before it is active, so being listed is not
    // enough.
    for (Camera* c : _cameras)
        if (c->isActiveAndEnabled() && c->gameObject()->tag == Camera::MAIN_CAMERA_TAG) return c;
    return nullptr;
}

// --- Virtual cameras --------------------------------------------------------------------------------

void CameraDirector::AddVirtualCamera(VirtualCamera* camera) {
    // The number is renewed even for a camera already listed, so enabling it again wins ties.
    camera->_activation = _nextActivation++;
    if (std::find(_virtual.begin(), _virtual.end(), camera) == _virtual.end()) _virtual.push_back(camera);
}

void CameraDirector::RemoveVirtualCamera(VirtualCamera* camera) {
    std::erase(_virtual, camera);
}

VirtualCamera* CameraDirector::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _virtual) {
        // Priority 9 is passed over even when nothing else is listed; of two at 10, the one
        // enabled later wins.
        if (c->priority < OWN_VIEW_PRIORITY) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activation() > best->activation()))
            best = c;
    }
    return best;
}

// --- Driving the main camera ------------------------------------------------------------------------

CameraView CameraDirector::Capture(const Camera& camera) {
    CameraView v;
    v.position = camera.transform()->position();
    v.rotation = camera.transform()->rotation();
    v.fieldOfView = camera.fieldOfView;
    v.orthographicSize = camera.orthographicSize;
    v.nearClipPlane = camera.nearClipPlane;
    v.farClipPlane = camera.farClipPlane;
    return v;
}

// The projection kind, draw order and background stay the camera's own.
void CameraDirector::Apply(Camera& camera, const CameraView& view) {
    camera.transform()->SetPosition(view.position);
    camera.transform()->SetRotation(view.rotation);
    camera.fieldOfView = view.fieldOfView;
    camera.orthographicSize = view.orthographicSize;
    camera.nearClipPlane = view.nearClipPlane;
    camera.farClipPlane = view.farClipPlane;
}

void CameraDirector::Drive(Camera& camera) {
    bool firstFrame = _driven.Get() != &camera;
    if (firstFrame) {
        // A new main camera starts from its own view, and its first view is a cut.
        _driven = &camera;
        _shown.Reset();
        _showingOwn = true;
        _blending = false;
    }
    // While its own view is up, the camera's pose belongs to game code: follow it.
    if (_showingOwn && !_blending) _ownView = Capture(camera);

    // The own view is not captured during a blend, because the camera then holds a mixed pose that
    // must not become the one to return to.
    VirtualCamera* live = Live();
    VirtualCamera* was = _showingOwn ? nullptr : _shown.Get();
    bool changed = live != was || (!_showingOwn && !was); // the shown one may have been destroyed
    if (changed) {
        // An empty _shown alone cannot tell the own view from a destroyed virtual camera; this
        // flag does.
        _showingOwn = live == nullptr;
        _shown = live;
        _blending = !firstFrame && camera.virtualCameraBlend > 0;
        if (_blending) {
            // Starting from the pose on screen lets a switch in the middle of a blend continue
            // without a jump.
            _blendFrom = Capture(camera);
            _blendElapsed = 0;
        }
    }

    CameraView target = live ? live->View() : _ownView;
    // With the own view up and nothing changing, no write is made and game code keeps control of
    // the pose.
    bool write = changed || _blending || !_showingOwn;
    if (_blending) {
        // Time counts from the switching frame itself: a 0.5 second blend with 0.1 second frames
        // starts at t = 0.2, eased to 0.104. At t = 1 the target is written unmixed.
        _blendElapsed += Time::deltaTime();
        float t = std::clamp(_blendElapsed / camera.virtualCameraBlend, 0.0f, 1.0f);
        if (t < 1)
            target = CameraView::Lerp(_blendFrom, target, t * t * (3 - 2 * t));
        else
            _blending = false;
    }
    if (write) Apply(camera, target);
}

} // namespace ostrel
