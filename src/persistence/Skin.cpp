/*
 * Keeps a skin type's unlocked looks and selected look as preferences keyed by the type's name,
 * and draws random looks from those still locked. Drawing a look does not unlock it.
 */
#include "persistence/Skin.h"

#include "platform/core/Random.h"

namespace ostrel {

namespace {
std::string TypeName(SkinType type) {
    return PersistenceStorage::KeyText(type);
}
} // namespace

Skin::Skin(SkinType type)
    : Unlocked("skin_unlocked_" + TypeName(type), false), _type(type),
      _Selected("skin_selected_" + TypeName(type), 0) {}

void Skin::SetSelected(int32_t id) {
    _Selected.SetValue(id);
    // Raised after the write, and also when the id is unchanged.
    OnSelectedSkinChanged.Invoke();
}

std::optional<Skin::SkinResult> Skin::GetRandomSkinToUnlock() {
    std::vector<int32_t> locked;
    for (int32_t id = 0; id < LOOK_COUNT; ++id)
        if (!Unlocked[id]) locked.push_back(id);
    if (locked.empty()) return std::nullopt;
    return RollSkin(locked);
}

Skin::SkinResult Skin::RollSkin(const std::vector<int32_t>& ids) {
    // An empty list gives id 0 rather than an index into nothing.
    if (ids.empty()) return {0, this};
    int index = Random::Range(0, static_cast<int>(ids.size()));
    return {ids[static_cast<size_t>(index)], this};
}

} // namespace ostrel
