#pragma once
#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"

namespace ostrel {

/// Reads and writes pictures through SDL2_image: any format it knows in, PNG out. Pixel rows are
/// bottom-up in memory, as GL reads and draws them.
class PngFile {
public:
    /// Writes `image` as a PNG, fully opaque; false with the reason in `error`.
    static bool Write(const std::filesystem::path& path, const PixelImage& image, std::string& error);
    /// Reads a picture file into RGBA; false with the reason in `error`.
    static bool Read(const std::filesystem::path& path, PixelImage& image, std::string& error);
};

} // namespace ostrel
