#include "platform/core/StaticState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ostrel {

namespace {

struct Entry {
    const void* key;
    StaticState::Reset reset;
};

// Made by the first registration, so it outlives every piece registered at static initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

bool StaticState::Register(const void* key, Reset reset) {
    std::vector<Entry>& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    if (it != entries.end())
        it->reset = std::move(reset);
    else
        entries.push_back({key, std::move(reset)});
    return true;
}

void StaticState::Unregister(const void* key) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.key == key; });
}

void StaticState::ResetAll() {
    // A copy: a reset may register or unregister another piece.
    std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.reset) e.reset();
}

size_t StaticState::Count() {
    return Entries().size();
}

} // namespace ostrel
