#pragma once
#include "platform/physics/PhysicsShape.h"

namespace ostrel {

/// True when two world shapes share a point; touching counts as overlapping. Exact for every pair of
/// kinds (capsule-capsule by segment distance, capsule-box by segment-to-box distance, box-box by
/// separating axes).
bool ShapesOverlap(const PhysicsShape& first, const PhysicsShape& second);

/// Squared distance between the segments p1-q1 and p2-q2 (either may be a single point).
float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2);

/// Squared distance from the segment p-q to a box (zero when they touch or cross).
float SegmentBoxDistanceSq(const glm::vec3& p, const glm::vec3& q, const PhysicsShape& box);

} // namespace ostrel
