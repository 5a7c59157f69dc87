#pragma once
#include "platform/core/Field.h"
#include "platform/core/Object.h"

namespace ostrel {

/// A shared data asset loaded from content (formations, curves, constants, stat tables...). Assets
/// are never copied by Instantiate: references to them are kept as they are.
class Asset : public Object {
public:
    /// The asset's editor fields (see FieldVisitor).
    virtual void Fields(FieldVisitor& v) { (void)v; }
};

} // namespace ostrel
