#pragma once
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/UIRect.h"

namespace ostrel {

/// The transform of a UI element: a rectangle placed inside its parent's rectangle by anchors (fractions
/// of the parent rect), a pivot (fraction of its own rect), a size delta and an anchored position. In a
/// screen-space canvas one world unit is one pixel.
///
/// A live element's placement is its local position, as for every transform (world moves and tweens
/// write it); its anchored position is the local position measured from its anchor reference point.
/// Changing a rect through this class (anchors, pivot, size, offsets) keeps the anchored positions of
/// the element and of its descendants, so corner-anchored children follow a resized parent.
/// In content and templates the anchored position is the stored placement: a copy places itself
/// against its own parent when it wakes. A tree's root keeps its local position, as every copy does.
class RectTransform : public Transform {
public:
    void Fields(FieldVisitor& v) override;
    /// Places the element at the anchored position its content or template gave it.
    void Awake() override;

    // --- Layout values -------------------------------------------------------------------------------
    const glm::vec2& anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& v);
    const glm::vec2& anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& v);
    /// The point of the rect that its position names, as a fraction of its size ((0.5, 0.5) = centre).
    const glm::vec2& pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& v);
    /// Size minus the size the anchors span in the parent.
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& v);
    /// Position of the pivot relative to the anchor reference point (the anchors, blended by the pivot).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& p);
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 offsetMin() const;
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(const glm::vec2& v);
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 offsetMax() const;
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(const glm::vec2& v);

    // --- Computed rectangles -------------------------------------------------------------------------
    /// The rect in this element's own local space (the pivot is the origin).
    UIRect rect() const;
    /// The parent's rect in the parent's local space; an empty rect at the origin when the parent is
    /// not a rect transform (world-space canvases, tree roots).
    UIRect parentRect() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    /// Where the world line `origin + t * direction` meets this element's plane, in local rect
    /// coordinates, and at which t; false when the line runs parallel to the plane.
    bool IntersectLine(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& localPoint,
                       float& t) const;

    /// Runs `change` (which may alter this element's layout values), then puts the element and its
    /// descendants back at the anchored positions they had before: the base of every layout setter.
    void KeepAnchoredPositions(const std::function<void()>& change);

protected:
    /// A stretching element takes its size from its parent: its children keep their anchored
    /// positions across the move, so a copy made at the scene root and then put under a canvas shows
    /// its corner buttons in their corners.
    void ChangeParent(const std::function<void()>& change) override;

private:
    /// The anchor reference point in the parent's local space.
    glm::vec2 AnchorReference() const;
    /// In a template (not the root) the anchored position is kept as a request for the copies.
    bool StoresRequest() const;
    /// Turns a pending anchored-position request into the local position.
    void PlaceRequest();
    void PlaceRequestsUpwards() const;
    void CollectAnchored(std::vector<std::pair<RectTransform*, glm::vec2>>& out);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100, 100};
    glm::vec2 _request{std::numeric_limits<float>::quiet_NaN()}; // anchored position to place (NaN: none)
};

} // namespace ostrel
