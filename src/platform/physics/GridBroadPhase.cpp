#include "platform/physics/GridBroadPhase.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {
constexpr float CELL_PER_TYPICAL_BOX = 1.0f;

// One test for all six numbers: a NaN or an infinity anywhere makes the sum NaN or infinite.
bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z);
}
} // namespace

void GridBroadPhase::ChooseLayout(const std::vector<Aabb>& boxes) {
    const size_t n = boxes.size();
    // Grid axes: drop the axis along which the centres spread least (height, on a battlefield).
    glm::vec3 sum(0), sumSq(0);
    size_t finite = 0;
    for (const Aabb& b : boxes) {
        if (!Finite(b)) continue;
        glm::vec3 c = b.Center();
        sum += c;
        sumSq += c * c;
        ++finite;
    }
    glm::vec3 spread = finite ? sumSq - sum * sum / static_cast<float>(finite) : glm::vec3(0);
    int flat = spread.x <= spread.y ? (spread.x <= spread.z ? 0 : 2) : (spread.y <= spread.z ? 1 : 2);
    _u = flat == 0 ? 1 : 0;
    _v = flat == 2 ? 1 : 2;

    // Cell: the mean box size, taken again without the boxes far above it so that the ground or a few
    // huge volumes do not coarsen the grid for everyone.
    _scratch.resize(n);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Aabb& b = boxes[i];
        _scratch[i] = Finite(b) ? std::max(b.max[_u] - b.min[_u], b.max[_v] - b.min[_v]) : -1.0f;
        if (_scratch[i] >= 0) total += _scratch[i];
    }
    const double mean = finite ? total / static_cast<double>(finite) : 0.0;
    double kept = 0;
    size_t keptCount = 0;
    for (float extent : _scratch) {
        if (extent < 0 || extent > 4 * mean) continue;
        kept += extent;
        ++keptCount;
    }
    const float typical = keptCount ? static_cast<float>(kept / static_cast<double>(keptCount)) : 0.0f;
    _cell = typical > 1e-4f ? CELL_PER_TYPICAL_BOX * typical : 1.0f;

    _small.clear();
    _large.clear();
    float lowU = 0, lowV = 0, highU = 0, highV = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Aabb& b = boxes[i];
        if (_scratch[i] < 0 || _scratch[i] > 4 * _cell) {
            _large.push_back(i);
            continue;
        }
        if (_small.empty()) {
            lowU = b.min[_u], lowV = b.min[_v], highU = b.max[_u], highV = b.max[_v];
        } else {
            lowU = std::min(lowU, b.min[_u]), lowV = std::min(lowV, b.min[_v]);
            highU = std::max(highU, b.max[_u]), highV = std::max(highV, b.max[_v]);
        }
        _small.push_back(i);
    }
    // A few boxes scattered far apart would make a huge empty grid: widen the cells instead.
    const double limit = std::max<double>(64.0, 4.0 * static_cast<double>(_small.size()));
    for (;;) {
        double cellsU = std::floor((highU - lowU) / _cell) + 1,
               cellsV = std::floor((highV - lowV) / _cell) + 1;
        if (cellsU * cellsV <= limit) {
            _cellsU = static_cast<int>(cellsU);
            _cellsV = static_cast<int>(cellsV);
            break;
        }
        _cell *= static_cast<float>(std::sqrt(cellsU * cellsV / limit)) * 1.01f;
    }
    _originU = lowU;
    _originV = lowV;
}

void GridBroadPhase::FindPairs(const std::vector<Aabb>& boxes,
                               std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    pairs.clear();
    const size_t n = boxes.size();
    if (n < 2) return;
    ChooseLayout(boxes);

    // Counting sort of the small boxes into the cells they cover.
    _spans.resize(n);
    _cellStart.assign(static_cast<size_t>(_cellsU) * _cellsV + 1, 0);
    // Every small box lies above the origin, so truncation is the floor (a rounding below zero clamps).
    const float perCell = 1.0f / _cell;
    auto cellOf = [perCell](float x, float origin, int cells) {
        return std::clamp(static_cast<int>((x - origin) * perCell), 0, cells - 1);
    };
    for (uint32_t i : _small) {
        const Aabb& b = boxes[i];
        Span s{cellOf(b.min[_u], _originU, _cellsU), cellOf(b.max[_u], _originU, _cellsU),
               cellOf(b.min[_v], _originV, _cellsV), cellOf(b.max[_v], _originV, _cellsV)};
        _spans[i] = s;
        for (int v = s.v0; v <= s.v1; ++v)
            for (int u = s.u0; u <= s.u1; ++u)
                ++_cellStart[static_cast<size_t>(v) * _cellsU + u + 1];
    }
    for (size_t c = 1; c < _cellStart.size(); ++c)
        _cellStart[c] += _cellStart[c - 1];
    _cellItems.resize(_cellStart.back());
    std::vector<uint32_t>& fill = _scratchFill;
    fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (uint32_t i : _small) {
        const Span& s = _spans[i];
        for (int v = s.v0; v <= s.v1; ++v)
            for (int u = s.u0; u <= s.u1; ++u)
                _cellItems[fill[static_cast<size_t>(v) * _cellsU + u]++] = {i, s.u0, s.v0};
    }

    // Pairs within each cell; two boxes sharing several cells are reported only from the first of them.
    for (int v = 0; v < _cellsV; ++v)
        for (int u = 0; u < _cellsU; ++u) {
            size_t cell = static_cast<size_t>(v) * _cellsU + u;
            for (uint32_t p = _cellStart[cell]; p < _cellStart[cell + 1]; ++p)
                for (uint32_t q = p + 1; q < _cellStart[cell + 1]; ++q) {
                    const Item& ia = _cellItems[p];
                    const Item& ib = _cellItems[q];
                    if (std::max(ia.u0, ib.u0) != u || std::max(ia.v0, ib.v0) != v) continue;
                    uint32_t a = ia.index, b = ib.index;
                    if (boxes[a].Overlaps(boxes[b])) pairs.emplace_back(std::min(a, b), std::max(a, b));
                }
        }

    // Large boxes against everything else (and each other once).
    for (size_t k = 0; k < _large.size(); ++k) {
        uint32_t a = _large[k];
        for (uint32_t b : _small)
            if (boxes[a].Overlaps(boxes[b])) pairs.emplace_back(std::min(a, b), std::max(a, b));
        for (size_t m = k + 1; m < _large.size(); ++m) {
            uint32_t b = _large[m];
            if (boxes[a].Overlaps(boxes[b])) pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
}

} // namespace ostrel
