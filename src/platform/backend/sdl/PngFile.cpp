/*
 * Converts between PNG files and bottom-up RGBA pictures through libpng's simplified interface,
 * where one png_image carries size, format and error message. Both directions flip the rows by
 * passing a negative stride. In the browser build both calls only fail with a reason.
 */
#include "platform/backend/sdl/PngFile.h"

#include <cstring>
#include <system_error>

#ifdef __EMSCRIPTEN__
namespace ostrel {

// The browser build has no libpng: its screenshots are the page's, and the content has no pictures.
bool PngFile::Write(const std::filesystem::path&, const PixelImage&, std::string& error) {
    error = "the browser build writes no PNG files (take the page's screenshot)";
    return false;
}

bool PngFile::Read(const std::filesystem::path&, PixelImage&, std::string& error) {
    error = "the browser build reads no PNG files";
    return false;
}

} // namespace ostrel
#else
#include <png.h>

namespace ostrel {

namespace {
// libpng's rows run top-down; a negative stride hands it ours, bottom-up.
png_int_32 BottomUpStride(const PixelImage& image) {
    // Counted in components, four to a pixel: a picture 3 pixels wide gives -12.
    return -static_cast<png_int_32>(image.width) * 4;
}
} // namespace

bool PngFile::Write(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    if (image.empty()) {
        error = "empty picture";
        return false;
    }
    // The result is not checked here: if the folder cannot be made, the write below fails and
    // reports libpng's message.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Alpha is changed in a copy, since the caller's picture is const.
    PixelImage opaque = image;
    for (size_t i = 3; i < opaque.rgba.size(); i += 4)
        opaque.rgba[i] = 255; // the screen has no holes
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, opaque.rgba.data(), BottomUpStride(image), nullptr))
        return true;
    error = png.message;
    return false;
}

bool PngFile::Read(const std::filesystem::path& path, PixelImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    // Set before the buffer is sized: PNG_IMAGE_SIZE depends on the format, and libpng converts
    // the file's pixels to it on reading.
    png.format = PNG_FORMAT_RGBA;
    PixelImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, read.rgba.data(), BottomUpStride(read), nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // Handed over only after a full read, so a failure leaves the caller's picture as it was.
    image = std::move(read);
    return true;
}

} // namespace ostrel
#endif
