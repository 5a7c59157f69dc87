#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.h"

namespace ostrel {

/// The broad phase: a uniform grid over the two axes along which the boxes spread most (the ground
/// plane on a battlefield), rebuilt at every call. The cell is about the size of a typical box, so a
/// unit covers one to four cells and meets only its neighbours; boxes much larger than a cell (the
/// ground, a slot row) are kept out of the grid and checked against every box.
class GridBroadPhase {
public:
    /// Every overlapping pair of `boxes` (touching counts), each once as (lower index, higher index),
    /// in an order that depends only on the boxes. `pairs` is cleared first.
    void FindPairs(const std::vector<Aabb>& boxes, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
    /// The cell edge of the last call.
    float cellSize() const { return _cell; }
    /// How many boxes the last call checked against all others.
    size_t largeCount() const { return _large.size(); }

private:
    struct Span {
        int u0, u1, v0, v1; // the cells a box covers, inclusive
    };
    void ChooseLayout(const std::vector<Aabb>& boxes);

    int _u = 0, _v = 2; // the two grid axes
    float _cell = 1;
    float _originU = 0, _originV = 0;
    int _cellsU = 1, _cellsV = 1;
    std::vector<uint32_t> _small, _large;
    std::vector<Span> _spans;         // per box; meaningful for the small ones
    std::vector<uint32_t> _cellStart; // per cell, into _cellItems (counting sort)
    // A box filed in a cell, with the first cell it covers (to report a pair from one cell only).
    struct Item {
        uint32_t index;
        int u0, v0;
    };
    std::vector<Item> _cellItems; // cell by cell
    std::vector<float> _scratch;
    std::vector<uint32_t> _scratchFill;
};

} // namespace ostrel
