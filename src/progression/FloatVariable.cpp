/*
 * Changes one shared float and raises the event only after storing it, so listeners read the new
 * value.
 */
#include "progression/FloatVariable.h"

namespace ostrel {

void FloatVariable::Fields(FieldVisitor& v) {
    v("Value", _value);
}

void FloatVariable::Add(float amount) {
    _value += amount;
    ValueChangedEvent.Invoke();
}

void FloatVariable::ResetValue() {
    _value = 0;
    ValueChangedEvent.Invoke();
}

} // namespace ostrel
