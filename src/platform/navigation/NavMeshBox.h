#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Field.h"

namespace ostrel {

/// An axis-aligned box that a `NavMeshSurface` adds to its ground: a rock or a wall when taller than a
/// climb step, a low platform otherwise. Placed relative to the surface's object.
struct NavMeshBox {
    /// Middle of the box.
    glm::vec3 center{0.0f};
    /// Full extent along each axis.
    glm::vec3 size{1.0f};
    /// Navigation area (0..15) of the box's faces.
    int32_t area = 0;

    /// Editor fields "center", "size" and "area".
    void Fields(FieldVisitor& v) {
        v("center", center);
        v.NonNegative("size", size);
        v("area", area);
    }
};

} // namespace ostrel
