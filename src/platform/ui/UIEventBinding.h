#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Field.h"
#include "platform/core/Ref.h"

namespace ostrel {

/// One handler of a UI event, set in content: a method, by the name it is registered under in
/// UIMethods, called on a component (or on the first component of that object that has the method).
/// A reference inside a template is remapped by Instantiate, so a dialog's button calls the copy.
struct UIEventBinding {
    Ref<Component> target;
    std::string method;
    /// The method's argument as text, for methods that take a bool, an int, a float or a text.
    std::string argument;

    /// Editor fields "target", "method" and "argument"; a method that the target's object does not have
    /// is refused at load, so a misspelt button is found before anyone presses it.
    void Fields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
        v.Require("method", MethodFound(), "names no UI method of its target");
        v("argument", argument);
    }

    /// Whether the target, or another component of its object, has the method (true while either is unset).
    bool MethodFound() const;

    /// Calls the method; a missing target or an unknown method is logged and skipped.
    void Invoke() const;
};

} // namespace ostrel
