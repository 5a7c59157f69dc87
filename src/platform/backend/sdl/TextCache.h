#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace ostrel {

/// Lines of text as white textures (tinted when drawn), rasterised with SDL2_ttf and kept while they
/// are used: a line not drawn for a while is dropped, so changing counters do not pile up. A text's
/// font name picks the face: empty means the regular face, a name containing "Bold" the bold one,
/// an existing font file that file. Needs a current GL context.
class TextCache {
public:
    /// One rasterised line.
    struct Line {
        const GlTexture* texture = nullptr; ///< null for an empty line or when no font is available
        int width = 0;                      ///< pixels
        int height = 0;                     ///< pixels (the font's height)
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts SDL2_ttf with the faces to use; false (texts will not show) when it cannot.
    bool Init(const FontFinder::Faces& faces, std::string& error);
    /// The texture of one line at a pixel size.
    Line Get(std::string_view fontName, int size, std::string_view text);
    /// Width of one line at a size, in pixels, measured without rasterising it.
    int Width(std::string_view fontName, int size, std::string_view text);
    /// Distance between baselines of a face at a size, in pixels.
    int LineSkip(std::string_view fontName, int size);
    /// Drops lines unused for the last `frames` calls of EndFrame.
    void EndFrame(int frames = 120);
    /// Lines kept now.
    size_t size() const { return _lines.size(); }

private:
    struct Entry {
        GlTexture texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(std::string_view fontName, int size);
    const std::filesystem::path& FaceFor(std::string_view fontName);

    FontFinder::Faces _faces;
    std::map<std::string, std::filesystem::path> _named;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::string, Entry, std::less<>> _lines;
    uint64_t _frame = 1;
    bool _ready = false;
};

} // namespace ostrel
