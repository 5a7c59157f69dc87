/*
 * Writes the stored battlefield level into a label through the GameTexts pattern; TextFor is
 * static, so the same text can be had without a label.
 */
#include "progression/LevelTextView.h"

#include <string>

#include "persistence/Storage.h"
#include "platform/ui/Text.h"
#include "shell/GameTexts.h"

namespace ostrel {

void LevelTextView::Fields(FieldVisitor& v) {
    v("LevelText", LevelText);
}

void LevelTextView::OnEnable() {
    if (Text* text = LevelText.Get()) text->SetText(TextFor(Storage::BattlefieldLevel.Value()));
}

std::string LevelTextView::TextFor(int level) {
    return GameTexts::Format(GameTexts::Get().BattlefieldLevel, level);
}

} // namespace ostrel
