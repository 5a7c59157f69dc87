#include "platform/core/Object.h"

#include <vector>

namespace ostrel {

namespace {

// One slot per live object. A released slot bumps its generation, so stale handles never match a
// newer object that reuses the slot.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

Handle Acquire(Object* object) {
    HandleTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    return Handle{index, t.slots[index].generation};
}

void Release(Handle handle) {
    HandleTable& t = Table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return;
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(handle.index);
}

} // namespace

Object::Object() : _handle(Acquire(this)), _instanceId(Table().nextInstanceId++) {}

Object::Object(const Object& other)
    : _name(other._name), _handle(Acquire(this)), _instanceId(Table().nextInstanceId++) {}

Object& Object::operator=(const Object& other) {
    _name = other._name; // identity stays
    return *this;
}

Object::~Object() {
    Release(_handle);
}

void Object::ReleaseHandle() {
    Release(_handle);
    _handle = Handle{};
}

Object* Object::Resolve(Handle handle) {
    HandleTable& t = Table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

} // namespace ostrel
