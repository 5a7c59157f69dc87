#pragma once
#include <glm/vec2.hpp>

namespace ostrel {

/// An axis-aligned rectangle in a rect transform's local plane: its lower-left corner and its size.
struct UIRect {
    glm::vec2 min{0, 0};  ///< lower-left corner
    glm::vec2 size{0, 0}; ///< width and height; negative when offsets cross, and then it contains nothing

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// True when `p` lies inside or on the edge.
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UIRect&) const = default;
};

} // namespace ostrel
