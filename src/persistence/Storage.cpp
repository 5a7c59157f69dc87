/*
 * Stores currency and key values before raising their change events, so that listeners read the
 * new number, and draws a locked look in two stages.
 */
#include "persistence/Storage.h"

#include <vector>

#include "platform/core/Random.h"

namespace ostrel {

Skin& Storage::FindSkinByType(SkinType type) {
    (void)type;
    return SkinHelmet;
}

std::optional<Skin::SkinResult> Storage::GetRandomSkinToUnlock() {
    std::vector<Skin::SkinResult> kept;
    // A family with nothing locked adds no entry, so the draw below chooses only among families
    // that produced a look.
    for (Skin* skin : AllSkins)
        if (auto result = skin->GetRandomSkinToUnlock()) kept.push_back(*result);
    if (kept.empty()) return std::nullopt;
    return kept[static_cast<size_t>(Random::Range(0, static_cast<int>(kept.size())))];
}

void Storage::SetCurrencyMain(int64_t value) {
    _CurrencyMain.SetValue(value);
    OnCurrencyMainChanged.Invoke();
}

void Storage::SetKeys(int32_t value) {
    _Keys.SetValue(value);
    OnCurrencySecondChanged.Invoke();
}

} // namespace ostrel
