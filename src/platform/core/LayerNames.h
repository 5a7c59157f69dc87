#pragma once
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

private:
    static std::vector<std::string>& Names();
};

} // namespace ostrel
