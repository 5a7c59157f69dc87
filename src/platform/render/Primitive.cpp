/*
 * Turns a shape into its text name and back through one table indexed by the enum's value.
 */
#include "platform/render/Primitive.h"

#include <cctype>

namespace ostrel {

namespace {
// Entries stand in the enum's order, since both lookups use the index as the enum value.
// PrimitiveByName lower-cases only its input, so an entry with a capital letter would never match.
constexpr const char* NAMES[PRIMITIVE_COUNT] = {"cube",  "sphere", "cylinder", "cone",
                                                "plane", "torus",  "diamond"};
} // namespace

const char* PrimitiveName(Primitive primitive) {
    int i = static_cast<int>(primitive);
    return i >= 0 && i < PRIMITIVE_COUNT ? NAMES[i] : "";
}

std::optional<Primitive> PrimitiveByName(std::string_view name) {
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        std::string_view candidate = NAMES[i];
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) == candidate[c];
        if (same) return static_cast<Primitive>(i);
    }
    return std::nullopt;
}

} // namespace ostrel
