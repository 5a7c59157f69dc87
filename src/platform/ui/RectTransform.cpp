/*
 * Lays out UI rectangles inside their parents' rectangles, with nothing cached: a rect is computed
 * from the parent's on each call, up to the first ancestor that is not a RectTransform. The
 * anchored position is the local position minus a reference point derived from the parent's rect,
 * unless it still waits in _request. Changing anchors, pivot or size moves such reference points,
 * so those setters record the affected anchored positions, apply the change and write them back.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ostrel {

namespace {

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Testing x is enough, as both components are cleared together; NaN is unequal even to itself, so
// == could not find it.
bool HasRequest(const glm::vec2& request) {
    return !std::isnan(request.x);
}

} // namespace

void RectTransform::Fields(FieldVisitor& v) {
    // A copy made from this element takes placed values, except below a template's root, where the
    // anchored position travels as a request that each copy places against its own parent.
    if (!StoresRequest()) PlaceRequest();
    Transform::Fields(v);
    v("anchorMin", _anchorMin);
    v("anchorMax", _anchorMax);
    v("pivot", _pivot);
    v.InRange("sizeDelta", _sizeDelta, -100000, 100000);
    v.InRange("anchoredPosition", _request, -100000, 100000);
}

void RectTransform::Awake() {
    PlaceRequest();
}

// --- Layout values -----------------------------------------------------------------------------------

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.anchorMin of " + GetName() + " must be finite");
        return;
    }
    KeepAnchoredPositions([&] { _anchorMin = v; });
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.anchorMax of " + GetName() + " must be finite");
        return;
    }
    KeepAnchoredPositions([&] { _anchorMax = v; });
}

void RectTransform::SetPivot(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.pivot of " + GetName() + " must be finite");
        return;
    }
    KeepAnchoredPositions([&] { _pivot = v; });
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.sizeDelta of " + GetName() + " must be finite");
        return;
    }
    KeepAnchoredPositions([&] { _sizeDelta = v; });
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (StoresRequest()) {
        if (HasRequest(_request)) return _request;
    } else {
        // This const read may write the local position: with a request still waiting, the value
        // below would be outdated.
        const_cast<RectTransform*>(this)->PlaceRequest();
    }
    return glm::vec2(localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    if (!Finite(p)) {
        Log::Error("RectTransform.anchoredPosition of " + GetName() + " must be finite");
        return;
    }
    glm::vec2 local = AnchorReference() + p;
    SetLocalPosition(glm::vec3(local, localPosition().z));
    // Outside a template the request is dropped, or an older one still waiting would later
    // overwrite this position.
    _request = StoresRequest() ? p : glm::vec2(kNone);
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot);
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.offsetMin of " + GetName() + " must be finite");
        return;
    }
    glm::vec2 shift = v - offsetMin();
    // With pivot 0.5, size delta 100 and anchored position 0, offsetMin is -50. Setting it to -70
    // gives a shift of -20, a size delta of 120 and an anchored position of -10, so offsetMax
    // stays 50.
    glm::vec2 anchored = anchoredPosition() + shift * (glm::vec2(1) - _pivot);
    KeepAnchoredPositions([&] { _sizeDelta -= shift; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    if (!Finite(v)) {
        Log::Error("RectTransform.offsetMax of " + GetName() + " must be finite");
        return;
    }
    glm::vec2 shift = v - offsetMax();
    glm::vec2 anchored = anchoredPosition() + shift * _pivot;
    KeepAnchoredPositions([&] { _sizeDelta += shift; });
    // Comes last because KeepAnchoredPositions has just restored the old anchored position.
    SetAnchoredPosition(anchored);
}

// --- Computed rectangles ---------------------------------------------------------------------------------

UIRect RectTransform::rect() const {
    UIRect parent = parentRect();
    UIRect r;
    // Under a parent 200 wide, anchors 0 to 1 with size delta -20 give a width of 180. Nothing
    // here stops a negative size.
    r.size = parent.size * (_anchorMax - _anchorMin) + _sizeDelta;
    r.min = -_pivot * r.size;
    return r;
}

UIRect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : UIRect{};
}

glm::vec2 RectTransform::AnchorReference() const {
    UIRect parent = parentRect();
    // For a parent from -100 to 100, anchors 0 and 0.5 with pivot 0.5 give -100 + 200 * 0.25 =
    // -50.
    return parent.min + parent.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    PlaceRequestsUpwards();
    UIRect r = rect();
    glm::mat4 m = localToWorldMatrix();
    glm::vec2 lo = r.min, hi = r.max();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(local[i], 0, 1));
}

bool RectTransform::IntersectLine(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& localPoint,
                                  float& t) const {
    PlaceRequestsUpwards();
    glm::mat4 toLocal = worldToLocalMatrix();
    glm::vec3 o(toLocal * glm::vec4(origin, 1));
    glm::vec3 d(toLocal * glm::vec4(direction, 0));
    // The limit applies to the local direction, so the element's scale and the length of the
    // direction count. Negative t is accepted: the line extends behind its origin.
    if (std::abs(d.z) < 1e-6f) return false;
    // An affine map keeps the line parameter, so t is the same in world and local space.
    t = -o.z / d.z;
    localPoint = glm::vec2(o + t * d);
    return std::isfinite(t);
}

// --- Keeping anchored positions ----------------------------------------------------------------------------

void RectTransform::KeepAnchoredPositions(const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    kept.emplace_back(this, anchoredPosition());
    // All positions are read before the change, since afterwards they would be measured from the
    // moved reference points. The raw pointers must stay valid throughout the change.
    CollectAnchored(kept);
    change();
    for (auto& [element, anchored] : kept)
        element->SetAnchoredPosition(anchored);
}

void RectTransform::ChangeParent(const std::function<void()>& change) {
    // With equal anchors the size is the size delta under any parent, so the children's reference
    // points stay put. The element's own anchored position is not kept here.
    if (_anchorMin == _anchorMax || StoresRequest()) return change();
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    CollectAnchored(kept);
    change();
    for (auto& [element, anchored] : kept)
        element->SetAnchoredPosition(anchored);
}

void RectTransform::CollectAnchored(std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    // Every child's anchor point may move; a grandchild's only when its parent's size follows ours,
    // which takes anchors that span part of the parent.
    for (size_t i = 0; i < childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(GetChild(i));
        // Rects below a plain transform see an empty parent rect, so no change up here reaches
        // them.
        if (!child) continue;
        out.emplace_back(child, child->anchoredPosition());
        if (child->_anchorMin != child->_anchorMax) child->CollectAnchored(out);
    }
}

// --- Requests ----------------------------------------------------------------------------------------------

bool RectTransform::StoresRequest() const {
    // An element without a scene, or in an inert one, is not live; it stores requests only if it
    // has a parent.
    const GameObject* go = gameObject();
    bool live = go && go->scene() && !go->scene()->inert();
    return !live && go && go->parent();
}

void RectTransform::PlaceRequest() {
    if (!HasRequest(_request)) return;
    glm::vec2 local = AnchorReference() + _request;
    // Cleared so that the request is placed once and cannot undo later moves.
    _request = glm::vec2(kNone);
    SetLocalPosition(glm::vec3(local, localPosition().z));
}

void RectTransform::PlaceRequestsUpwards() const {
    for (const Transform* t = this; t; t = t->parent())
        if (auto* rt = dynamic_cast<const RectTransform*>(t); rt && !rt->StoresRequest())
            const_cast<RectTransform*>(rt)->PlaceRequest();
}

} // namespace ostrel
