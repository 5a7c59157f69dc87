/*
 * Switches a button between two wrapper objects and writes one text into several labels, skipping
 * empty references.
 */
#include "shell/ColorButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ostrel {

void ColorButton::Fields(FieldVisitor& v) {
    v("wrapperActive", wrapperActive);
    v("wrapperInactive", wrapperInactive);
    v("texts", texts);
}

void ColorButton::ToggleActive(bool active) {
    // Each wrapper is tested on its own, so a button with just one of them still toggles.
    if (GameObject* on = wrapperActive.Get()) on->SetActive(active);
    if (GameObject* off = wrapperInactive.Get()) off->SetActive(!active);
}

void ColorButton::SetText(std::string text) {
    for (const Ref<Text>& label : texts)
        if (Text* t = label.Get()) t->SetText(text);
}

} // namespace ostrel
