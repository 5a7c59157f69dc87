/*
 * Keeps a number within a range and shows it by moving the anchors of a fill rect. Changes go
 * through SetValue, which clamps, stores, redraws and then raises the event; Awake clamps what
 * Fields loaded without raising it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace ostrel {

void Slider::Fields(FieldVisitor& v) {
    v("minValue", _minValue);
    v("maxValue", _maxValue);
    v("wholeNumbers", _wholeNumbers);
    v("value", _value);
    v("direction", direction);
    v("fillRect", fillRect);
}

void Slider::Awake() {
    _value = Clamp(_value);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float clamped = std::clamp(v, lo, hi);
    // Rounding can leave the range, so it is clamped again and the range wins: with 0 to 2.5, a
    // value of 2.5 rounds to 3 and comes back as 2.5.
    if (_wholeNumbers) clamped = std::clamp(std::round(clamped), lo, hi);
    return clamped;
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) {
        Log::Error("Slider.minValue of " + GetName() + " cannot be NaN");
        return;
    }
    _minValue = v;
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) {
        Log::Error("Slider.maxValue of " + GetName() + " cannot be NaN");
        return;
    }
    _maxValue = v;
    SetValue(_value);
    // SetValue returns early when the value stays the same, but the fill still has to follow the
    // range: value 5 fills 0.5 of 0 to 10 and 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

float Slider::value() const {
    // Clamped on reading as well, since Fields can leave a value outside the range until Awake
    // runs.
    return Clamp(_value);
}

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    float clamped = Clamp(v);
    if (clamped == _value) return;
    // Value and fill are updated before the event, so listeners already see the new state.
    _value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    float range = _maxValue - _minValue;
    if (range == 0 || !std::isfinite(range)) return 0;
    // A backwards range works because both signs flip: minimum 10, maximum 0 and value 2.5 give
    // -7.5 / -10 = 0.75.
    return std::clamp((value() - _minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    float t = std::clamp(fraction, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    float t = normalizedValue();
    glm::vec2 lo(0, 0), hi(1, 1);
    switch (direction) {
    case SliderDirection::LeftToRight:
        hi.x = t;
        break;
    case SliderDirection::RightToLeft:
        lo.x = 1 - t;
        break;
    case SliderDirection::BottomToTop:
        hi.y = t;
        break;
    case SliderDirection::TopToBottom:
        lo.y = 1 - t;
        break;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
}

} // namespace ostrel
