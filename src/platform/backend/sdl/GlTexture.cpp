/*
 * Uploads a pixel image as a GL texture and owns its name. Moving hands the name over and leaves 0
 * behind, so one object deletes it.
 */
#include "platform/backend/sdl/GlTexture.h"

#include <utility>

namespace ostrel {

GlTexture::GlTexture(const PixelImage& image) : _width(image.width), _height(image.height) {
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without this
    // line the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    if (_id) glDeleteTextures(1, &_id);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : _id(std::exchange(other._id, 0)), _width(other._width), _height(other._height) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this test a self-move would delete the texture and then keep its dead name.
    if (this != &other) {
        if (_id) glDeleteTextures(1, &_id);
        _id = std::exchange(other._id, 0);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

} // namespace ostrel
