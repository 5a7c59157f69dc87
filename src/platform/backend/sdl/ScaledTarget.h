#pragma once
#include <GLES3/gl3.h>

#include "platform/render/PixelImage.h"

namespace ostrel {

class QuadBatch;

/// An off-screen frame drawn at a render resolution below the window's and then shown scaled to the
/// window: a multisampled frame buffer (when samples are asked for and the driver has them), resolved
/// into a texture that is stretched over the window. Needs a current GL context for its whole life.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    /// Makes (or keeps) buffers of `width` x `height` and draws into them from now on.
    void Begin(int width, int height, int samples);
    /// Resolves what was drawn and stretches it over the window's frame buffer of the given size.
    void Present(QuadBatch& quads, int windowWidth, int windowHeight);
    /// The last presented frame at the render resolution, bottom row first.
    PixelImage ReadPixels() const;

private:
    void Release();

    int _width = 0;
    int _height = 0;
    int _samples = 0;
    GLuint _msFrame = 0, _msColor = 0, _msDepth = 0; // multisampled: drawn into
    GLuint _frame = 0, _texture = 0, _depth = 0;     // resolved: read and shown
};

} // namespace ostrel
