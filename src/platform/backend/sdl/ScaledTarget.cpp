/*
 * Keeps an off-screen frame whose buffers last from one frame to the next and are rebuilt only
 * when the size or sample count changes. Begin binds the buffer to draw into, Present resolves it
 * if it is multisampled and stretches the texture over the window, and ReadPixels reads the
 * resolved copy. With samples, that copy is stale until Present has run. Begin neither clears nor
 * sets the viewport, so both are left to the caller.
 */
#include "platform/backend/sdl/ScaledTarget.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/QuadBatch.h"

namespace ostrel {

ScaledTarget::~ScaledTarget() {
    Release();
}

// Zeroing the names and the size makes this repeatable and forces the next Begin to build new
// buffers.
void ScaledTarget::Release() {
    if (_msFrame) glDeleteFramebuffers(1, &_msFrame);
    if (_frame) glDeleteFramebuffers(1, &_frame);
    GLuint buffers[] = {_msColor, _msDepth, _depth};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    if (_texture) glDeleteTextures(1, &_texture);
    _msFrame = _msColor = _msDepth = _frame = _texture = _depth = 0;
    _width = _height = 0;
}

void ScaledTarget::Begin(int width, int height, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The clamped count is the one stored and compared. Asking for 8 where the driver allows 4
    // therefore settles on 4 and does not rebuild the buffers each frame.
    samples = std::clamp(samples, 0, static_cast<int>(most));
    if (width != _width || height != _height || samples != _samples || !_frame) {
        Release();
        _width = width;
        _height = height;
        _samples = samples;
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // glTexStorage2D fixes the size for the texture's life, which is why a new size needs a
        // new texture.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &_frame);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        // Without samples the scene is drawn straight into `_frame`, which then needs its own
        // depth buffer. With samples, depth lives beside the multisampled colour and `_frame`
        // receives only resolved colour.
        if (samples == 0) {
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        } else {
            glGenRenderbuffers(1, &_msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glGenRenderbuffers(1, &_msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            glGenFramebuffers(1, &_msFrame);
            glBindFramebuffer(GL_FRAMEBUFFER, _msFrame);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _msFrame ? _msFrame : _frame);
}

void ScaledTarget::Present(QuadBatch& quads, int windowWidth, int windowHeight) {
    if (_msFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFrame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frame);
        // A multisample resolve needs equal rectangles and matching colour formats, so it stays at
        // render size; the stretching is left to the textured quad below.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // Begin draws any quads still waiting, and by now they would land in the window with blending
    // off, so flush the batch before calling Present.
    quads.Begin(glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    const glm::vec3 corners[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
    quads.Quad(_texture, corners, {0, 0, 1, 1}, {1, 1, 1, 1});
    // The quad has to be drawn here, before blending comes back on, or the frame's own alpha would
    // mix it with the window's old contents.
    quads.Flush();
    glEnable(GL_BLEND);
}

PixelImage ScaledTarget::ReadPixels() const {
    PixelImage image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame);
    // Rows are packed without padding to fit the buffer, which holds exactly width × height × 4
    // bytes: 230400 for 320 × 180.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

} // namespace ostrel
