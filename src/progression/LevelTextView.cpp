/*
 * Fills the level label from storage whenever it is enabled.
 */
#include "progression/LevelTextView.h"

#include <string>

#include "persistence/Storage.h"
#include "platform/ui/Text.h"

namespace ostrel {

void LevelTextView::Fields(FieldVisitor& v) {
    v("LevelText", LevelText);
}

void LevelTextView::OnEnable() {
    if (Text* text = LevelText.Get()) text->SetText(TextFor(Storage::BattlefieldLevel.Value()));
}

std::string LevelTextView::TextFor(int level) {
    std::string text = FORMAT;
    // The 3 is the length of "{0}"; FORMAT must contain it, or replace would throw. Level 7 gives
    // "LEVEL 7".
    text.replace(text.find("{0}"), 3, std::to_string(level));
    return text;
}

} // namespace ostrel
