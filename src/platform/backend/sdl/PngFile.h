#pragma once
#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"

namespace ostrel {

/// Reads and writes PNG pictures through libpng (the game needs no other format, and no image library
/// beside it to load at start). Pixel rows are bottom-up in memory, as GL reads and draws them.
class PngFile {
public:
    /// Writes `image` as a PNG, fully opaque; false with the reason in `error`.
    static bool Write(const std::filesystem::path& path, const PixelImage& image, std::string& error);
    /// Reads a PNG file into RGBA; false with the reason in `error`.
    static bool Read(const std::filesystem::path& path, PixelImage& image, std::string& error);
};

} // namespace ostrel
