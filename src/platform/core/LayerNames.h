#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

/// The 32 object layers and their names, which content sets at start-up ("Default", "Unit", ...).
class LayerNames {
public:
    /// Replaces the names; index = layer number (at most 32; empty names leave a layer unnamed).
    static void Set(std::vector<std::string> names);
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or empty.
    static std::string LayerToName(int layer);

    /// Replaces the layer pairs whose colliders never report trigger contacts with each other (each
    /// pair both ways; a pair of one layer twice covers colliders on that layer). Set sets none.
    static void SetTriggerPairsIgnored(const std::vector<std::pair<int, int>>& pairs);
    /// Whether colliders on these two layers report no trigger contacts with each other.
    static bool TriggersIgnored(int a, int b) {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (IgnoredTriggers()[static_cast<size_t>(a)] >> b & 1u);
    }

private:
    static std::vector<std::string>& Names();
    static std::array<uint32_t, 32>& IgnoredTriggers();
};

} // namespace ostrel
