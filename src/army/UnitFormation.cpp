/*
 * Binds the two unit spacings to their editor field names.
 */
#include "army/UnitFormation.h"

namespace ostrel {

void UnitFormation::Fields(FieldVisitor& v) {
    v("XOffset", XOffset);
    v("YOffset", YOffset);
}

} // namespace ostrel
