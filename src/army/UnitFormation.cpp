#include "army/UnitFormation.h"

namespace ostrel {

void UnitFormation::Fields(FieldVisitor& v) {
    v.InRange("XOffset", XOffset, -100, 100);
    v.InRange("YOffset", YOffset, -100, 100);
}

} // namespace ostrel
