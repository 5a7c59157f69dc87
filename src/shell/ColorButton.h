#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Text;

/// A button with an active and an inactive look, and labels written together.
class ColorButton : public Component {
public:
    /// Editor fields "wrapperActive", "wrapperInactive" and "texts".
    void Fields(FieldVisitor& v) override;

    /// Shows the active look and hides the inactive one when `active`, the reverse otherwise.
    void ToggleActive(bool active);
    /// Writes `text` into every label.
    void SetText(std::string text);

    Ref<GameObject> wrapperActive;
    Ref<GameObject> wrapperInactive;
    std::vector<Ref<Text>> texts;
};

} // namespace ostrel
