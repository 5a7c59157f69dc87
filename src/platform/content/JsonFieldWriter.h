#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Field.h"

namespace ostrel {

class ResourceStore;

/// Writes declared fields out as JSON in the form the loader reads (the developer inspector's view of
/// an object). References print as their store path when they have one, else as the target's name.
class JsonFieldWriter : public FieldVisitor {
public:
    explicit JsonFieldWriter(const ResourceStore* store = nullptr) : _store(store) {}
    void Field(const char* name, void* value, const FieldType& type) override;
    const nlohmann::json& result() const { return _result; }

    /// One value of any field type.
    static nlohmann::json Write(void* value, const FieldType& type, const ResourceStore* store);

private:
    const ResourceStore* _store;
    nlohmann::json _result = nlohmann::json::object();
};

} // namespace ostrel
