#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Event.h"

namespace ostrel {

/// A shared data asset holding one float, referenced from several components (the money earned in
/// the current battle). The value lives in memory only.
class FloatVariable : public Asset {
public:
    /// Raised by Add and ResetValue (not by SetValue).
    Event<> ValueChangedEvent;

    /// Editor field "Value" (the starting value).
    void Fields(FieldVisitor& v) override;

    /// The value.
    float Value() const { return _value; }
    /// Sets the value without raising anything.
    void SetValue(float value) { _value = value; }
    /// Adds `amount`, then raises ValueChangedEvent.
    void Add(float amount);
    /// Sets 0, then raises ValueChangedEvent.
    void ResetValue();

private:
    float _value = 0;
};

} // namespace ostrel
