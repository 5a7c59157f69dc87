/*
 * Gives each object a slot in one shared table so that stale handles can be told from live ones.
 * Constructors acquire a slot, and the destructor or ReleaseHandle gives it back. Object::Resolve
 * reads the slots through a static pointer and count, which Publish must refresh whenever the
 * vector grows.
 */
#include "platform/core/Object.h"

#include <vector>

namespace ostrel {

// Every object's slot; slot 0 stays empty.
struct HandleTable {
    std::vector<Object::HandleSlot> slots{Object::HandleSlot{}};
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;

    HandleTable() { Publish(); }
    ~HandleTable() {
        Object::s_slots = nullptr;
        Object::s_slotCount = 0;
    }
    void Publish() {
        Object::s_slots = slots.data();
        Object::s_slotCount = static_cast<uint32_t>(slots.size());
    }

    Handle Acquire(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Object::HandleSlot{});
            // Growing may move the array, which would leave Resolve reading freed memory; reusing
            // a free slot moves nothing.
            Publish();
        }
        slots[index].object = object;
        return Handle{index, slots[index].generation};
    }

    void Release(Handle handle) {
        // ReleaseHandle leaves index 0 behind, so the destructor's later release stops here.
        if (handle.index == 0 || handle.index >= slots.size()) return;
        Object::HandleSlot& slot = slots[handle.index];
        if (slot.generation != handle.generation) return;
        slot.object = nullptr;
        // A handle {5, 1} stops matching once slot 5 reaches generation 2, even after the slot is
        // reused.
        ++slot.generation;
        freeSlots.push_back(handle.index);
    }
};

namespace {
HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() : _handle(Table().Acquire(this)), _instanceId(Table().nextInstanceId++) {}

Object::Object(const Object& other)
    : _name(other._name), _handle(Table().Acquire(this)), _instanceId(Table().nextInstanceId++) {}

Object& Object::operator=(const Object& other) {
    _name = other._name; // identity stays
    return *this;
}

Object::~Object() {
    Table().Release(_handle);
}

void Object::ReleaseHandle() {
    Table().Release(_handle);
    _handle = Handle{};
}

} // namespace ostrel
