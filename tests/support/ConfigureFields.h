#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/JsonFieldReader.h"
#include "platform/core/Component.h"

namespace ostrel::test {

/// Sets a component's editor fields from JSON as content would (references are not resolved); each
/// fault, an unknown field included, fails the test.
inline void ConfigureFields(Component& component, const nlohmann::json& fields) {
    ContentErrors errors;
    ReferenceResolver none = [](const std::string&, const FieldType&, std::string&) -> Object* {
        return nullptr;
    };
    JsonFieldReader reader(fields, "test", "", errors, none);
    component.Fields(reader);
    reader.ReportUnknown();
    for (const ContentError& e : errors)
        ADD_FAILURE() << e.ToString();
}

} // namespace ostrel::test
