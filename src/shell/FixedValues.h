#pragma once
#include <string>
#include <vector>

#include "platform/core/Field.h"

namespace ostrel::generated {

/// Values fixed in code rather than set in the editor: a list of 100 nicknames, "First Last".
struct FixedValues {
    std::vector<std::string> nicknames;

    /// Fills the nicknames.
    FixedValues();
    /// No editor fields: the constructor fills everything.
    void Fields(FieldVisitor& v) { (void)v; }
};

} // namespace ostrel::generated
