#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace ostrel {

namespace {

float PointBoxDistanceSq(const glm::vec3& local, const glm::vec3& half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float excess = std::abs(local[i]) - half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// Separating-axis test of two oriented boxes: the three face axes of each and the nine edge-pair cross
// products. The small slack on |R| keeps near-parallel edges (whose cross products vanish) from
// claiming a separation that is only rounding.
bool BoxesOverlap(const PhysicsShape& A, const PhysicsShape& B) {
    constexpr float kSlack = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::abs(R[i][j]) + kSlack;
        }
    glm::vec3 d = B.center - A.center;
    glm::vec3 t(glm::dot(d, A.axis[0]), glm::dot(d, A.axis[1]), glm::dot(d, A.axis[2]));
    const glm::vec3& a = A.halfExtents;
    const glm::vec3& b = B.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::abs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::abs(dist) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

} // namespace

float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2) {
    constexpr float kTiny = 1e-12f;
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            // Closest points of the two infinite lines, then clamped back onto the segments; parallel
            // segments take s = 0 and let the clamping of t find the nearest pair.
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

float SegmentBoxDistanceSq(const glm::vec3& p, const glm::vec3& q, const PhysicsShape& box) {
    // In the box's frame the squared distance along the segment is convex and, between the parameters
    // where the segment crosses a face plane, a plain quadratic: minimise each piece exactly.
    glm::vec3 p0 = box.ToBoxFrame(p);
    glm::vec3 d = box.ToBoxFrame(q) - p0;
    const glm::vec3& h = box.halfExtents;
    std::array<float, 8> ts{};
    int count = 0;
    ts[count++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float bound : {-h[i], h[i]}) {
            float t = (bound - p0[i]) / d[i];
            if (t > 0 && t < 1) ts[count++] = t;
        }
    }
    ts[count++] = 1;
    for (int i = 1; i < count; ++i) // at most eight values: a plain insertion sort
        for (int k = i; k > 0 && ts[k - 1] > ts[k]; --k)
            std::swap(ts[k - 1], ts[k]);

    float best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < count; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        glm::vec3 mid = p0 + d * ((t0 + t1) * 0.5f);
        float A = 0, B = 0;
        for (int i = 0; i < 3; ++i) {
            float face;
            if (mid[i] > h[i])
                face = h[i];
            else if (mid[i] < -h[i])
                face = -h[i];
            else
                continue;
            A += d[i] * d[i];
            B += 2 * d[i] * (p0[i] - face);
        }
        float t = A > 0 ? std::clamp(-B / (2 * A), t0, t1) : t0;
        best = std::min(best, PointBoxDistanceSq(p0 + d * t, h));
        if (best == 0) break;
    }
    return best;
}

bool ShapesOverlap(const PhysicsShape& first, const PhysicsShape& second) {
    using Kind = PhysicsShape::Kind;
    if (first.kind == Kind::Capsule && second.kind == Kind::Capsule) {
        float reach = first.radius + second.radius;
        // Bodies pressed together (most pairs in a melee): the middles of the two segments are already
        // within reach, with a margin far wider than the closest-point search's rounding.
        const glm::vec3 middles = (first.a + first.b - second.a - second.b) * 0.5f;
        if (glm::dot(middles, middles) < reach * reach * 0.98f) return true;
        return SegmentSegmentDistanceSq(first.a, first.b, second.a, second.b) <= reach * reach;
    }
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
    const PhysicsShape& capsule = first.kind == Kind::Capsule ? first : second;
    const PhysicsShape& box = first.kind == Kind::Box ? first : second;
    const float r2 = capsule.radius * capsule.radius;
    // Cheap answers first, since most pairs that get here stay as they were: an end within reach of the
    // box, or the ball around the whole capsule clear of it.
    if (PointBoxDistanceSq(box.ToBoxFrame(capsule.a), box.halfExtents) <= r2) return true;
    if (capsule.a == capsule.b) return false;
    if (PointBoxDistanceSq(box.ToBoxFrame(capsule.b), box.halfExtents) <= r2) return true;
    glm::vec3 half = (capsule.b - capsule.a) * 0.5f;
    float reach = std::sqrt(glm::dot(half, half)) + capsule.radius;
    if (PointBoxDistanceSq(box.ToBoxFrame(capsule.center), box.halfExtents) > reach * reach) return false;
    return SegmentBoxDistanceSq(capsule.a, capsule.b, box) <= r2;
}

} // namespace ostrel
