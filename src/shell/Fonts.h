#pragma once
#include "platform/core/Field.h"

namespace ostrel::generated {

/// The constants asset's font group: no fonts are named yet.
struct Fonts {
    void Fields(FieldVisitor& v) { (void)v; }
};

} // namespace ostrel::generated
