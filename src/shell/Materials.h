#pragma once
#include <string>
#include <vector>

#include "platform/core/Field.h"

namespace ostrel::generated {

/// Materials named in the constants asset (by the renderer's model names); nothing reads them yet.
struct Materials {
    std::vector<std::string> cube;

    void Fields(FieldVisitor& v) { v("cube", cube); }
};

} // namespace ostrel::generated
