/*
 * Finds newly begun contacts by building a fresh hash set of this step's keys while looking each
 * key up in the previous step's set, then swapping the two. A separated pair is simply absent from
 * the new set, so nothing is deleted.
 */
#include "platform/physics/ContactTracker.h"

#include <utility>

namespace ostrel {

namespace {
size_t Slot(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
} // namespace

bool ContactTracker::Contains(const std::vector<uint64_t>& table, uint64_t key) {
    if (table.empty()) return false;
    const size_t mask = table.size() - 1;
    for (size_t i = Slot(key, mask);; i = (i + 1) & mask) {
        if (table[i] == key) return true;
        if (table[i] == 0) return false;
    }
}

void ContactTracker::Insert(std::vector<uint64_t>& table, uint64_t key) {
    const size_t mask = table.size() - 1;
    size_t i = Slot(key, mask);
    while (table[i] != 0 && table[i] != key)
        i = (i + 1) & mask;
    table[i] = key;
}

void ContactTracker::Update(const std::vector<Pair>& overlapping, std::vector<Pair>& began) {
    began.clear();
    // At most half full, so probes stay short.
    size_t capacity = 16;
    // A power of two lets the index wrap by masking, and the spare zero slots end each probe: 9
    // pairs need 18, so 16 doubles to 32.
    while (capacity < 2 * overlapping.size())
        capacity *= 2;
    _next.assign(capacity, 0);
    for (const Pair& pair : overlapping) {
        if (!Contains(_table, pair.key)) began.push_back(pair);
        Insert(_next, pair.key);
    }
    std::swap(_table, _next);
    _count = overlapping.size();
}

} // namespace ostrel
