#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ostrel {

class RectTransform;

/// Which way a slider's fill grows as its value rises.
OSTREL_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A value between a minimum and a maximum, shown by stretching a fill rect (HP and damage bars). The
/// value is always inside the range: setting −∞ gives the minimum, +∞ the maximum, and NaN changes
/// nothing (a tween towards an infinite end passes through NaN). A range given backwards (minimum
/// above maximum) still clamps between the two.
class Slider : public Component {
public:
    void Fields(FieldVisitor& v) override;
    /// Clamps a value from content into its range and lays out the fill.
    void Awake() override;

    float minValue() const { return _minValue; }
    /// Sets the minimum (NaN is refused) and clamps the value into the new range.
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    /// Sets the maximum (NaN is refused) and clamps the value into the new range.
    void SetMaxValue(float v);
    /// Rounds every value to a whole number.
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const;
    /// Sets the value, clamped to the range; raises `onValueChanged` when it changed.
    void SetValue(float v);
    /// Where the value lies in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
    float normalizedValue() const;
    /// Sets the value at a fraction of the range (clamped to [0, 1]).
    void SetNormalizedValue(float fraction);

    SliderDirection direction = SliderDirection::LeftToRight;
    /// The rect stretched from the start edge to the value (optional).
    Ref<RectTransform> fillRect;

    /// Raised with the new value after every change.
    Event<float> onValueChanged;

private:
    float Clamp(float v) const;
    void UpdateVisuals();

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

} // namespace ostrel
