/*
 * Maps layer numbers to names and back through one static list, where a name's position is its
 * layer number; Set swaps the whole list and both lookups read it.
 */
#include "platform/core/LayerNames.h"

namespace ostrel {

std::vector<std::string>& LayerNames::Names() {
    static std::vector<std::string> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

void LayerNames::Set(std::vector<std::string> names) {
    if (names.size() > 32) names.resize(32);
    Names() = std::move(names);
}

int LayerNames::NameToLayer(std::string_view name) {
    const auto& names = Names();
    if (name.empty()) return -1;
    // When two layers share a name, the lower number wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    const auto& names = Names();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

} // namespace ostrel
