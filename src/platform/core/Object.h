#pragma once
#include <cstdint>
#include <string>

namespace ostrel {

/// Identity of an engine object in the handle table: slot index plus the slot's generation.
struct Handle {
    uint32_t index = 0;      ///< slot in the table; 0 is never used, so a default handle is empty
    uint32_t generation = 0; ///< bumped every time the slot is released
    bool operator==(const Handle&) const = default;
};

/// Base of everything the engine hands out references to: game objects, components and assets.
/// Every object owns one slot of the handle table from construction until it is torn down; a `Ref`
/// to it reads as empty from then on. Copying an object gives the copy an identity of its own.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    /// The object's name (a game object's name, or the component's object's name for components).
    virtual const std::string& GetName() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    /// A number unique to this object for the whole run.
    int GetInstanceID() const { return _instanceId; }

    /// The handle that `Ref` stores.
    Handle GetHandle() const { return _handle; }

    /// Looks a live handle up: the object, or null once it has been torn down. Inline, since every
    /// `Ref` read comes here.
    static Object* Resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= s_slotCount) return nullptr;
        const HandleSlot& slot = s_slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    /// True once the object's destruction hooks have run (it may still be readable until the end of
    /// the destruction pass). Events never call a destroyed subscriber.
    bool IsDestroyed() const { return _destroyed; }

protected:
    /// Ends this object's identity early: every `Ref` to it reads as empty from now on.
    void ReleaseHandle();

    std::string _name;
    bool _destroyed = false;

private:
    friend struct HandleTable;
    // One slot per live object. A released slot bumps its generation, so stale handles never match a
    // newer object that reuses the slot.
    struct HandleSlot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // The table's slots as Resolve reads them (kept by the table in Object.cpp; empty once it is gone).
    static inline const HandleSlot* s_slots = nullptr;
    static inline uint32_t s_slotCount = 0;

    Handle _handle;
    int _instanceId = 0;
};

} // namespace ostrel
