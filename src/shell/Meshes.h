#pragma once
#include "platform/core/Field.h"

namespace ostrel::generated {

/// The constants asset's mesh group: no meshes are named yet.
struct Meshes {
    void Fields(FieldVisitor& v) { (void)v; }
};

} // namespace ostrel::generated
