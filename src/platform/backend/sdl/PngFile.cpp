#include "platform/backend/sdl/PngFile.h"

#include <cstring>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace ostrel {

bool PngFile::Write(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    if (image.empty()) {
        error = "empty picture";
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::memcpy(dst, image.At(0, image.height - 1 - y), row);
        for (int x = 0; x < image.width; ++x)
            dst[x * 4 + 3] = 255; // the screen has no holes
    }
    bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

bool PngFile::Read(const std::filesystem::path& path, PixelImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.At(0, image.height - 1 - y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace ostrel
