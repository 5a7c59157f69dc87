/*
 * Keeps the layer names and a 32-by-32 bit table of ignored trigger pairs in function-local
 * statics, each built on first use. Setting names also clears the pairs, so pairs must be set
 * afterwards.
 */
#include "platform/core/LayerNames.h"

namespace ostrel {

std::vector<std::string>& LayerNames::Names() {
    static std::vector<std::string> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

std::array<uint32_t, 32>& LayerNames::IgnoredTriggers() {
    static std::array<uint32_t, 32> ignored{};
    return ignored;
}

void LayerNames::Set(std::vector<std::string> names) {
    if (names.size() > 32) names.resize(32);
    Names() = std::move(names);
    IgnoredTriggers().fill(0);
}

void LayerNames::SetTriggerPairsIgnored(const std::vector<std::pair<int, int>>& pairs) {
    IgnoredTriggers().fill(0);
    for (auto [a, b] : pairs) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) continue;
        // Both rows are set so that argument order doesn't matter: pair (2, 5) sets bit 5 in word
        // 2 and bit 2 in word 5.
        IgnoredTriggers()[static_cast<size_t>(a)] |= 1u << b;
        IgnoredTriggers()[static_cast<size_t>(b)] |= 1u << a;
    }
}

int LayerNames::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers hold empty strings, which an empty name would otherwise match.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    const auto& names = Names();
    // The table may hold fewer than 32 names, so its size is the bound.
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

} // namespace ostrel
