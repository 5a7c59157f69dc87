#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/Field.h"

namespace ostrel {

/// Looks a reference text ("templates/x", "#Child/Grandchild", "#Child:Type") up; null when dangling,
/// with `why` saying why (or `JsonFieldReader::ALREADY_REPORTED` when an earlier error covers it).
using ReferenceResolver =
    std::function<Object*(const std::string& text, const FieldType& type, std::string& why)>;

/// Fills declared fields from a JSON object, strictly: unknown keys, wrong types and dangling
/// references are errors (reported with the JSON pointer); keys absent from the JSON keep the
/// field's default.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string pointer,
                    ContentErrors& errors, const ReferenceResolver& resolve);

    void Field(const char* name, void* value, const FieldType& type) override;
    void Require(const char* name, bool ok, const std::string& requirement) override;
    /// Reports every key of the object that no declared field took (call after visiting); keys in
    /// `reserved` are the caller's own.
    void ReportUnknown(std::initializer_list<const char*> reserved = {});

    /// A resolver's `why` for a reference into a file whose own error was reported: no second error.
    static constexpr const char* ALREADY_REPORTED = "(already reported)";

    /// Reads one value of any field type; true when it was read.
    static bool ReadValue(const nlohmann::json& j, void* value, const FieldType& type,
                          const std::string& file, const std::string& pointer, ContentErrors& errors,
                          const ReferenceResolver& resolve);

private:
    const nlohmann::json& _object;
    std::string _file;
    std::string _pointer;
    ContentErrors& _errors;
    const ReferenceResolver& _resolve;
    std::vector<std::string> _seen;
};

} // namespace ostrel
