/*
 * Exposes an entry's parts to the editor and tints its square from the shared colour constants.
 * The state itself is not stored, so the square's colour is the only trace of the last SetState
 * call.
 */
#include "progression/ProgressionPanelEntry.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Const.h"

namespace ostrel {

void ProgressionPanelEntry::Fields(FieldVisitor& v) {
    v("square", square);
    v("skull", skull);
    v("key", key);
    v("levelText", levelText);
    // Content knows this field as "Level", not by the member's name, so renaming the string would
    // detach saved values.
    v("Level", _level);
}

void ProgressionPanelEntry::SetState(ProgressionPanelEntryState state) {
    Image* image = square.Get();
    if (!image) return;
    const generated::Colors& colors = Const::Colors();
    switch (state) {
    case ProgressionPanelEntryState::ACTIVE:
        image->SetColor(colors.progressionPanelActive);
        break;
    case ProgressionPanelEntryState::INACTIVE:
        image->SetColor(colors.progressionPanelInactive);
        break;
    case ProgressionPanelEntryState::CURRENT:
        image->SetColor(colors.progressionPanelCurrent);
        break;
    default:
        break;
    }
}

} // namespace ostrel
