/*
 * Each frame looks up the squad among the badge's parents, sets the label's visibility and keeps
 * its number in step with the squad's level.
 */
#include "army/SquadLevelBadge.h"

#include <string>

#include "army/Slot.h"
#include "army/Squad.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace ostrel {

void SquadLevelBadge::Fields(FieldVisitor& v) {
    v("LevelText", LevelText);
    v("Group", Group);
}

Squad* SquadLevelBadge::squad() const {
    return gameObject()->GetComponentInParent<Squad>();
}

bool SquadLevelBadge::Shown() const {
    const Squad* s = squad();
    if (!s || !s->PlayerSide()) return false;
    const Slot* slot = s->Slot();
    return slot && slot->ViewActive();
}

void SquadLevelBadge::Update() {
    const bool shown = Shown();
    if (CanvasGroup* group = Group.Get()) group->SetAlpha(shown ? 1.0f : 0.0f);
    const Squad* s = squad();
    // The text is written only while shown and when the level has changed; _shownLevel starts at
    // -1, so level 0 still gets its "1".
    if (!shown || !s || s->Level() == _shownLevel) return;
    _shownLevel = s->Level();
    if (Text* text = LevelText.Get()) text->SetText(std::to_string(_shownLevel + 1));
}

} // namespace ostrel
