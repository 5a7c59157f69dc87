/*
 * Searches a lower-cased copy of the name for known rasterisers anywhere in it, so "llvmpipe (LLVM
 * 15.0.6, 256 bits)" matches and an empty name does not.
 */
#include "platform/backend/sdl/SoftwareRasteriser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ostrel {

bool IsSoftwareRasteriser(std::string_view rendererName) {
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

} // namespace ostrel
