#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

/// Names materials and shaders the build must keep although no scene object uses them yet (by the
/// renderer's names); no behaviour.
class ShaderReferences : public Component {
public:
    std::vector<std::string> materialsToInclude;
    std::vector<std::string> shadersToInclude;

    /// Editor fields "materialsToInclude", "shadersToInclude".
    void Fields(FieldVisitor& v) override {
        v("materialsToInclude", materialsToInclude);
        v("shadersToInclude", shadersToInclude);
    }
};

} // namespace ostrel
