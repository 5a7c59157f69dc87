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

namespace {

/// A screen rectangle in clip-space units (-1 to 1 across and up).
struct ClipRect {
    float x0, x1, y0, y1;
};

/// Where the framed points lie one unit ahead of the camera, at their extremes.
struct Spread {
    float left = 0, right = 0, low = 0, high = 0;
};

/// The vertical shift nearest to none at which the points' box, at half-height `half`, lies inside the
/// screen's margins and off every rect it shares columns with; false when there is none.
bool ShiftFor(const Spread& u, float half, float aspect, float side, float edge,
              const std::vector<ClipRect>& rects, float& shift) {
    const float x0 = u.left / (half * aspect), x1 = u.right / (half * aspect);
    if (x0 < -1 + side || x1 > 1 - side) return false;
    const float y0 = u.low / half, y1 = u.high / half;
    const float lo = y1 - (1 - edge), hi = y0 + (1 - edge);
    if (lo > hi) return false;
    // A shift s moves the box to [y0 - s, y1 - s]; each rect above or below it forbids an open range.
    std::vector<std::pair<float, float>> forbidden;
    for (const ClipRect& r : rects)
        if (r.x1 > x0 && r.x0 < x1) forbidden.emplace_back(y0 - r.y1 - edge, y1 - r.y0 + edge);
    std::vector<float> candidates{std::clamp(0.0f, lo, hi)};
    for (const auto& [a, b] : forbidden)
        for (float c : {a, b})
            if (c >= lo && c <= hi) candidates.push_back(c);
    bool found = false;
    for (float c : candidates) {
        bool free = true;
        for (const auto& [a, b] : forbidden)
            free = free && !(c > a + 1e-6f && c < b - 1e-6f);
        if (free && (!found || std::fabs(c) < std::fabs(shift))) {
            shift = c;
            found = true;
        }
    }
    return found;
}

} // namespace

BattlefieldFraming::Lens BattlefieldFraming::LensNow() const {
    Camera* cam = camera();
    if (!cam || cam->orthographic || Screen::width() <= 0 || Screen::height() <= 0) return {};
    const float aspect = cam->aspect();
    const float authored = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    if (!(authored > 0)) return {};
    const float reference =
        authored * (ReferenceAspect > 0 && aspect > ReferenceAspect ? ReferenceAspect / aspect : 1.0f);
    if (!Framing()) return {reference / authored, 0};

    // The interface shown now, in clip-space units.
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    std::vector<ClipRect> rects;
    for (const Ref<RectTransform>& ref : KeepClearOf) {
        const RectTransform* rt = ref.Get();
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        const glm::vec2 lo = glm::min(glm::vec2(c[0]), glm::vec2(c[2])) / screen * 2.0f - 1.0f;
        const glm::vec2 hi = glm::max(glm::vec2(c[0]), glm::vec2(c[2])) / screen * 2.0f - 1.0f;
        if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) continue; // shrunk away
        rects.push_back({lo.x, hi.x, lo.y, hi.y});
    }

    // Where the points lie one unit ahead of the camera.
    const Transform* t = cam->transform();
    const glm::quat toView = glm::inverse(t->rotation());
    Spread u;
    bool any = false;
    for (const glm::vec3& point : FramedPoints) {
        const glm::vec3 v = toView * (point - t->position());
        if (v.z <= cam->nearClipPlane) continue; // behind: no lens brings it in
        const glm::vec2 p(v.x / v.z, v.y / v.z);
        u = any ? Spread{std::min(u.left, p.x), std::max(u.right, p.x), std::min(u.low, p.y),
                         std::max(u.high, p.y)}
                : Spread{p.x, p.x, p.y, p.y};
        any = true;
    }
    if (!any) return {reference / authored, 0};

    // As close as the points allow (at most MaxZoomIn times closer than the view made for the reference
    // screen): the least half-height at which some shift keeps them clear, found by halving.
    const float side = 2 * SideMargin, edge = 2 * EdgeMargin;
    float shift = 0;
    float closest = MaxZoomIn > 1 ? reference / MaxZoomIn : reference;
    if (ShiftFor(u, closest, aspect, side, edge, rects, shift)) return {closest / authored, shift};
    float far = closest;
    bool fits = false;
    for (int i = 0; i < 8 && !fits; ++i) {
        far *= 2;
        fits = ShiftFor(u, far, aspect, side, edge, rects, shift);
    }
    if (!fits) return {reference / authored, 0}; // nothing keeps them clear: the view as made
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (closest + far);
        float at = 0;
        if (ShiftFor(u, mid, aspect, side, edge, rects, at))
            far = mid;
        else
            closest = mid;
    }
    ShiftFor(u, far, aspect, side, edge, rects, shift);
    return {far / authored, shift};
}

} // namespace ostrel
