#include "presentation/BattlefieldFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

namespace ostrel {

void BattlefieldFraming::Fields(FieldVisitor& v) {
    v("ReferenceAspect", ReferenceAspect);
    v("SideMargin", SideMargin);
    v("EdgeMargin", EdgeMargin);
    v("MaxZoomIn", MaxZoomIn);
    v("FramedPoints", FramedPoints);
    v("KeepClearOf", KeepClearOf);
    v("UnframedViews", UnframedViews);
}

int BattlefieldFraming::ExecutionOrder() const {
    return Camera::EXECUTION_ORDER + 1;
}

Camera* BattlefieldFraming::camera() const {
    return gameObject()->GetComponent<Camera>();
}

void BattlefieldFraming::LateUpdate() {
    Camera* cam = camera();
    if (!cam) return;
    const Lens target = LensNow();
    // While the camera blends from one view to another the lens follows smoothly; otherwise at once.
    const CameraDirector* director = CameraDirector::Find();
    if (_started && director && director->IsBlending()) {
        const float k = 1 - std::exp(-BLEND_RATE * Time::deltaTime());
        _lens.scale += (target.scale - _lens.scale) * k;
        _lens.shiftY += (target.shiftY - _lens.shiftY) * k;
    } else {
        _lens = target;
    }
    _started = true;
    cam->lensScale = _lens.scale;
    cam->lensShift = glm::vec2(0, _lens.shiftY);
}

bool BattlefieldFraming::Framing() const {
    const CameraDirector* director = CameraDirector::Find();
    const VirtualCamera* live = director ? director->Live() : nullptr;
    if (!live) return true;
    for (const Ref<VirtualCamera>& view : UnframedViews)
        if (view.Get() == live) return false;
    return true;
}

BattlefieldFraming::Lens BattlefieldFraming::LensNow() const {
    Camera* cam = camera();
    if (!cam || cam->orthographic || Screen::width() <= 0 || Screen::height() <= 0) return {};
    const float aspect = cam->aspect();
    const float authored = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    if (!(authored > 0)) return {};

    // The free band: below every shown element in the upper half, above every one in the lower half,
    // as clip-space heights (-1 at the bottom of the screen, 1 at the top).
    const float height = static_cast<float>(Screen::height());
    float top = 1, bottom = 0;
    for (const Ref<RectTransform>& ref : KeepClearOf) {
        const RectTransform* rt = ref.Get();
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        const float lo = std::min(c[0].y, c[2].y) / height, hi = std::max(c[0].y, c[2].y) / height;
        if (hi - lo <= 0) continue; // shrunk away
        if (lo + hi > 1)
            top = std::min(top, lo);
        else
            bottom = std::max(bottom, hi);
    }
    const float bandTop = 2 * (top - EdgeMargin) - 1, bandBottom = 2 * (bottom + EdgeMargin) - 1;

    // Where the points lie one unit ahead of the camera: across, and from lowest to highest.
    const Transform* t = cam->transform();
    const glm::quat toView = glm::inverse(t->rotation());
    float across = 0, low = 0, high = 0;
    bool any = false;
    for (const glm::vec3& point : FramedPoints) {
        const glm::vec3 v = toView * (point - t->position());
        if (v.z <= cam->nearClipPlane) continue; // behind: no lens brings it in
        const float uy = v.y / v.z;
        across = std::max(across, std::fabs(v.x / v.z));
        low = any ? std::min(low, uy) : uy;
        high = any ? std::max(high, uy) : uy;
        any = true;
    }

    // As close as the points allow: across the screen within the side margins, and up the screen within
    // the band; at most MaxZoomIn times closer than the view as made for the reference screen.
    const float reference =
        authored * (ReferenceAspect > 0 && aspect > ReferenceAspect ? ReferenceAspect / aspect : 1.0f);
    if (!Framing()) return {reference / authored, 0};
    float half = MaxZoomIn > 1 ? reference / MaxZoomIn : reference;
    const float halfWidthShare = 1 - 2 * SideMargin;
    if (any && halfWidthShare > 0) half = std::max(half, across / (aspect * halfWidthShare));
    if (any && bandTop > bandBottom) half = std::max(half, (high - low) / (bandTop - bandBottom));
    if (!any) half = reference;
    // The least shift that brings the points into the band at that lens (none when they are in it).
    float shift = 0;
    if (any && bandTop > bandBottom) {
        const float least = high / half - bandTop, most = low / half - bandBottom;
        shift = std::clamp(0.0f, std::min(least, most), std::max(least, most));
    }
    return {half / authored, shift};
}

} // namespace ostrel
