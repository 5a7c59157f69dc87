#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.h"

namespace ostrel {

/// The broad phase: sort and sweep along the axis over which the box centres spread most (across the
/// field or along it, on a battlefield). The order of the boxes is kept from call to call, so a
/// step in which the boxes moved a little sorts them again in about one pass. Boxes with a coordinate
/// that is not finite stay out of the sweep and are checked against every box.
class SweepBroadPhase {
public:
    /// Every overlapping pair of `boxes` (touching counts), each once as (lower index, higher index),
    /// in an order that depends only on the boxes. `pairs` is cleared first.
    void FindPairs(const std::vector<Aabb>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
    /// The sweep axis of the last call (0 x, 1 y, 2 z).
    int axis() const { return _axis; }
    /// How many boxes the last call checked against all others (those not finite).
    size_t brokenCount() const { return _brokenCount; }

private:
    struct Entry {
        float min; // the box's lowest coordinate along the sweep axis; infinite for a broken box
        uint32_t index;
    };
    void ChooseAxis(const std::vector<Aabb>& boxes);
    void Sort(const std::vector<Aabb>& boxes);

    int _axis = 0;
    size_t _brokenCount = 0;
    std::vector<Entry> _sorted; // every box index, by (min, index) after Sort
};

} // namespace ostrel
