#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

/// Layer masks for physics queries: bit n stands for object layer n (GameObject::layer). The layer
/// names themselves come from content at start-up (LayerNames in the core).
class LayerMask {
public:
    /// Every layer.
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    /// No layer.
    static constexpr uint32_t kNothing = 0;

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or empty.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; an unknown name is logged as an error and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t GetMask(const std::vector<std::string>& names);
    /// The mask holding one layer (0 for a number outside 0-31).
    static uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    /// True when the mask includes the layer.
    static bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

} // namespace ostrel
