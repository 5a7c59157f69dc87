#include "platform/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace ostrel {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Entry of a ray (unit direction) into a sphere, when the origin lies outside it.
std::optional<ShapeHit> EnterSphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    glm::vec3 oc = o - c;
    float b = glm::dot(oc, d);
    float disc = b * b - (glm::dot(oc, oc) - r * r);
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    glm::vec3 n = oc + d * t;
    float len = glm::length(n);
    return ShapeHit{t, len > 0 ? n / len : -d};
}

// Entry into the side of the capsule's cylinder, between its two end circles.
std::optional<ShapeHit> EnterCylinderSide(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                                          const glm::vec3& b, float r) {
    glm::vec3 axis = b - a;
    float length = glm::length(axis);
    if (length <= 0) return std::nullopt;
    glm::vec3 u = axis / length;
    glm::vec3 oc = o - a;
    glm::vec3 dPerp = d - u * glm::dot(d, u);
    glm::vec3 oPerp = oc - u * glm::dot(oc, u);
    float A = glm::dot(dPerp, dPerp);
    if (A < 1e-12f) return std::nullopt; // along the axis: only the end spheres can be entered
    float B = glm::dot(oPerp, dPerp);
    float disc = B * B - A * (glm::dot(oPerp, oPerp) - r * r);
    if (disc < 0) return std::nullopt;
    float t = (-B - std::sqrt(disc)) / A;
    if (t < 0) return std::nullopt;
    float y = glm::dot(oc + d * t, u);
    if (y < 0 || y > length) return std::nullopt;
    glm::vec3 n = oPerp + dPerp * t;
    float len = glm::length(n);
    return ShapeHit{t, len > 0 ? n / len : -d};
}

// Clips the line o + t d to the box's slabs; returns false when it misses. `enterAxis` is the slab
// whose plane the line crosses last on the way in (-1 when no slab limits the entry).
bool ClipToBox(const PhysicsShape& box, const glm::vec3& o, const glm::vec3& d, float& tEnter, float& tExit,
               int& enterAxis, float& enterSign) {
    glm::vec3 lo = box.ToBoxFrame(o);
    glm::vec3 ld(glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2]));
    tEnter = -kInfinity;
    tExit = kInfinity;
    enterAxis = -1;
    enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float h = box.halfExtents[i];
        if (std::abs(ld[i]) < 1e-12f) {
            if (std::abs(lo[i]) > h) return false;
            continue;
        }
        float t1 = (-h - lo[i]) / ld[i];
        float t2 = (h - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = ld[i] > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

float PointSegmentDistanceSq2D(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec2 gap = p - (a + ab * t);
    return glm::dot(gap, gap);
}

float PointSegmentDistanceSq(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 gap = p - (a + ab * t);
    return glm::dot(gap, gap);
}

} // namespace

std::optional<ShapeHit> RaycastShape(const PhysicsShape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction, float maxDistance) {
    if (!(maxDistance >= 0) || glm::dot(direction, direction) == 0) return std::nullopt;
    std::optional<ShapeHit> best;
    if (shape.kind == PhysicsShape::Kind::Capsule) {
        if (PointSegmentDistanceSq(origin, shape.a, shape.b) <= shape.radius * shape.radius)
            return std::nullopt;
        // Outside the capsule its surface is first met where the first of its parts is entered: the side
        // of the cylinder or one of the two end spheres.
        for (auto hit : {EnterCylinderSide(origin, direction, shape.a, shape.b, shape.radius),
                         EnterSphere(origin, direction, shape.a, shape.radius),
                         EnterSphere(origin, direction, shape.b, shape.radius)})
            if (hit && (!best || hit->distance < best->distance)) best = hit;
    } else {
        float tEnter, tExit, sign;
        int axis;
        if (!ClipToBox(shape, origin, direction, tEnter, tExit, axis, sign)) return std::nullopt;
        if (tEnter < 0 || axis < 0) return std::nullopt; // starts inside, or the box lies behind
        best = ShapeHit{tEnter, shape.axis[axis] * sign};
    }
    if (best && best->distance > maxDistance) return std::nullopt;
    return best;
}

bool ShapeCoversPointXY(const PhysicsShape& shape, const glm::vec2& point) {
    if (shape.kind == PhysicsShape::Kind::Capsule) {
        // The capsule seen along z is the 2D capsule around the projected segment.
        return PointSegmentDistanceSq2D(point, glm::vec2(shape.a), glm::vec2(shape.b)) <=
               shape.radius * shape.radius;
    }
    float tEnter, tExit, sign;
    int axis;
    return ClipToBox(shape, glm::vec3(point, 0), glm::vec3(0, 0, 1), tEnter, tExit, axis, sign);
}

} // namespace ostrel
