/*
 * Turns button presses into calls on scene objects looked up at each press, while the previewed
 * level and theme index are remembered here.
 */
#include "progression/DeveloperPanel.h"

#include <algorithm>

#include "persistence/Storage.h"
#include "platform/core/Engine.h"
#include "progression/EnemyGenerator.h"
#include "progression/ThemeChanger.h"

namespace ostrel {

void DeveloperPanel::Dev_LevelDown() {
    Preview(-1);
}

void DeveloperPanel::Dev_LevelUp() {
    Preview(1);
}

void DeveloperPanel::Preview(int step) {
    EnemyGenerator* generator = FindObjectOfType<EnemyGenerator>();
    if (!generator) return;
    // Later presses continue from the last preview: with 7 stored, two steps up show 8, then 9.
    int from = _previewLevel < 0 ? Storage::BattlefieldLevel.Value() : _previewLevel;
    _previewLevel = std::max(0, from + step);
    generator->DebugChangeLevel(_previewLevel);
}

void DeveloperPanel::Dev_NextTheme() {
    ThemeChanger* themes = FindObjectOfType<ThemeChanger>();
    if (!themes || themes->BGs.empty()) return;
    // Counting starts from 0, so with three themes the presses show 1, 2, 0.
    _theme = (_theme + 1) % static_cast<int>(themes->BGs.size());
    themes->DebugLoadBG(_theme);
}

} // namespace ostrel
