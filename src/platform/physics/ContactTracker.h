#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel {

/// Remembers which collider pairs overlap, so that a contact begins once and again only after the pair
/// has separated. Colliders are named by their registration numbers (never 0); a collider that leaves
/// the world and comes back has a new number, so its contacts begin anew.
class ContactTracker {
public:
    /// One overlapping pair this step: its key and two numbers the caller wants back (list indices).
    struct Pair {
        uint64_t key;    ///< Key() of the two colliders
        uint32_t first;  ///< the caller's number for one collider
        uint32_t second; ///< the caller's number for the other
    };

    /// The order-free key of two registration numbers.
    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

    /// Takes this step's overlapping pairs (each key once) and fills `began`, in the same order, with
    /// those that did not overlap at the previous step; separated pairs are forgotten.
    void Update(const std::vector<Pair>& overlapping, std::vector<Pair>& began);
    /// Pairs overlapping as of the last update.
    size_t OverlappingCount() const { return _count; }

private:
    // Open-addressing sets of keys (0 marks an empty slot), sized to a power of two.
    static bool Contains(const std::vector<uint64_t>& table, uint64_t key);
    static void Insert(std::vector<uint64_t>& table, uint64_t key);

    std::vector<uint64_t> _table, _next;
    size_t _count = 0;
};

} // namespace ostrel
