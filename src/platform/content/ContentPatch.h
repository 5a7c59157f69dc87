#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace ostrel {

/// A content patch applied to a file's text before it is built: the {"template": ..., "overrides": ...}
/// form a template's instance takes, naming any file by its store path. For a template or a scene,
/// each override key is "Child/Path:Type" (or "Type" for the root; in a scene the path starts with a
/// root object's name) and its fields replace that component's; a path that reaches a placed template
/// adds the rest of the key to that placement's own overrides. For an asset the key is the asset's
/// type and its fields replace the asset's.
class ContentPatch {
public:
    /// Applies one {"template", "overrides"} to `target`, the text of the file at `path`; faults go to
    /// `errors` at `file` and `pointer` (the patch's own place).
    static void Apply(nlohmann::json& target, const std::string& path, const nlohmann::json& overrides,
                      const std::string& file, const std::string& pointer, ContentErrors& errors);
};

} // namespace ostrel
