#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEventBinding.h"

namespace ostrel {

/// Calls its handler once a pointer has been held on the element for `holdSeconds` of real time
/// without leaving it: the hidden gesture behind developer switches, which a tap never reaches.
class LongPressTrigger : public Component, public PointerHandler {
public:
    /// Seconds of real time the pointer must stay down.
    float holdSeconds = 2.0f;
    /// What a long press calls.
    UIEventBinding onLongPress;

    /// Editor fields "holdSeconds" and "onLongPress".
    void Fields(FieldVisitor& v) override;
    /// Counts the hold, and calls the handler once when it is long enough.
    void Update() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    /// True while a press is being held and has not fired yet.
    bool Holding() const { return _holding; }

private:
    bool _holding = false;
    float _held = 0;
};

} // namespace ostrel
