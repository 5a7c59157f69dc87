#pragma once
#include <functional>
#include <vector>

#include "platform/core/Field.h"

namespace ostrel {

/// One field found by a FieldCollector.
struct FieldSlot {
    const char* name;
    void* value;
    const FieldType* type;
};

/// Lists the fields an object declares, in declaration order.
class FieldCollector : public FieldVisitor {
public:
    void Field(const char* name, void* value, const FieldType& type) override {
        slots.push_back({name, value, &type});
    }
    std::vector<FieldSlot> slots;
};

/// Maps a referenced object to the object a copy should reference instead (or itself).
using RemapFunction = std::function<Object*(Object*)>;

/// Copies one field value of type `type` from `from` to `to`; references go through `remap`.
void CopyField(const FieldType& type, void* from, void* to, const RemapFunction& remap);

/// Copies every declared field of `from` into `to` (two objects of the same class).
template <class T> void CopyFields(T& from, T& to, const RemapFunction& remap) {
    FieldCollector a, b;
    from.Fields(a);
    to.Fields(b);
    for (size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i)
        CopyField(*a.slots[i].type, a.slots[i].value, b.slots[i].value, remap);
}

} // namespace ostrel
