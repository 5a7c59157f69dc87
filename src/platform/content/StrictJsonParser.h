#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace ostrel {

/// Parses one content file's text more strictly than plain JSON: a key given twice in one object, a
/// number beyond the range of a double and values nested deeper than `MAX_DEPTH` are refused, each
/// with its place, so nothing later (the loader, its messages) recurses without bound.
class StrictJsonParser {
public:
    /// Objects and lists inside one another; the shipped content nests about 16 deep.
    static constexpr size_t MAX_DEPTH = 100;

    /// Parses `text` into `out`; on failure fills `error`'s pointer and message and returns false.
    static bool Parse(const std::string& text, nlohmann::json& out, ContentError& error);
};

} // namespace ostrel
