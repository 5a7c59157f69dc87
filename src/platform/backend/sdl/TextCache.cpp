/*
 * Turns lines of text into white textures and measures them through SDL_ttf. A font name becomes a
 * face file, face and size become an open font, and font, size and text together become a cached
 * texture. Init has to succeed first, since no font is handed out before SDL_ttf runs. Each Get
 * stamps its line with the frame counter that EndFrame advances, which is how stale lines are
 * found.
 */
#include "platform/backend/sdl/TextCache.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace ostrel {

namespace {
constexpr int MIN_SIZE = 4;
constexpr int MAX_SIZE = 300;
} // namespace

TextCache::~TextCache() {
    // Fonts are closed while SDL_ttf still runs, so TTF_Quit has to come last.
    _lines.clear();
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

bool TextCache::Init(const FontFinder::Faces& faces, std::string& error) {
    _faces = faces;
    if (faces.regular.empty()) {
        error = "no font found (install fonts-dejavu-core or pass --font FILE)";
        return false;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    _ready = true;
    // Opening one font now shows whether the regular face is usable. _ready must already be set,
    // or Font would return null; it also makes the destructor call TTF_Quit after a failure here.
    if (!Font("", 16)) {
        error = "cannot open the font " + faces.regular.string() + ": " + TTF_GetError();
        return false;
    }
    return true;
}

const std::filesystem::path& TextCache::FaceFor(std::string_view fontName) {
    if (fontName.empty()) return _faces.regular;
    auto it = _named.find(std::string(fontName));
    if (it != _named.end()) return it->second;
    std::error_code ec;
    std::filesystem::path face = _faces.regular;
    if (std::filesystem::is_regular_file(std::string(fontName), ec))
        face = std::string(fontName);
    else if (fontName.find("Bold") != std::string_view::npos ||
             fontName.find("bold") != std::string_view::npos)
        face = _faces.bold;
    return _named.emplace(std::string(fontName), face).first->second;
}

TTF_Font* TextCache::Font(std::string_view fontName, int size) {
    if (!_ready) return nullptr;
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    const std::filesystem::path& face = FaceFor(fontName);
    // Keyed by the resolved face, not the name, so two names that lead to the same file share one
    // font.
    auto key = std::make_pair(face.string(), size);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(face.string().c_str(), size);
    if (!font && face != _faces.regular) font = TTF_OpenFont(_faces.regular.string().c_str(), size);
    _fonts[key] = font; // a face that fails stays null: no retry every frame
    return font;
}

int TextCache::LineSkip(std::string_view fontName, int size) {
    TTF_Font* font = Font(fontName, size);
    return font ? TTF_FontLineSkip(font) : size;
}

int TextCache::Width(std::string_view fontName, int size, std::string_view text) {
    TTF_Font* font = Font(fontName, size);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

TextCache::Line TextCache::Get(std::string_view fontName, int size, std::string_view text) {
    TTF_Font* font = Font(fontName, size);
    // Empty text still reports the font's height, which UiRenderer::DrawText uses to learn the
    // line height.
    if (!font || text.empty()) return Line{nullptr, 0, font ? TTF_FontHeight(font) : size};
    // The separators keep keys apart: without them font "F1" at size 2 and font "F" at size 12
    // would both start with "F12".
    std::string key = std::string(fontName) + '\x1f' + std::to_string(size) + '\x1f' + std::string(text);
    auto it = _lines.find(key);
    if (it == _lines.end()) {
        std::string owned(text);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) return Line{nullptr, 0, TTF_FontHeight(font)};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) return Line{nullptr, 0, TTF_FontHeight(font)};
        PixelImage image;
        image.width = rgba->w;
        image.height = rgba->h;
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        // Rows are flipped, as SDL's first row is the top one: row 0 goes to height - 1. They are
        // copied singly because the surface's pitch may exceed width * 4.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(image.At(0, image.height - 1 - y),
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(image.width) * 4);
        SDL_FreeSurface(rgba);
        Entry entry{GlTexture(image), image.width, image.height, 0};
        it = _lines.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = _frame;
    // The pointer leads into the map, whose nodes do not move when lines are added; it holds until
    // EndFrame drops the entry.
    return Line{&it->second.texture, it->second.width, it->second.height};
}

void TextCache::EndFrame(int frames) {
    ++_frame;
    std::erase_if(_lines, [&](const auto& item) {
        // With 120 frames, a line last used at frame 10 goes when the counter reaches 131.
        return item.second.lastUsed + static_cast<uint64_t>(frames) < _frame;
    });
}

} // namespace ostrel
