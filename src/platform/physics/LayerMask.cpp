/*
 * Forwards name lookups to LayerNames and builds masks by passing names one at a time through
 * AddLayer, so both GetMask overloads handle an unknown name alike.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/LayerNames.h"
#include "platform/core/Log.h"

namespace ostrel {

namespace {
uint32_t AddLayer(uint32_t mask, std::string_view name) {
    int layer = LayerNames::NameToLayer(name);
    if (layer < 0) {
        Log::Error("LayerMask: unknown layer \"" + std::string(name) + "\"");
        return mask;
    }
    // ORing makes order and repeats irrelevant: layer 3 and then layer 5 give 8 | 32 = 40.
    return mask | LayerMask::Bit(layer);
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return LayerNames::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerNames::LayerToName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names)
        mask = AddLayer(mask, name);
    return mask;
}

uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names)
        mask = AddLayer(mask, name);
    return mask;
}

} // namespace ostrel
