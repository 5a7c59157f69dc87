#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel {

/// An RGBA picture of 8 bits per channel, rows from the bottom up (as textures and screen pixels are).
struct PixelImage {
    int width = 0;             ///< pixels across
    int height = 0;            ///< pixels up
    std::vector<uint8_t> rgba; ///< width × height × 4 bytes

    /// No pixels at all.
    bool empty() const { return width <= 0 || height <= 0; }
    /// The four channels of the pixel at (x, y), counted from the lower-left corner.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    /// The four channels of the pixel at (x, y), to change them.
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace ostrel
