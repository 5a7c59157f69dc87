/*
 * Keeps one background copy in the scene. The battlefield's loaded event calls LoadBG, which turns
 * the stored level into an index, and ShowTheme swaps the copy. DebugLoadBG joins at ShowTheme
 * with an index of its own.
 */
#include "progression/ThemeChanger.h"

#include "battle/Battlefield.h"
#include "persistence/Storage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"

namespace ostrel {

void ThemeChanger::Fields(FieldVisitor& v) {
    v("BGs", BGs);
    v("_battlefield", _battlefield);
}

void ThemeChanger::Awake() {
    if (Battlefield* battlefield = _battlefield.Get())
        battlefield->BattlefieldLoadedEvent.Add(this, &ThemeChanger::LoadBG);
    else
        Log::Error("ThemeChanger: no _battlefield set; the background will not follow the level");
}

void ThemeChanger::OnDestroy() {
    if (Battlefield* battlefield = _battlefield.Get())
        battlefield->BattlefieldLoadedEvent.Remove(this, &ThemeChanger::LoadBG);
}

int ThemeChanger::ThemeIndexFor(int level, int count) {
    if (count <= 0 || level < 0) return 0;
    // Integer division pairs the levels before the wrap: with 3 themes, level 5 gives 2 % 3 = 2
    // and level 6 gives 3 % 3 = 0.
    return (level / 2) % count;
}

void ThemeChanger::LoadBG() {
    if (BGs.empty()) {
        Log::Error("ThemeChanger: no themes in BGs");
        return;
    }
    ShowTheme(ThemeIndexFor(Storage::BattlefieldLevel.Value(), static_cast<int>(BGs.size())));
}

void ThemeChanger::DebugLoadBG(int index) {
    if (index < 0 || index >= static_cast<int>(BGs.size())) return;
    ShowTheme(index);
}

// The index must already lie inside BGs, as both callers ensure. The old copy goes first, so a
// missing template leaves no background.
void ThemeChanger::ShowTheme(int index) {
    if (CurrentBG) Destroy(CurrentBG);
    const GameObject* theme = BGs[static_cast<size_t>(index)].Get();
    if (!theme) {
        Log::Error("ThemeChanger: theme " + std::to_string(index) + " is missing");
        CurrentBG = {};
        return;
    }
    CurrentBG = Instantiate(theme);
}

} // namespace ostrel
