#include "platform/physics/SweepBroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {
// One test for all six numbers: a NaN or an infinity anywhere makes the sum NaN or infinite.
bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z);
}
} // namespace

void SweepBroadPhase::ChooseAxis(const std::vector<Aabb>& boxes) {
    glm::vec3 sum(0), sumSq(0);
    size_t finite = 0;
    for (const Aabb& b : boxes) {
        if (!Finite(b)) continue;
        glm::vec3 c = b.Center();
        sum += c;
        sumSq += c * c;
        ++finite;
    }
    if (!finite) return;
    const glm::vec3 spread = sumSq - sum * sum / static_cast<float>(finite);
    _axis = spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
}

void SweepBroadPhase::Sort(const std::vector<Aabb>& boxes) {
    // The boxes of the last call that still exist, then the new ones; the indices stay 0 … n-1.
    const size_t n = boxes.size();
    const size_t kept = std::min(n, _sorted.size());
    std::erase_if(_sorted, [n](const Entry& e) { return e.index >= n; });
    for (size_t i = kept; i < n; ++i)
        _sorted.push_back({0, static_cast<uint32_t>(i)});
    _brokenCount = 0;
    for (Entry& e : _sorted) {
        const Aabb& b = boxes[e.index];
        if (Finite(b)) {
            e.min = b.min[_axis];
        } else {
            e.min = std::numeric_limits<float>::infinity();
            ++_brokenCount;
        }
    }
    auto before = [](const Entry& a, const Entry& b) {
        return a.min != b.min ? a.min < b.min : a.index < b.index;
    };
    // Insertion sort, nearly linear on last call's order; a shuffled start (a new axis, many new
    // boxes) gives up on it early for the general sort.
    size_t moves = 0;
    const size_t budget = 8 * n + 64;
    for (size_t p = 1; p < _sorted.size(); ++p) {
        const Entry e = _sorted[p];
        size_t q = p;
        for (; q > 0 && before(e, _sorted[q - 1]); --q)
            _sorted[q] = _sorted[q - 1];
        _sorted[q] = e;
        moves += p - q;
        if (moves > budget) {
            std::sort(_sorted.begin(), _sorted.end(), before);
            break;
        }
    }
}

void SweepBroadPhase::FindPairs(const std::vector<Aabb>& boxes,
                                std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    pairs.clear();
    const size_t n = boxes.size();
    if (n < 2) {
        _brokenCount = n == 1 && !Finite(boxes[0]) ? 1 : 0;
        return;
    }
    ChooseAxis(boxes);
    Sort(boxes);
    auto report = [&pairs](uint32_t a, uint32_t b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); };

    // The sweep: each box meets the boxes that start along the axis before it ends.
    const size_t finite = n - _brokenCount;
    const int axis = _axis;
    for (size_t p = 0; p < finite; ++p) {
        const uint32_t a = _sorted[p].index;
        const Aabb& box = boxes[a];
        const float end = box.max[axis];
        for (size_t q = p + 1; q < finite && _sorted[q].min <= end; ++q) {
            const uint32_t b = _sorted[q].index;
            if (box.Overlaps(boxes[b])) report(a, b);
        }
    }
    // Broken boxes (at the end, by index) against everything else and each other once.
    for (size_t p = finite; p < n; ++p) {
        const uint32_t a = _sorted[p].index;
        for (size_t q = 0; q < n; ++q)
            if (q != p && (q < finite || q > p) && boxes[a].Overlaps(boxes[_sorted[q].index]))
                report(a, _sorted[q].index);
    }
}

} // namespace ostrel
