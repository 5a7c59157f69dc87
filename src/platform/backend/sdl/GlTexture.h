#pragma once
#include <GLES3/gl3.h>

#include "platform/render/PixelImage.h"

namespace ostrel {

/// One RGBA texture on the GPU, filtered linearly and clamped at its edges. Needs a current GL
/// context for its whole life; movable, not copyable.
class GlTexture {
public:
    GlTexture() = default;
    /// Uploads a picture (rows bottom-up, as PixelImage keeps them).
    explicit GlTexture(const PixelImage& image);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// The GL name (0 for an empty texture).
    GLuint id() const { return _id; }
    /// Width in pixels.
    int width() const { return _width; }
    /// Height in pixels.
    int height() const { return _height; }

private:
    GLuint _id = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace ostrel
