#pragma once
#include "platform/ui/PointerEventData.h"

namespace ostrel {

/// Implemented by components that take pointer notifications from the UI. A component that is one
/// makes its object an element that receives pointers; the notifications it does not override do
/// nothing. They arrive on the engine's thread, from the UI event system.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The pointer came over the element (a pointer that goes down on it comes over it first).
    virtual void OnPointerEnter(const PointerEventData& data) { (void)data; }
    /// The pointer left the element, or was lifted or cancelled over it.
    virtual void OnPointerExit(const PointerEventData& data) { (void)data; }
    /// The pointer went down on the element.
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    /// The pointer that went down on the element was released or cancelled, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
    /// Released over the element it went down on without having left it: a click. After OnPointerUp.
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
};

} // namespace ostrel
